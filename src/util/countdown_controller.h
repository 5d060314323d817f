#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "platform/math/scalar.h"

namespace orvessa::util {

/// A countdown of seconds that its owner advances by hand.
class CountdownController {
 public:
  /// `endString` is what `GetTimeString` shows once no time is left.
  explicit CountdownController(float time = 0, std::string endString = {})
      : time_(time), endString_(std::move(endString)) {}

  /// Counts `deltaTime` seconds; a negative step winds the countdown back.
  void TickTime(float deltaTime) { timePassed_ += deltaTime; }
  /// Begins anew with the given duration.
  void Restart(float time) {
    time_ = time;
    timePassed_ = 0;
  }

  /// Seconds left, never negative.
  float GetTRawTimeLeft() const { return std::max(time_ - timePassed_, 0.0f); }
  /// Seconds left, rounded up.
  int GetSecondsLeft() const { return CeilToInt(GetTRawTimeLeft()); }
  /// The whole seconds left as digits, or the end text.
  std::string GetTimeString() const { return GetSecondsLeft() == 0 ? endString_ : std::to_string(GetSecondsLeft()); }
  bool IsFinished() const { return timePassed_ >= time_; }
  /// The share of the duration that has passed, 0..1; 1 for a countdown without duration.
  float Progress() const { return time_ <= 0 ? 1.0f : std::clamp(timePassed_ / time_, 0.0f, 1.0f); }

 private:
  float time_;
  float timePassed_ = 0;
  std::string endString_;
};

}  // namespace orvessa::util
