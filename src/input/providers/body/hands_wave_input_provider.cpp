/*
 * Detects waving from the sideways velocity of one wrist relative to the shoulders. Each pose adds
 * a velocity sample, and once the window is full its mean decides the direction. Changes of
 * direction are counted to start and pulse the motion, and lingering at low speed ends it.
 */
#include "input/providers/body/hands_wave_input_provider.h"

#include <numeric>
#include <utility>

#include "pose/results/first_pose.h"

namespace orvessa::input {

void HandsWaveInputProvider::ProcessPose3dResult(const engine::KeyPointPose3dResult& result) {
  const auto pose = pose::FirstPose(result);
  if (!pose) return;
  const auto wrist = pose->TryGetPosition(wristLandmark);
  const auto shoulders = pose->TryGetMidpoint({LandmarkDefinition::RightShoulder, LandmarkDefinition::LeftShoulder});
  if (!wrist || !shoulders) return;

  const auto previous = std::exchange(lastUpdate_, Time::Game());
  // The first pose only sets the time, as a velocity needs an interval.
  if (!previous) return;
  const float seconds = float(Time::Game() - *previous);
  const float oldX = wrist_.x;
  wrist_ = Follow(wrist_, Scale(*wrist - *shoulders, {-1, 1, 1}), updateSpeed, seconds);
  // A lowered wrist discards the wave without setting `end_`.
  if (!(wrist_.y > minWristShoulderDeltaY)) {
    Reset();
  } else if (seconds > 0) {
    AddVelocity((wrist_.x - oldX) / seconds);
  }
}

float HandsWaveInputProvider::MeanVelocity() const {
  // Divides by the full window size, so one sample of 1 in a window of 4 reads 0.25.
  return std::accumulate(velocitySamples_.begin(), velocitySamples_.end(), 0.0f) / float(std::max(maxXSamples, 1));
}

void HandsWaveInputProvider::AddVelocity(float velocity) {
  velocitySamples_.push_back(velocity);
  while (std::ssize(velocitySamples_) > std::max(maxXSamples, 1)) velocitySamples_.pop_front();
  if (std::ssize(velocitySamples_) < maxXSamples) return;

  const float mean = MeanVelocity();
  // A slow mean is normal at a turning point, so the wave ends only when it lasts beyond
  // `maxTimeInLowVelocity`.
  if (std::abs(mean) < minXVelocity) {
    if (direction_ == 0) return;
    if (!timeLowVelocityDetected_) {
      timeLowVelocityDetected_ = Time::Game();
    } else if (Time::Game() - *timeLowVelocityDetected_ > maxTimeInLowVelocity) {
      end_ = true;
      Reset();
    }
    return;
  }

  timeLowVelocityDetected_.reset();
  // The first direction is not a switch. With `minSwitches` 2, right, left, right starts the
  // motion and the next left pulses.
  if (direction_ == 0) direction_ = mean > 0 ? 1 : -1;
  if (mean * float(direction_) >= 0) return;
  direction_ = -direction_;
  ++switchesCnt_;
  start_ = switchesCnt_ == minSwitches;
  pulse_ = switchesCnt_ > minSwitches;
}

void HandsWaveInputProvider::Reset() {
  velocitySamples_.clear();
  direction_ = 0;
  switchesCnt_ = 0;
  timeLowVelocityDetected_.reset();
}

Vector3 HandsWaveInputProvider::GetVectorValue() const {
  const float mean = MeanVelocity();
  // Packs the switch count, the direction and the mean velocity, the last as 0 while too slow.
  return {float(switchesCnt_), float(direction_), std::abs(mean) < minXVelocity ? 0 : mean};
}

}  // namespace orvessa::input
