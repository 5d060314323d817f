/*
 * Keeps a hip-centred copy of selected joints and drives the pose test of the derived classes.
 * Pose results only replace the latest positions; Update then smooths them and evaluates the pose,
 * so several results between two updates count as the last one.
 */
#include "input/providers/body/limb_pose_provider.h"

#include <algorithm>
#include <stdexcept>

#include "pose/results/first_pose.h"

namespace orvessa::input {

using enum engine::LandmarkDefinition;

// {LeftShoulder, LeftWrist} yields six entries: both hips, both shoulders and both wrists.
LimbPoseProvider::LimbPoseProvider(std::initializer_list<LandmarkDefinition> joints) : joints_{{LeftHip}, {RightHip}} {
  for (LandmarkDefinition joint : joints) joints_.insert(joints_.end(), {{joint}, {pose::MirrorHandedness(joint)}});
}

void LimbPoseProvider::ProcessPose3dResult(const engine::KeyPointPose3dResult& result) {
  const auto pose = pose::FirstPose(result);
  const auto isMissing = [&](const Joint& joint) { return !pose->TryGetPosition(joint.landmark); };
  // The pose is tested first because `isMissing` dereferences it. Checking every joint before
  // writing keeps positions of two results from mixing, and guarantees the hips for the midpoint
  // below.
  if (!pose || std::ranges::any_of(joints_, isMissing)) return;
  const Vector3 centre = pose->TryGetMidpoint({RightHip, LeftHip}).value();
  for (Joint& joint : joints_) joint.latest = pose->GetPosition(joint.landmark) - centre;
}

void LimbPoseProvider::Update() {
  for (Joint& joint : joints_) joint.smoothed = Follow(joint.smoothed, joint.latest, updateSpeed, Time::Delta());
  SetOnGoing(EvaluatePose());
}

Vector3 LimbPoseProvider::At(LandmarkDefinition joint, engine::Handedness side) const {
  const auto found = std::ranges::find(joints_, pose::SetHandedness(joint, side), &Joint::landmark);
  // A derived class may ask only for the hips and the joints it passed to the constructor, on
  // either side.
  if (found == joints_.end()) throw std::logic_error("The provider does not measure that joint");
  return found->smoothed;
}

// Needs the shoulder and wrist in the constructor's list. An arm held level gives about 90.
float LimbPoseProvider::ArmElevation(engine::Handedness side) const {
  const Vector3 shoulder = At(LeftShoulder, side);
  return Angle((At(LeftHip, side) - shoulder).Normalized(), (At(LeftWrist, side) - shoulder).Normalized());
}

// An arm straight ahead gives about 90, and one reaching across the chest approaches 0.
float LimbPoseProvider::ArmOpening(engine::Handedness side) const {
  const auto other = side == engine::Handedness::Left ? engine::Handedness::Right : engine::Handedness::Left;
  const Vector3 shoulder = At(LeftShoulder, side);
  return Angle((At(LeftWrist, side) - shoulder).Normalized(), (At(LeftShoulder, other) - shoulder).Normalized());
}

}  // namespace orvessa::input
