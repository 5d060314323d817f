/*
 * Ties a collider component to the physics world through a proxy that is made on first need and
 * then kept. Enabling and disabling add the proxy to the world and take it out. Setters and
 * transform changes merely flag it there, while the geometry queries refresh it themselves and so
 * need no enabled collider.
 */
#include "platform/physics/collider.h"

#include "platform/physics/internal/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace orvessa {

using namespace physics_internal;

void Collider::SetTrigger(bool isTrigger) {
  isTrigger_ = isTrigger;
  MarkChanged();
}

void Collider::SetCenter(Vector3 center) {
  center_ = center;
  MarkChanged();
}

Ref<Rigidbody> Collider::AttachedBody() const { return Object().FindInParents<Rigidbody>(Inactive::Include); }

Bounds Collider::WorldBounds() {
  btVector3 min, max;
  GetBounds(Proxy().Refresh(), min, max);
  return Bounds::FromMinMax(FromBullet(min), FromBullet(max));
}

Vector3 Collider::ClosestPoint(Vector3 point) {
  return FromBullet(physics_internal::ClosestPoint(Proxy().Refresh(), ToBullet(point)));
}

void Collider::MarkChanged() {
  // Outside the world there is nothing to flag, so this makes no proxy.
  if (*proxy_ && (*proxy_)->IsInWorld()) World().MarkChanged(**proxy_);
}

ColliderProxy& Collider::Proxy() {
  if (!*proxy_) *proxy_ = std::make_shared<ColliderProxy>(*this);
  return **proxy_;
}

void Collider::OnEnable() { World().Add(Proxy()); }

void Collider::OnDisable() { World().Remove(Proxy()); }

}  // namespace orvessa
