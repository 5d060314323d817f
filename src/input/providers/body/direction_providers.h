#pragma once

#include "input/providers/provider_support.h"

namespace orvessa::input {

/// Follows the world direction from one joint to another, as a unit vector that points down until a pose is seen.
class SmoothedDirectionProvider : public MotionInputProvider {
 public:
  float updateSpeed = 10;  ///< Per second; 0 or less does not smooth.

  void Update() override;
  void ProcessPose3dResult(const engine::KeyPointPose3dResult& result) override;
  Vector3 GetVectorValue() const override { return direction_; }

 private:
  virtual pose::LandmarkPair Joints() const = 0;
  virtual Vector3 Adjusted(Vector3 direction) const { return direction; }

  Vector3 direction_ = Vector3::Down();
  Vector3 newDirection_ = Vector3::Down();
};

class JointsDirectionInputProvider : public SmoothedDirectionProvider {
 public:
  LandmarkDefinition fromJoint = LandmarkDefinition::None;
  LandmarkDefinition toJoint = LandmarkDefinition::None;
  Vector3 scale{1, 1, 1};

  Vector3 GetVectorValue() const override { return Scale(SmoothedDirectionProvider::GetVectorValue(), scale); }

 private:
  pose::LandmarkPair Joints() const override { return {fromJoint, toJoint}; }
};

class ShoulderWristDirectionInputProvider : public SmoothedDirectionProvider {
 public:
  enum class Mode { LeftHand, RightHand };

  Mode mode = Mode::LeftHand;

 private:
  pose::LandmarkPair Joints() const override;
};

/// The direction between two joints, turned by an offset; the value is one of its components.
class TurnFromDirectionInputProvider : public SmoothedDirectionProvider {
 public:
  enum class TurnAxis { Pitch, Yaw, Roll };

  /// `Yaw` answers x, the other two y.
  TurnAxis axis = TurnAxis::Pitch;
  LandmarkDefinition fromJoint = LandmarkDefinition::None;
  LandmarkDefinition toJoint = LandmarkDefinition::None;
  Vector3 rotationOffset;  ///< Euler angles, as seen looking along the direction.

  float GetValue() const override { return axis == TurnAxis::Yaw ? GetVectorValue().x : GetVectorValue().y; }

 private:
  pose::LandmarkPair Joints() const override { return {fromJoint, toJoint}; }
  Vector3 Adjusted(Vector3 direction) const override;
};

}  // namespace orvessa::input
