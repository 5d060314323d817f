#pragma once

#include <initializer_list>
#include <vector>

#include "input/providers/provider_support.h"

namespace orvessa::input {

/// Recognises a held pose from a few joints, smoothed and measured from the middle of the hips in world space.
/// A pose that lacks any of the joints changes nothing.
class LimbPoseProvider : public HeldMotionProvider {
 public:
  float updateSpeed = 10;  ///< Per second; 0 or less does not smooth.

  void Update() override;
  void ProcessPose3dResult(const engine::KeyPointPose3dResult& result) override;

 protected:
  /// Left-side joints; their twins and the hips are measured too.
  explicit LimbPoseProvider(std::initializer_list<LandmarkDefinition> joints);

  /// `joint`, turned to that side.
  Vector3 At(LandmarkDefinition joint, engine::Handedness side) const;
  /// The angle at the shoulder between the hip and the wrist: 0 for a hanging arm.
  float ArmElevation(engine::Handedness side) const;
  /// The angle at the shoulder between the other shoulder and the wrist: 180 for an arm held out sideways.
  float ArmOpening(engine::Handedness side) const;

 private:
  struct Joint {
    LandmarkDefinition landmark;
    Vector3 latest = {};
    Vector3 smoothed = {};
  };

  /// Called once a frame, while `GetOnGoing` still answers for the frame before.
  virtual bool EvaluatePose() = 0;

  std::vector<Joint> joints_;
};

}  // namespace orvessa::input
