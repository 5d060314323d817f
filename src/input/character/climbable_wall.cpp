/*
 * Finds the nearest point on the wall's solid colliders and holds its body still while climbers
 * are registered.
 */
#include "input/character/climbable_wall.h"

namespace orvessa::input {

Vector3 ClimbableWall::GetClosestPoint(Vector3 point) const {
  // The object's own position is the first candidate, and the answer when there are no colliders.
  Vector3 closest = Object().Position();
  for (const Ref<Collider>& collider : climbColliders_) {
    const Vector3 candidate = collider ? collider->ClosestPoint(point) : closest;
    if (Distance(candidate, point) < Distance(closest, point)) closest = candidate;
  }
  return closest;
}

void ClimbableWall::OnClimbing(input::CanClimb& climber) {
  climbers_->insert(&climber);
  if (body_ && kinematicOnClimb) body_->SetKinematic(true);
}

void ClimbableWall::OnEndClimbing(input::CanClimb& climber) {
  climbers_->erase(&climber);
  // With two climbers, the first to leave changes nothing; the second restores the state read at
  // creation.
  if (body_ && climbers_->empty()) body_->SetKinematic(originalKinematicState_);
}

void ClimbableWall::OnCreate() {
  body_ = Object().Find<Rigidbody>();
  originalKinematicState_ = body_ && body_->IsKinematic();
  climbColliders_ = Object().FindAllInChildren<Collider>();
  std::erase_if(climbColliders_, [](const Ref<Collider>& collider) { return collider->IsTrigger(); });
}

}  // namespace orvessa::input
