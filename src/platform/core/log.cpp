/*
 * Writes each line to standard error and then hands it to the sinks, all under one mutex, so lines
 * from several threads do not mix. The console level filters the console alone; sinks also get the
 * lines below it.
 */
#include "platform/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace orvessa {
namespace {

/// Outlives process resets and static destructors: anything may have a last line to write.
struct Logger {
  // Recursive, because a sink that logs enters Write again on the thread that already holds it.
  std::recursive_mutex mutex;
  spdlog::logger console{"orvessa", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
  Notification<LogLevel, std::string_view> sinks;
  bool inSink = false;

  Logger() { console.set_pattern("%T.%e %^%L%$ %v"); }
};

Logger& TheLogger() {
  static Logger* const logger = new Logger;
  return *logger;
}

spdlog::level::level_enum ConsoleLevel(LogLevel level) {
  // Indexed by LogLevel, so the order must match that enum's.
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                   spdlog::level::err};
  return kLevels[static_cast<int>(level)];
}

}  // namespace

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
  Write(level, fmt::vformat(format, args));
}

void Log::Exception(std::string_view context, const std::exception_ptr& error) {
  Error("{}: {}", context, ErrorMessage(error));
}

void Log::Write(LogLevel level, std::string_view message) {
  Logger& logger = TheLogger();
  std::lock_guard lock(logger.mutex);
  // The message goes in as finished text, so braces in it are not read as placeholders.
  logger.console.log(ConsoleLevel(level), spdlog::string_view_t(message.data(), message.size()));

  // What a sink logs reaches the console only, or a failing sink would never end.
  if (std::exchange(logger.inSink, true)) return;
  logger.sinks.Notify(level, message);
  logger.inSink = false;
}

Subscription Log::AddSink(std::function<void(LogLevel, std::string_view)> sink) {
  std::lock_guard lock(TheLogger().mutex);
  return Subscription([added = std::make_shared<Subscription>(TheLogger().sinks.Add(std::move(sink)))] {
    // Cancelling takes the lock too, so the sinks do not change while another thread is notifying
    // them.
    std::lock_guard lock(TheLogger().mutex);
    added->Cancel();
  });
}

void Log::SetConsoleLevel(LogLevel level) { TheLogger().console.set_level(ConsoleLevel(level)); }

}  // namespace orvessa
