#pragma once

#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/internal/shape_recipe.h"

class btRigidBody;

namespace orvessa::physics_internal {

struct BodyProxy;

/// The physics' record of one collider. The collider owns it.
struct ColliderProxy {
  explicit ColliderProxy(Collider& collider) : collider(collider) {}

  bool IsInWorld() const { return serial != 0; }
  /// Brings `shape` and `solid` up to date with the collider and its object. A pose that is not finite is ignored.
  const Solid& Refresh();

  Collider& collider;
  ShapeRecipe recipe;
  std::shared_ptr<btCollisionShape> shape;
  Solid solid;

  uint64_t serial = 0;  ///< New with each entry into the world; orders results and notices.
  btDbvtNode* leaf = nullptr;
  bool staleInIndex = false, staleInStep = false;
  BodyProxy* body = nullptr;

  /// What dynamic bodies bump into, unless the collider is a trigger or part of one.
  std::unique_ptr<btCollisionObject> obstacle;
  std::shared_ptr<btCollisionShape> obstacleShape;
};

/// The physics' record of one rigid body. The component owns it.
struct BodyProxy {
  struct Part {
    std::shared_ptr<btCollisionShape> shape;
    btTransform local;  ///< Relative to the body's object, without its scale.
  };

  explicit BodyProxy(Rigidbody& body);
  ~BodyProxy();

  Rigidbody& body;
  std::vector<ColliderProxy*> colliders;

  /// While the body is dynamic: what is simulated, and the parts that it was built from.
  std::vector<Part> parts;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> simulated;
  btTransform massFrame;  ///< The simulated body's frame, relative to the object.
  btTransform poseBeforeStep;
};

}  // namespace orvessa::physics_internal
