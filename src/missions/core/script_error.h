#pragma once

#include <string_view>

#include "util/debug_utils.h"

namespace orvessa::missions {

/// Sends the exception being handled to the log and the crash reporter.
inline void ReportScriptError(std::string_view message) {
  Log::Exception(message);
  util::DebugUtils::LogCrashlytics(message, std::current_exception());
}

}  // namespace orvessa::missions
