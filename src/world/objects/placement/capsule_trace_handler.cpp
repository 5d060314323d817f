/*
 * Tests a capsule that travels with an object against the colliders around it. InWorld converts
 * the two ends for both the sweep and the overlap query, but passes the radius on unscaled.
 * TryFixOverlap builds on the overlap query: it tests, pushes once, tests again and restores the
 * old position if that failed.
 */
#include "world/objects/placement/capsule_trace_handler.h"

#include "platform/core/time.h"

namespace orvessa::world {

Capsule CapsuleTraceHandler::InWorld(const SceneObject& transform) const {
  return {transform.TransformPoint(localStart), transform.TransformPoint(localEnd), radius};
}

Physics::Hit CapsuleTraceHandler::TestHit(const SceneObject& transform, Vector3 step, LayerMask layerMask) const {
  return Physics::CapsuleCast(InWorld(transform), step.Normalized(), step.Length() + 0.1f, layerMask);
}

Physics::Colliders CapsuleTraceHandler::TestOverlap(const SceneObject& transform, Layers layersToExclude) const {
  const LayerMask layers = level::LayerMaskUtil::GetMainMaskExcluding(layersToExclude);
  Physics::Colliders found = Physics::OverlapCapsule(InWorld(transform), {layers, Triggers::Ignore});
  // The object's own colliders lie in its capsule too and would otherwise count as obstacles.
  std::erase_if(found, [&](const Ref<Collider>& collider) { return collider->Object().IsDescendantOf(transform); });
  return found;
}

void CapsuleTraceHandler::PushFromOverlap(SceneObject& transform, Vector3 oldPos, Collider& collider) const {
  const Vector3 away = (oldPos - collider.ClosestPoint(oldPos)).WithY(0).Normalized();
  // The push runs at 3 units a second, so a frame of 0.02 s moves the object 0.06.
  transform.SetPosition(oldPos + away * 3 * Time::Delta());
}

bool CapsuleTraceHandler::TryFixOverlap(SceneObject& transform, Layers layersToExclude, Vector3 oldPos) const {
  const Physics::Colliders overlaps = TestOverlap(transform, layersToExclude);
  if (overlaps.empty()) return true;
  // Only the first collider sets the direction, but the test that follows covers them all, so a
  // push into a neighbour counts as a failure.
  PushFromOverlap(transform, oldPos, *overlaps.front());
  if (TestOverlap(transform, layersToExclude).empty()) return true;
  transform.SetPosition(oldPos);
  return false;
}

}  // namespace orvessa::world
