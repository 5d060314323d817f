#pragma once

#include <deque>
#include <optional>

#include "input/providers/provider_support.h"

namespace orvessa::input {

/// A raised wrist that swings from side to side. Starts after `minSwitches` turns, pulses at each further one, and ends
/// when it slows down for too long; lowering the hand stops it without an end.
class HandsWaveInputProvider : public MotionInputProvider {
 public:
  LandmarkDefinition wristLandmark = LandmarkDefinition::LeftWrist;
  float updateSpeed = 0;                 ///< Per second; 0 or less does not smooth.
  float minWristShoulderDeltaY = -0.1f;  ///< A wrist higher than this above the shoulders is raised.
  int minSwitches = 3;
  int maxXSamples = 4;                ///< Speeds averaged.
  float minXVelocity = 0.05f;         ///< Metres a second.
  float maxTimeInLowVelocity = 0.5f;  ///< Seconds.

  void Update() override { start_ = end_ = pulse_ = false; }
  void ProcessPose3dResult(const engine::KeyPointPose3dResult& result) override;
  bool GetStart() const override { return start_; }
  bool GetOnGoing() const override { return switchesCnt_ >= minSwitches; }
  bool GetPulse() const override { return pulse_; }
  bool GetEnd() const override { return end_; }
  /// The number of turns, the direction (1 to the player's right, -1 or 0) and the mean speed.
  Vector3 GetVectorValue() const override;

 private:
  float MeanVelocity() const;
  void AddVelocity(float velocity);
  void Reset();

  bool start_ = false, end_ = false, pulse_ = false;
  Vector3 wrist_;  ///< From between the shoulders, mirrored.
  int direction_ = 0;
  int switchesCnt_ = 0;
  std::deque<float> velocitySamples_;
  std::optional<double> lastUpdate_;
  std::optional<double> timeLowVelocityDetected_;
};

}  // namespace orvessa::input
