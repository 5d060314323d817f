#pragma once

#include <optional>

#include "platform/physics/internal/bullet.h"

/// Exact distance and sweep tests between shapes. Every convex shape is a core (point, segment, box, hull, triangle)
/// inflated by its margin, so one distance routine serves all pairs.
namespace orvessa::physics_internal {

/// The margin of shapes with sharp edges, in metres. It keeps touching cores apart, so that they have a normal.
constexpr btScalar kEdgeRadius = 1e-5;
/// Shapes overlap once they are this deep in each other; anything less is touching, within float rounding.
constexpr btScalar kOverlapDepth = 1e-4;

/// A shape placed in the world: either `convex`, or `mesh` stretched by `meshScale`. It does not own the shape.
struct Solid {
  btTransform pose = btTransform::getIdentity();
  const btConvexShape* convex = nullptr;
  btBvhTriangleMeshShape* mesh = nullptr;
  btVector3 meshScale{1, 1, 1};
};

/// Where one shape meets, or comes nearest to, a second one.
struct Touch {
  btScalar distance = 0;      ///< The gap, or for a sweep the way travelled.
  btVector3 point{0, 0, 0};   ///< On the second shape.
  btVector3 normal{0, 1, 0};  ///< Out of the second shape.
};

/// The world box around `solid`.
void GetBounds(const Solid& solid, btVector3& min, btVector3& max);

/// Whether the two overlap. Two triangle meshes never do.
bool Overlap(const Solid& a, const Solid& b);

/// The nearest approach, if the gap is at most `reach`. Overlapping shapes give a distance of zero or less.
std::optional<Touch> NearestWithin(const Solid& a, const Solid& b, btScalar reach);

/// Moves the convex `mover` along the unit `direction` until it meets `target`. A target that it overlaps at the start
/// is not hit. `maxDistance` is finite.
std::optional<Touch> Sweep(const Solid& mover, const btVector3& direction, btScalar maxDistance, const Solid& target);

/// The point of `solid` nearest to `point`; `point` itself inside a convex shape.
btVector3 ClosestPoint(const Solid& solid, const btVector3& point);

}  // namespace orvessa::physics_internal
