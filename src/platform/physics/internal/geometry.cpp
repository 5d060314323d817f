/*
 * Measures gaps, overlaps and sweeps between placed shapes. A convex pair is measured directly by
 * `Gap`; a mesh is taken apart by `ForEachTriangle`, and each triangle then goes through the same
 * convex code. Normals point out of the second shape, so swapping the two arguments also means
 * moving the point and turning the normal round.
 */
#include "platform/physics/internal/geometry.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace orvessa::physics_internal {
namespace {

constexpr btScalar kArrivalGap = 1e-7;
constexpr int kMaxSweepSteps = 32;

/// The gap between two convex shapes, negative within their margins; empty when their cores intersect.
std::optional<Touch> Gap(const Solid& a, const Solid& b) {
  // The solver measures the cores without their margins. Two spheres of radius 1 and 2 whose
  // centres are 5 apart have point cores: the length is 5, the gap 5 - 1 - 2 = 2, and the point
  // lies 2 from b's centre. At 2.5 apart the gap is -0.5 and there is still a normal.
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = (a.pose.getOrigin() - b.pose.getOrigin()) * a.pose.getBasis();
  if (!btGjkEpaSolver2::Distance(a.convex, a.pose, b.convex, b.pose, guess, result)) return std::nullopt;
  const btVector3 between = result.witnesses[0] - result.witnesses[1];
  const btScalar length = between.length();
  // Witnesses this close give no direction to divide out, so the cores count as intersecting.
  if (length < 1e-9) return std::nullopt;
  const btVector3 normal = between / length;
  return Touch{length - a.convex->getMargin() - b.convex->getMargin(),
               result.witnesses[1] + normal * b.convex->getMargin(), normal};
}

// An empty gap is the deepest overlap, not a missing answer. A gap of -0.00005 is still touching,
// -0.0002 is not.
bool IsOverlap(const std::optional<Touch>& gap) { return !gap || gap->distance < -kOverlapDepth; }

/// The gap, or the way out for shapes whose cores intersect.
Touch SignedGap(const Solid& a, const Solid& b) {
  if (auto gap = Gap(a, b)) return *gap;
  btGjkEpaSolver2::sResults result;
  if (!btGjkEpaSolver2::Penetration(a.convex, a.pose, b.convex, b.pose, btVector3(0, 1, 0), result)) {
    // With no way out found either, the answer is a distance of 0 with the default upward normal.
    return {.point = a.pose.getOrigin()};
  }
  // The solver gives this normal in a's frame, unlike the witness, so it is turned into the
  // world's.
  return {result.distance, result.witnesses[1], a.pose.getBasis() * result.normal};
}

/// Advances by the gap over the closing speed, which cannot overshoot because the gap is convex along a line.
std::optional<Touch> SweepConvex(Solid mover, const btVector3& direction, btScalar maxDistance, const Solid& target) {
  std::optional<Touch> gap = Gap(mover, target);
  if (IsOverlap(gap)) return std::nullopt;
  const btVector3 start = mover.pose.getOrigin();
  btScalar travelled = 0;
  for (int step = 0; step < kMaxSweepSteps; ++step) {
    // The normal points from the target to the mover, so this is positive only on approach.
    // Testing it before the arrival lets a touching mover slide along or leave without a hit, and
    // keeps the division below away from zero.
    const btScalar closing = -gap->normal.dot(direction);
    if (closing < 1e-6) return std::nullopt;
    if (gap->distance < kArrivalGap) break;
    travelled += gap->distance / closing;
    if (travelled > maxDistance) return std::nullopt;
    mover.pose.setOrigin(start + direction * travelled);
    const std::optional<Touch> next = Gap(mover, target);
    // The cores have met within rounding, so the last gap that had a normal supplies the point and
    // normal. Running out of steps likewise reports the place reached as a hit.
    if (!next) break;
    gap = next;
  }
  return Touch{travelled, gap->point, gap->normal};
}

/// Calls `visit` with every triangle of `mesh` that `convex`, grown by `reach` and moved by `motion`, may touch.
template <class Visit>
void ForEachTriangle(const Solid& mesh, const Solid& convex, btScalar reach, const btVector3& motion, Visit visit) {
  struct Callback : btTriangleCallback {
    Callback(const Solid& mesh, Visit& visit) : mesh(mesh), visit(visit) {}
    void processTriangle(btVector3* corners, int, int) override {
      // The triangle lives only for this call, so `visit` must not keep the solid or its pointer.
      // The corners come unscaled from the mesh.
      btTriangleShape triangle(corners[0] * mesh.meshScale, corners[1] * mesh.meshScale, corners[2] * mesh.meshScale);
      triangle.setMargin(kEdgeRadius);
      visit(Solid{.pose = mesh.pose, .convex = &triangle});
    }
    const Solid& mesh;
    Visit& visit;
  } callback(mesh, visit);

  btVector3 min, max;
  convex.convex->getAabb(mesh.pose.inverseTimes(convex.pose), min, max);
  const btScalar grow = reach + kOverlapDepth;
  // The search runs in the mesh's own unscaled frame. The centre keeps the scale's sign, while the
  // half extents must stay positive: leaving out `grow`, 2 to 4 under a scale of -2 gives centre
  // -1.5 and half 0.5, thus -2 to -1.
  const btVector3 center = (min + max) / 2 / mesh.meshScale;
  const btVector3 half = ((max - min) / 2 + btVector3(grow, grow, grow)) / mesh.meshScale.absolute();
  if (motion.fuzzyZero()) {
    mesh.mesh->processAllTriangles(&callback, center - half, center + half);
  } else {
    mesh.mesh->performConvexcast(&callback, center, center + motion * mesh.pose.getBasis() / mesh.meshScale, -half,
                                 half);
  }
}

}  // namespace

void GetBounds(const Solid& solid, btVector3& min, btVector3& max) {
  if (solid.convex) return solid.convex->getAabb(solid.pose, min, max);
  const btVector3 low = solid.mesh->getLocalAabbMin() * solid.meshScale;
  const btVector3 high = solid.mesh->getLocalAabbMax() * solid.meshScale;
  // A negative scale swaps low and high, hence the absolute half extents; the middle is right
  // either way.
  btTransformAabb(((high - low) / 2).absolute(), kEdgeRadius,
                  solid.pose * btTransform(btMatrix3x3::getIdentity(), (low + high) / 2), min, max);
}

bool Overlap(const Solid& a, const Solid& b) {
  // From here on a is convex, and the swap cannot recurse twice.
  if (!a.convex) return b.convex && Overlap(b, a);
  if (b.convex) return IsOverlap(Gap(a, b));
  bool found = false;
  ForEachTriangle(b, a, 0, {0, 0, 0}, [&](const Solid& triangle) { found = found || IsOverlap(Gap(a, triangle)); });
  return found;
}

std::optional<Touch> NearestWithin(const Solid& a, const Solid& b, btScalar reach) {
  if (!a.convex) {
    std::optional<Touch> reversed = b.convex ? NearestWithin(b, a, reach) : std::nullopt;
    if (!reversed) return std::nullopt;
    // The reversed point lies on a. Going along its normal by the gap lands on b: from height 0,
    // upward by 2, gives height 2 with a downward normal.
    return Touch{reversed->distance, reversed->point + reversed->normal * reversed->distance, -reversed->normal};
  }
  std::optional<Touch> nearest;
  const auto consider = [&](const Solid& piece) {
    const Touch touch = SignedGap(a, piece);
    if (touch.distance <= reach && (!nearest || touch.distance < nearest->distance)) nearest = touch;
  };
  if (b.convex) {
    consider(b);
  } else {
    ForEachTriangle(b, a, reach, {0, 0, 0}, consider);
  }
  return nearest;
}

std::optional<Touch> Sweep(const Solid& mover, const btVector3& direction, btScalar maxDistance, const Solid& target) {
  if (target.convex) return SweepConvex(mover, direction, maxDistance, target);
  // The whole mesh is tested first; otherwise a mover starting in one triangle would skip just
  // that one and hit its neighbour.
  if (Overlap(mover, target)) return std::nullopt;
  std::optional<Touch> first;
  ForEachTriangle(target, mover, 0, direction * maxDistance, [&](const Solid& triangle) {
    // Each hit shortens the way left for later triangles, so the last one kept is the nearest.
    if (auto hit = SweepConvex(mover, direction, first ? first->distance : maxDistance, triangle)) first = hit;
  });
  return first;
}

btVector3 ClosestPoint(const Solid& solid, const btVector3& point) {
  const btSphereShape dot(0);
  const Solid probe{.pose = btTransform(btMatrix3x3::getIdentity(), point), .convex = &dot};
  if (solid.convex) {
    const std::optional<Touch> gap = Gap(probe, solid);
    return gap && gap->distance > 0 ? gap->point : point;
  }
  // Widening the search keeps it to the triangles nearby.
  for (btScalar reach = 1; reach < 1e7; reach *= 4) {
    if (auto touch = NearestWithin(probe, solid, reach)) return touch->point;
  }
  // Reached when no triangle lies within the last reach tried, 4^11 = 4,194,304.
  return point;
}

}  // namespace orvessa::physics_internal
