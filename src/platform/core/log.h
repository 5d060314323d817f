#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

#include "platform/core/notification.h"

namespace orvessa {

enum class LogLevel { Debug, Info, Warning, Error };

/// The process's log. Any thread may write. An error is something that should not have happened: it fails a test or a
/// journey that does not expect it.
class Log {
 public:
  template <class... Args>
  static void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Debug, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Info, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Warning, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Error, format, fmt::make_format_args(args...));
  }
  /// Logs "context: what" as an error; by default for the exception being handled.
  static void Exception(std::string_view context, const std::exception_ptr& error = std::current_exception());
  static void Write(LogLevel level, std::string_view message);

  /// The sink sees every line, on the writer's thread, one line at a time.
  static Subscription AddSink(std::function<void(LogLevel, std::string_view)> sink);
  /// Lines below this level stay off the console (standard error). Info by default.
  static void SetConsoleLevel(LogLevel level);

 private:
  static void Format(LogLevel level, fmt::string_view format, fmt::format_args args);
};

/// Runs `action`; its error is logged under `context` and goes no further. Answers whether it succeeded.
template <class Action>
bool Guarded(std::string_view context, Action&& action) {
  try {
    action();
    return true;
  } catch (...) {
    Log::Exception(context);
    return false;
  }
}

}  // namespace orvessa
