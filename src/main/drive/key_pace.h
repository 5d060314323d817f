#pragma once

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "platform/device/input.h"

namespace orvessa::main {

/// When a person's keys answer what they want, one frame at a time: 0.3 s after they saw it, and each key held for
/// 0.3 s at least, but the arrows that lead a pointing hand, which a person who watches the hand taps for 0.15 s.
class KeyPace {
 public:
  static constexpr int kReactionFrames = 18, kPointerFrames = 9;

  /// Once a frame: the keys wanted now, and whether they lead a pointing hand. Answers whether the keys held change
  /// in this frame.
  bool Step(std::vector<Key> wanted, bool isPointing);

  /// Sorted.
  const std::vector<Key>& Held() const { return held_; }
  /// Frames that the keys have been held as they are, this one included once `Step` has run.
  int FramesHeld() const { return framesHeld_; }

 private:
  std::deque<std::pair<int, std::vector<Key>>> wishes_;  ///< Each look at the screen, with its frame.
  std::map<Key, int> pressedAt_;
  std::vector<Key> held_;
  int frame_ = 0, framesHeld_ = 0;
};

}  // namespace orvessa::main
