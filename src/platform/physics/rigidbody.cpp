/*
 * Holds a body's settings and velocities and ties its enabled life to a `BodyProxy` in the physics
 * world. Changes that affect its colliders mark them, and the next step takes them up.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/internal/physics_world.h"

namespace orvessa {

using namespace physics_internal;

Rigidbody::Rigidbody(const Settings& settings)
    : mass(settings.mass),
      useGravity(settings.useGravity),
      drag(settings.drag),
      angularDrag(settings.angularDrag),
      freezePosition(settings.freezePosition),
      freezeRotation(settings.freezeRotation),
      isKinematic_(settings.isKinematic) {}

void Rigidbody::SetKinematic(bool isKinematic) {
  // Setting the same value again must not stop the body.
  if (std::exchange(isKinematic_, isKinematic) == isKinematic) return;
  velocity_ = angularVelocity_ = {};
  pushes_.clear();
  MarkCollidersChanged();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  // A value that is not finite is dropped silently, and the old velocity stays.
  if (!isKinematic_ && IsFinite(velocity)) velocity_ = velocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  if (!isKinematic_ && IsFinite(angularVelocity)) angularVelocity_ = angularVelocity;
}

// Goes through the setter for its checks. An impulse of 10 on a mass of 2 adds 5; a mass of zero
// counts as 0.0001.
void Rigidbody::AddImpulse(Vector3 impulse) { SetVelocity(velocity_ + impulse / EffectiveMass()); }

void Rigidbody::AddImpulseAtPosition(Vector3 impulse, Vector3 worldPoint) {
  AddImpulse(impulse);
  // The linear part is already applied; this entry is kept for the spin.
  if (!isKinematic_ && IsFinite(impulse) && IsFinite(worldPoint)) pushes_.push_back({impulse, worldPoint});
}

Physics::Hit Rigidbody::SweepTest(Vector3 direction, float maxDistance, Triggers triggers) const {
  Filter filter = World().Resolve({LayerMask::All(), triggers});
  filter.exceptBody = this;
  Physics::Hit first;
  for (const Ref<Collider>& collider : Object().FindAllInChildren<Collider>()) {
    // The last test skips colliders below this object that belong to another body.
    if (!collider->IsEnabled() || collider->IsTrigger() || !collider->IsConvex() ||
        collider->AttachedBody().Get() != this)
      continue;
    // The object may have moved since the last step, so the pose is refreshed first.
    const Solid& solid = collider->Proxy().Refresh();
    if (auto hit = World().index.Cast(solid, direction, first ? first->distance : maxDistance, filter)) first = hit;
  }
  return first;
}

void Rigidbody::OnEnable() {
  *proxy_ = std::make_shared<BodyProxy>(*this);
  // The proxy must be set before a step looks it up through the colliders.
  World().Add(**proxy_);
  MarkCollidersChanged();
}

// The exchanged pointer keeps the proxy alive until `Remove` returns, which also marks the body's
// colliders.
void Rigidbody::OnDisable() { World().Remove(*std::exchange(*proxy_, nullptr)); }

void Rigidbody::MarkCollidersChanged() const {
  for (const Ref<Collider>& collider : Object().FindAllInChildren<Collider>()) collider->MarkChanged();
}

}  // namespace orvessa
