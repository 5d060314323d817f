#pragma once

#include <memory>

#include "platform/core/runtime_only.h"
#include "platform/math/geometry.h"
#include "platform/scene/component.h"

namespace orvessa {

class Rigidbody;
namespace physics_internal {
struct ColliderProxy;
struct ShapeRecipe;
}  // namespace physics_internal

/// A shape that queries hit and bodies collide with, while it is enabled. It moves, turns and scales with its object,
/// and belongs to the nearest `Rigidbody` on or above that object, if there is one. See colliders.h for the shapes.
///
/// Two colliders raise notices if at least one belongs to a body, and not both to the same: `OnTrigger...` while they
/// overlap if either is a trigger, else `OnCollision...` while they touch. Notices come with the physics step, however
/// the two got there, to both colliders' objects and their bodies' objects. Disabling or deactivating one of them
/// raises the exit notice too; destroying it does not.
class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  /// The shape's middle in the object's space.
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);

  Ref<Rigidbody> AttachedBody() const;
  /// False only for a mesh that is used triangle by triangle.
  virtual bool IsConvex() const { return true; }
  /// Whether it is a level's landscape, which characters get out of in a way of its own.
  virtual bool IsTerrain() const { return false; }

  /// These two also answer for a disabled collider.
  Bounds WorldBounds();
  /// The nearest point of the shape; inside a convex shape, `point` itself.
  Vector3 ClosestPoint(Vector3 point);

 protected:
  Collider(Vector3 center, bool isTrigger) : center_(center), isTrigger_(isTrigger) {}
  /// Has the physics look at this collider again before it is next used.
  void MarkChanged();

 private:
  friend struct physics_internal::ColliderProxy;
  friend class Rigidbody;

  /// The shape as it is under the object's world scale.
  virtual physics_internal::ShapeRecipe Recipe(Vector3 scale) const = 0;
  physics_internal::ColliderProxy& Proxy();

  void OnEnable() final;
  void OnDisable() final;
  void OnParentChanged() final { MarkChanged(); }
  void OnTransformChanged() final { MarkChanged(); }

  Vector3 center_;
  bool isTrigger_;
  RuntimeOnly<std::shared_ptr<physics_internal::ColliderProxy>> proxy_;
};

/// A contact between two solid colliders, as seen from one of them. On exit it describes the last contact.
struct Collision {
  Ref<Collider> collider;  ///< The other one.
  Ref<Collider> ownCollider;
  Vector3 point;
  Vector3 normal;            ///< Out of the other collider.
  Vector3 relativeVelocity;  ///< The other body's, seen from this one.
};

}  // namespace orvessa
