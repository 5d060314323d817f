/*
 * Updates poses, and a value driven by speed, once a frame from the current state of the scene.
 */
#include "level/placement/movers.h"

namespace orvessa::level {

void LookAtTargetComponent::OnFrame() {
  // Dropping the height difference keeps the object from tilting toward a higher or lower target.
  const Quaternion facing = Quaternion::LookRotation((target->Position() - Object().Position()).WithY(0));
  Object().SetRotation(Slerp(Object().Rotation(), facing, Time::Delta() * speed));
}

void OffsetFromForward::OnFrame() {
  if (!target) return;
  Object().SetPosition(target->Position() + target->TransformDirection(offset));
  Object().SetRotation(target->Rotation() * Quaternion::Euler(rotationOffset));
}

void ChangeBehaviourValueBasedOnSpeed::OnFrame() {
  constexpr float kSmoothingRate = 5;
  float* field = behaviour ? behaviour->FloatField(propertyName) : nullptr;
  // A frame without elapsed time would divide by zero. Leaving before oldPos_ is replaced keeps
  // the movement for the next frame.
  if (!field || Time::Delta() <= 0) return;
  const Vector3 moved = Object().Position() - std::exchange(oldPos_, Object().Position());
  // A 0.02 s frame moves the velocity a tenth of the way to the new measurement, which evens out
  // jumps.
  velocity_ = LerpUnclamped(velocity_, moved / Time::Delta(), Time::Delta() * kSmoothingRate);
  *field = Lerp(minValue, maxValue, velocity_.Length() / maxSpeed);
}

}  // namespace orvessa::level
