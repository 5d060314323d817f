#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/strings.h"

namespace orvessa::test {

/// Collects what is logged during its life, from any thread.
class LogCapture {
 public:
  /// How many lines of any level hold this text.
  int Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::ranges::count_if(lines_, [&](const auto& line) { return Contains(line, text); }));
  }
  bool Has(std::string_view text) const { return Count(text) > 0; }

  /// Marks the errors that hold this text as expected, and answers how many there were.
  int TakeErrors(std::string_view text) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::erase_if(errors_, [&](const auto& line) { return Contains(line, text); }));
  }
  /// The errors that nobody took.
  std::vector<std::string> Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_, errors_;
  Subscription sink_ = Log::AddSink([this](LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    if (level == LogLevel::Error) errors_.emplace_back(line);
  });
};

}  // namespace orvessa::test
