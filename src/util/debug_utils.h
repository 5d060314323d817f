#pragma once

#include <exception>
#include <string_view>

#include "platform/core/log.h"

/// Logging of ready-made texts and caught errors.
namespace orvessa::util::DebugUtils {

/// Silent in the app.
inline void LogEditor(std::string_view) {}
inline void Debug(std::string_view message) { Log::Write(LogLevel::Info, message); }
inline void Warn(std::string_view message) { Log::Write(LogLevel::Warning, message); }
/// The error, when there is one, is logged ahead of the message.
void Error(std::string_view message, const std::exception_ptr& error = nullptr);
void Error(const std::exception_ptr& error);

/// Adds the message to the crash reporter's log, and reports the error, when there is one, as not fatal.
void LogCrashlytics(std::string_view message, const std::exception_ptr& error = nullptr);
/// For an error that the app survives: logs it under the message, and gives both to the crash reporter.
void ReportCaught(std::string_view message, const std::exception_ptr& error = std::current_exception());

}  // namespace orvessa::util::DebugUtils
