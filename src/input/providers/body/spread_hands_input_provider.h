#pragma once

#include "input/providers/body/limb_pose_provider.h"

namespace orvessa::input {

/// Arms spread like wings: both start the motion and one keeps it. The value is how high the higher arm is, and the
/// pulse is a flap, a raise followed by both arms coming down. Angles are degrees.
class SpreadHandsInputProvider : public LimbPoseProvider {
 public:
  float minYAngle = 45;   ///< From the trunk; also the value's 0.
  float minXAngle = 110;  ///< From the shoulder line.
  float pulseAngleChange = 10;
  float pulseMinCharge = 3;
  float maxYAngleForValue = 90;
  float maxPulseUpdateTime = 2;  ///< Seconds after which a flap is measured from where the arms are.

  SpreadHandsInputProvider() : LimbPoseProvider({LandmarkDefinition::LeftShoulder, LandmarkDefinition::LeftWrist}) {}

  /// A float becomes `minYAngle`.
  void Setup(const std::any& value) override;
  bool GetPulse() const override { return pulse_; }
  float GetValue() const override;

 private:
  struct Arm {
    float angle = 0;
    float flapFrom = 0;
  };

  bool EvaluatePose() override;
  void UpdatePulse();
  /// Answers whether the arm has come down far enough for a flap.
  bool TrackArm(Arm& arm, float angle);
  void MeasureFromHere(Arm& arm);

  Arm left_, right_;
  bool pulse_ = false;
  bool canPulse_ = false;
  float timeSincePulseUpdate_ = 0;
};

}  // namespace orvessa::input
