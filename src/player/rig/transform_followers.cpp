/*
 * Moves objects after others once a frame: each component picks a goal, covers part of the way to
 * it and, in two of the three, clamps the resulting local position. The next frame starts from
 * that clamped position, so the bounds also shape the smoothing.
 */
#include "player/rig/transform_followers.h"

#include <algorithm>

namespace orvessa::player {
namespace {

// With an `updateSpeed` of 5 and a frame of 0.02 s, a tenth of the remaining gap is covered.
Vector3 Approach(Vector3 from, Vector3 goal, float updateSpeed) {
  return updateSpeed <= 0 ? goal : LerpUnclamped(from, goal, Time::Delta() * updateSpeed);
}

void ClampLocalPosition(SceneObject& object, Vector3 min, Vector3 max) {
  object.SetLocalPosition(Max(min, Min(max, object.LocalPosition())));
}

Vector3 InParentSpaceOf(const SceneObject& object, Vector3 world) {
  return object.Parent() ? object.Parent()->InverseTransformPoint(world) : world;
}

}  // namespace

void FollowFarthestTransform::OnFrame() {
  // Without targets max_element would return the end iterator, which must not be dereferenced. On
  // a tie the earlier target wins.
  if (targets.empty()) return;
  const auto farthest = std::ranges::max_element(
      targets, {}, [this](const auto& target) { return Distance(target->Position(), reference->Position()); });
  Object().SetPosition(Approach(Object().Position(), (*farthest)->Position(), updateSpeed));
  ClampLocalPosition(Object(), clampMin, clampMax);
}

void FollowTargetTransform::OnFrame() {
  if (!targetTransform) return;
  SceneObject& self = Object();
  if (inTargetLocalSpace) {
    const SceneObject* frame = targetTransform->Parent();
    self.SetPosition(Approach(self.Position(), frame ? frame->TransformPoint(offset) : offset, updateSpeed));
  } else if (localSpace) {
    // The scale applies to the offset as well: 1 with an offset of 0.5 and a scale of 2 gives 3.
    const Vector3 goal = (InParentSpaceOf(self, targetTransform->Position()) + offset) * localScale;
    self.SetLocalPosition(Approach(self.LocalPosition(), goal, updateSpeed));
  } else {
    self.SetPosition(targetTransform->Position() + offset);
    return;
  }
  ClampLocalPosition(self, clampMin, clampMax);
}

void MultiTransformFollower::OnFrame() {
  const Vector3 first = InParentSpaceOf(Object(), transform1->Position());
  const Vector3 second = InParentSpaceOf(Object(), transform2->Position());
  const float firstGap = std::abs(center.y - (first.y + offsetY));
  const float secondGap = std::abs(center.y - (second.y + offsetY));
  // On equal gaps this takes the second object, or the first with `flip`.
  const Vector3 chosen = (firstGap < secondGap) != flip ? first : second;
  // The smaller gap counts even when `flip` picks the other object. At the default `maxDistance` a
  // gap of 0.15 gives half strength, and 0.3 or more gives none.
  const float strength = 1 - std::min(1.0f, std::min(firstGap, secondGap) / maxDistance);
  const Vector3 goal{scale * chosen.x, center.y, useCenterZ ? center.z : scale * chosen.z};
  Object().SetLocalPosition(Lerp(Object().LocalPosition(), goal, strength * Clamp01(Time::Delta() * updateSpeed)));
}

}  // namespace orvessa::player
