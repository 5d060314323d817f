/*
 * Poses are reduced to smoothed wrist positions relative to the shoulders, and consecutive steps
 * are checked for a steady direction. `Update` follows those positions, publishes the movement of
 * the frame as `rawData_`, and then drives the state of which hand is up. `Measure` serves both
 * paths: in the pose path it yields the step to check, in `Update` the step to publish.
 */
#include "input/providers/body/hands_up_switch_input_provider.h"

#include <utility>

#include "pose/results/first_pose.h"

namespace orvessa::input {

ClimbingInputData HandsUpSwitchInputProvider::Measure(const Wrists& current, const Wrists& reference) const {
  const Vector3 leftMoved = current.left - reference.left, rightMoved = current.right - reference.right;
  ClimbingInputData data;
  Vector3 &left = data.leftSideDelta, &right = data.rightSideDelta;
  left = {current.left.x < -xMinThreshold ? leftMoved.x : 0, current.left.y < yMinThreshold ? 0 : leftMoved.y, 0};
  right = {current.right.x > xMinThreshold ? rightMoved.x : 0, current.right.y < yMinThreshold ? 0 : rightMoved.y, 0};

  // The hand that falls most lifts the climber: left.y -0.04 and right.y 0.01 give a step of
  // +0.04.
  float vertical = std::min({left.y, right.y, 0.0f});
  const bool bothFall = left.y < 0 && right.y < 0, bothRise = left.y > 0 && right.y > 0;
  // Level hands that rise together lower the climber, so a rise of 0.03 gives -0.03; falling
  // together gives no vertical step.
  if (std::abs(current.left.y - current.right.y) < switchBuffer && (bothFall || bothRise)) {
    data.playerMovesDown = true;
    vertical = bothRise ? left.y : 0;
  }
  // Only inward pulls count and the stronger wins: left.x 0.02 and right.x -0.05 give a step of
  // +0.05.
  float sideways = std::max(left.x, 0.0f);
  if (-right.x > sideways) sideways = right.x;

  data.vectorValue = {-sideways, -vertical, 0};
  data.playerInStartPosition = current.left.y > yMinThreshold || current.right.y > yMinThreshold;
  return data;
}

void HandsUpSwitchInputProvider::ProcessPose3dResult(const engine::KeyPointPose3dResult& result) {
  using enum LandmarkDefinition;
  const auto pose = pose::FirstPose(result);
  if (!pose) return;
  const auto left = pose->TryGetPosition(LeftWrist), right = pose->TryGetPosition(RightWrist);
  const auto shoulders = pose->TryGetMidpoint({RightShoulder, LeftShoulder});
  if (!left || !right || !shoulders) return;

  // A new size rebuilds both windows, which drops their samples.
  if (windowSize_ != smoothingWindowSize) {
    windowSize_ = smoothingWindowSize;
    leftWristWindow_ = rightWristWindow_ = util::WindowedVector3(windowSize_);
  }
  leftWristWindow_.Ingest(*left - *shoulders);
  rightWristWindow_.Ingest(*right - *shoulders);
  newData_ = {Scale(leftWristWindow_.Value(), {-1, 1, 1}), Scale(rightWristWindow_.Value(), {-1, 1, 1})};

  const Vector3 before = std::exchange(lastPoseStep_, Measure(newData_, data_).vectorValue);
  // Zero agrees with either direction. A reversal resets the count to 0, so with
  // `validMotionFrames` 2 two more agreeing poses are needed before the axis moves again.
  const auto count = [&](int& frames, float a, float b) {
    frames = (a >= 0 && b >= 0) || (a <= 0 && b <= 0) ? std::min(frames + 1, validMotionFrames) : 0;
  };
  count(verticalValidFrames_, before.y, lastPoseStep_.y);
  count(horizontalValidFrames_, before.x, lastPoseStep_.x);
}

void HandsUpSwitchInputProvider::Update() {
  const Wrists old = data_;
  // `old` must be copied first, since the published deltas are the difference between it and the
  // new `data_`.
  data_ = {Follow(old.left, newData_.left, updateSpeed, Time::Delta()),
           Follow(old.right, newData_.right, updateSpeed, Time::Delta())};
  *rawData_ = Measure(data_, old);
  if (horizontalValidFrames_ < validMotionFrames) rawData_->vectorValue.x = 0;
  if (verticalValidFrames_ < validMotionFrames) rawData_->vectorValue.y = 0;
  UpdateState();
}

void HandsUpSwitchInputProvider::UpdateState() {
  start_ = end_ = pulse_ = false;
  const float left = data_.left.y, right = data_.right.y;
  timeHandsDown_ = left > activeThreshold || right > activeThreshold ? 0 : timeHandsDown_ + Time::Delta();
  if (timeHandsDown_ > maxHandsDownTime) {
    // The end is reported only if a hand had been up; otherwise the timer just restarts.
    end_ = std::exchange(state_, State::None) != State::None;
    timeHandsDown_ = 0;
  }
  if (state_ == State::None) timesSwitched_ = 0;

  const bool leftUp = left > activeThreshold && right < left - switchBuffer;
  const bool rightUp = right > activeThreshold && left < right - switchBuffer;
  const State upper = leftUp ? State::LeftHandUp : State::RightHandUp;
  // Neither hand leads, or the same one still does. With the defaults, heights 0 and -0.05 are
  // level and keep the state, while 0 and -0.15 put the first hand up.
  if (leftUp == rightUp || upper == state_) return;
  ++timesSwitched_;
  pulse_ = true;
  // Reads `state_` before it is replaced, so a first raise is counted and pulses but cannot start.
  // With `minSwitches` 1, the next switch makes the count 2 and starts.
  start_ = state_ != State::None && timesSwitched_ >= minSwitches;
  state_ = upper;
}

}  // namespace orvessa::input
