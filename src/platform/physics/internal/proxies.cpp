/*
 * Turns a collider's current state into a placed shape, rebuilding the shape only when its recipe
 * differs.
 */
#include "platform/physics/internal/proxies.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace orvessa::physics_internal {

const Solid& ColliderProxy::Refresh() {
  const SceneObject& object = collider.Object();
  const Vector3 middle = object.TransformPoint(collider.Center()), scale = object.LossyScale();
  const bool isFinite = IsFinite(middle) && IsFinite(scale) && IsFinite(object.Forward());
  if (isFinite) solid.pose = ToBullet(middle, object.Rotation());
  if (shape && !isFinite) return solid;

  // A first call with a placement that is not finite still builds a shape, at zero scale, so
  // callers always get one.
  ShapeRecipe wanted = collider.Recipe(isFinite ? scale : Vector3::Zero());
  if (shape && wanted.IsSameAs(recipe)) return solid;
  recipe = std::move(wanted);
  shape = recipe.Build();
  solid.convex = shape->isConvex() ? static_cast<const btConvexShape*>(shape.get()) : nullptr;
  solid.mesh = solid.convex ? nullptr : recipe.mesh->shape.get();
  solid.meshScale = shape->getLocalScaling();
  return solid;
}

BodyProxy::BodyProxy(Rigidbody& body) : body(body) {}

// Defined here because the header only declares `btRigidBody`, which the owning pointer must see
// whole to delete.
BodyProxy::~BodyProxy() = default;

}  // namespace orvessa::physics_internal
