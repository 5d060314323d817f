#pragma once

// Reports go to "reports/crashes.jsonl" in the data folder. Main thread.

#include <exception>

#include "platform/cloud/value.h"

namespace orvessa::cloud::CrashReporter {

/// Remembers a line; the latest ones go with every later report.
void Log(std::string line);
/// Goes with every later report.
void SetCustomKey(std::string key, std::string value);

/// Writes a report of a failure that the app survived.
void LogException(const std::exception& error);
void LogException(std::exception_ptr error);

/// Writes a report of a failure that nobody caught.
void ReportUncaught(std::string_view message);
/// Whether such reports are marked fatal; off at first.
void SetReportUncaughtExceptionsAsFatal(bool fatal);

/// Off: nothing is reported. The choice outlives the process; it is on at first.
void SetCollectionEnabled(bool enabled);
bool IsCollectionEnabled();

/// The remembered lines, oldest first.
std::vector<std::string> RecentLog();
Map CustomKeys();
/// The stored reports, oldest first: "time", "message", "fatal", "keys" and "log".
std::vector<Map> Reports();

}  // namespace orvessa::cloud::CrashReporter
