/*
 * Draws grabbers to a hanging point, and floats an object up while its GrabbableTarget has any.
 * The two meet only in HasTargets, which FloatingWhenGrabbed reads each frame.
 */
#include "world/objects/landing/grabbable_target.h"

#include "platform/core/time.h"
#include "world/objects/effects.h"

namespace orvessa::world {

void GrabbableTarget::OnTriggerEnter(Collider& other) {
  const auto grabber = other.Object().Find<CanGrab>();
  if (!grabber) return;
  grabber->OnStartGrabbing(*this);
  grabbers_.push_back({grabber->GetTransform()});
  SpawnEffectUnder(onGrabEffect, Object());
}

void GrabbableTarget::DidStopGrabbing(CanGrab& canGrab) {
  std::erase_if(grabbers_, [&](const GrabberData& data) { return data.transform.Get() == &canGrab.GetTransform(); });
}

void GrabbableTarget::OnFrame() {
  std::erase_if(grabbers_, [](const GrabberData& data) { return !data.transform; });
  for (GrabberData& data : grabbers_) {
    SceneObject& body = *data.transform;
    data.grabProgress = std::min(data.grabProgress + Time::Delta(), 1.0f);
    // The share is taken of the distance still left, and grows from 0 to 1 in a second. From then
    // on the body sits exactly on the point and follows it when it moves.
    body.SetPosition(Lerp(body.Position(), Object().TransformPoint(targetLocalPosition), data.grabProgress));
    if (!alignToYAxis) continue;
    const Quaternion level = Quaternion::LookRotation(ProjectOnPlane(body.Forward(), Object().Up()));
    body.SetRotation(Slerp(body.Rotation(), level, data.grabProgress));
  }
}

void FloatingWhenGrabbed::OnFrame() {
  const bool isHeld = grabbableTarget->HasTargets();
  // Power builds up even while the object rests, so each change of direction resets it; otherwise
  // the object would set off at full speed. Regaining it takes about 2 s, at 0.5 a second.
  if (std::exchange(isGoingToDestination_, isHeld) != isHeld) floatPower_ = 0.01f;
  if (isHeld) {
    MoveToward(origin_ + Vector3::Up() * maxFloatHeight, floatingUpSpeed);
  } else {
    MoveToward(origin_, floatingDownSpeed);
  }
}

void FloatingWhenGrabbed::MoveToward(Vector3 destination, float speed) {
  floatPower_ = std::min(floatPower_ + 0.5f * Time::Delta(), 1.0f);
  const float step = Time::Delta() * speed * floatPower_;
  const Vector3 position = Object().Position();
  // At the destination there is no direction to test; with something in the way, the object waits.
  if (position == destination || traceHandler.TestHit(Object(), (destination - position).Normalized() * step)) return;
  Object().SetPosition(MoveTowards(position, destination, step));
  traceHandler.TryFixOverlap(Object(), {level::GameplayLayers::PlayerCharacter, level::GameplayLayers::Enemies},
                             position);
}

}  // namespace orvessa::world
