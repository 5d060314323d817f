/*
 * Answers the public casts and overlap queries. Each call builds a temporary `Probe`, a Bullet
 * shape with its pose, resolves the filter against the global trigger setting and asks the world's
 * index. Casts return the index's answer, while overlaps put its candidates through an exact test.
 */
#include "platform/physics/physics.h"

#include "platform/physics/internal/physics_world.h"

namespace orvessa {

using namespace physics_internal;

namespace {

/// A query's shape with its place in the world.
template <class Shape>
struct Probe {
  Physics::Hit Cast(Vector3 direction, float maxDistance, const QueryFilter& filter) const {
    // The solid points into this probe, so it is good only while the probe lives, which here is
    // the length of the query.
    return World().index.Cast({pose, &shape}, direction, maxDistance, World().Resolve(filter));
  }

  Physics::Colliders Overlaps(const QueryFilter& filter) const {
    const Solid solid{pose, &shape};
    Physics::Colliders found;
    for (const ColliderProxy* proxy : World().index.Near(solid, 0, World().Resolve(filter))) {
      // `Near` only proposes colliders. This test decides, and leaves out those that merely touch,
      // such as one 0.00005 deep.
      if (Overlap(solid, proxy->solid)) found.push_back(proxy->collider);
    }
    return found;
  }

  Shape shape;
  btTransform pose;
};

Probe<btSphereShape> ProbeOf(Vector3 center, float radius) {
  // A negative radius counts as zero, which makes the sphere a point.
  return {btSphereShape(std::max(radius, 0.0f)), ToBullet(center, {})};
}

Probe<btCapsuleShape> ProbeOf(const Capsule& capsule) {
  const Vector3 line = capsule.end - capsule.start;
  // Bullet's capsule stands along Y around its middle, so it is turned from up to the line. From
  // (0, 0, 0) to (4, 0, 0) it gets length 4 and middle (2, 0, 0).
  return {btCapsuleShape(std::max(capsule.radius, 0.0f), line.Length()),
          ToBullet(capsule.start + line / 2, Quaternion::FromToRotation(Vector3::Up(), line))};
}

Probe<btBoxShape> ProbeOf(const OrientedBox& box) {
  return {MakeBox(box.halfExtents), ToBullet(box.center, box.rotation)};
}

}  // namespace

Physics::Hit Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter) {
  // A ray is a sphere of radius zero, so both follow the same rules for hits and starting
  // overlaps.
  return SphereCast(origin, 0, direction, maxDistance, filter);
}

Physics::Hit Physics::SphereCast(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                 QueryFilter filter) {
  return ProbeOf(center, radius).Cast(direction, maxDistance, filter);
}

Physics::Hit Physics::CapsuleCast(const Capsule& capsule, Vector3 direction, float maxDistance, QueryFilter filter) {
  return ProbeOf(capsule).Cast(direction, maxDistance, filter);
}

Physics::Hit Physics::BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance, QueryFilter filter) {
  return ProbeOf(box).Cast(direction, maxDistance, filter);
}

Physics::Colliders Physics::OverlapSphere(Vector3 center, float radius, QueryFilter filter) {
  return ProbeOf(center, radius).Overlaps(filter);
}

Physics::Colliders Physics::OverlapCapsule(const Capsule& capsule, QueryFilter filter) {
  return ProbeOf(capsule).Overlaps(filter);
}

Physics::Colliders Physics::OverlapBox(const OrientedBox& box, QueryFilter filter) {
  return ProbeOf(box).Overlaps(filter);
}

bool Physics::QueriesHitTriggers() { return World().queriesHitTriggers; }

// Read when a query resolves its filter, so it affects later queries that use
// `Triggers::UseGlobal`.
void Physics::SetQueriesHitTriggers(bool hit) { World().queriesHitTriggers = hit; }

Vector3 Physics::Gravity() { return World().gravity; }

}  // namespace orvessa
