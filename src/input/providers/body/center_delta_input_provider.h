#pragma once

#include <vector>

#include "input/providers/provider_support.h"

namespace orvessa::input {

/// How far some landmarks are from the centre of others, in world space. The vector is that offset, scaled and shifted;
/// the value is one of its axes mapped to -1..1; the pulse comes when the value changes sign.
class CenterDeltaInputProvider : public MotionInputProvider {
 public:
  enum class Axis { X, Y, Z };
  enum class OnGoingTargetType { NotEqual, Greater, Smaller, GreaterAbs, SmallerAbs };
  /// Makes the value 0 while the vector's component is out of range.
  struct Constraint {
    bool active = false;
    float minValue = 0;
    float maxValue = 0;

    bool Allows(float value) const { return !active || !(value < minValue || value > maxValue); }
  };
  struct Constraints {
    Constraint x, y, z;
  };

  Axis axis = Axis::X;
  Constraints constraints;
  std::vector<LandmarkDefinition> center;
  std::vector<LandmarkDefinition> target;
  float minDistance = 0;     ///< Gives the value 0.
  float maxDistance = 0.3f;  ///< Gives 1.
  float updateSpeed = 0;     ///< Per second; 0 or less does not smooth.
  float buffer = 0.05f;      ///< How far a target may stray to the other side.
  float onGoingTarget = 0;
  float minForPulse = 0;
  /// How the value must compare with `onGoingTarget` for the motion to be on.
  OnGoingTargetType onGoingType = OnGoingTargetType::NotEqual;
  Vector3 scaleDelta{1, 0, 0};
  Vector3 offset;
  /// The value is 0 while the targets lie on both sides of the centre.
  bool allTargetsSameSide = true;
  bool absoluteValue = false;

  void Update() override;
  void ProcessPose3dResult(const engine::KeyPointPose3dResult& result) override;
  bool GetOnGoing() const override;
  bool GetPulse() const override { return pulse_; }
  float GetValue() const override;
  Vector3 GetVectorValue() const override { return Scale(data_.target, scaleDelta) + offset; }

 private:
  /// Offsets from the centre.
  struct Data {
    Vector3 target;
    std::vector<Vector3> targets;
  };

  bool AreTargetsOnOneSide() const;

  Data data_, newData_;
  bool pulse_ = false;
  bool valueWasPositive_ = false;
};

}  // namespace orvessa::input
