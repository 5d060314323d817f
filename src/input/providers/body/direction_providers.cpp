/*
 * Poses set the target direction `newDirection_` and `Update` turns `direction_` toward it;
 * subclasses choose the joints and may adjust the target.
 */
#include "input/providers/body/direction_providers.h"

#include "platform/math/quaternion.h"
#include "pose/results/first_pose.h"

namespace orvessa::input {

void SmoothedDirectionProvider::Update() {
  direction_ =
      updateSpeed > 0 ? Slerp(direction_, newDirection_, updateSpeed * Time::Delta()).Normalized() : newDirection_;
}

void SmoothedDirectionProvider::ProcessPose3dResult(const engine::KeyPointPose3dResult& result) {
  const auto pose = pose::FirstPose(result);
  if (!pose) return;
  // Without both joints the last target stays, so the direction does not fall back to down.
  if (const auto offset = pose->TryGetOffset(Joints())) newDirection_ = Adjusted(offset->Normalized());
}

pose::LandmarkPair ShoulderWristDirectionInputProvider::Joints() const {
  if (mode == Mode::LeftHand) return {LandmarkDefinition::LeftShoulder, LandmarkDefinition::LeftWrist};
  return {LandmarkDefinition::RightShoulder, LandmarkDefinition::RightWrist};
}

Vector3 TurnFromDirectionInputProvider::Adjusted(Vector3 direction) const {
  // The offset turns the forward axis first, in the frame of the direction; a zero offset gives
  // the direction back.
  return Quaternion::LookRotation(direction) * Quaternion::Euler(rotationOffset) * Vector3::Forward();
}

}  // namespace orvessa::input
