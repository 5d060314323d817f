/*
 * Passes messages and caught errors on to the log and the crash reporter. `ReportCaught` joins the
 * two: it writes the log entry first, then hands the same pair to `LogCrashlytics`, which leaves
 * out a null error.
 */
#include "util/debug_utils.h"

#include "platform/cloud/crash_reporter.h"

namespace orvessa::util::DebugUtils {

void Error(std::string_view message, const std::exception_ptr& error) {
  if (error) Log::Exception("Exception", error);
  Log::Write(LogLevel::Error, message);
}

void Error(const std::exception_ptr& error) {
  Log::Write(LogLevel::Error, ErrorMessage(error));
  Log::Exception("Exception", error);
}

void LogCrashlytics(std::string_view message, const std::exception_ptr& error) {
  cloud::CrashReporter::Log(std::string(message));
  if (error) cloud::CrashReporter::LogException(error);
}

void ReportCaught(std::string_view message, const std::exception_ptr& error) {
  Log::Exception(message, error);
  LogCrashlytics(message, error);
}

}  // namespace orvessa::util::DebugUtils
