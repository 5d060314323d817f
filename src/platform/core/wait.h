#pragma once

#include <functional>

namespace orvessa {

/// Something for a Routine or a Task to `co_await`. It is looked at once a frame, from the next frame on; only Until
/// and While can be over at once, and EndOfFrame in the same frame.
class Wait {
 public:
  enum class Kind { NextFrame, EndOfFrame, PhysicsStep, GameTime, RealTime, Condition };

  Wait() = default;
  Wait(Kind kind, double deadline, std::function<bool()> condition = nullptr);

  Kind GetKind() const { return kind_; }
  bool IsOver() const;

 private:
  Kind kind_ = Kind::NextFrame;
  double deadline_ = 0;
  long long frame_ = -1;
  std::function<bool()> condition_;
};

Wait NextFrame();
/// After drawing. In a Task, this and the next mean NextFrame.
Wait EndOfFrame();
/// After the next physics step.
Wait NextPhysicsStep();
/// Game time: stands still while the game is paused.
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);

}  // namespace orvessa
