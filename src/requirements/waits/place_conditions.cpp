/*
 * Tests how objects lie to one another from their current positions and directions; only the
 * trigger test can keep an earlier success.
 */
#include "requirements/waits/place_conditions.h"

#include "world/objects/triggers/volume_overlap_monitor.h"

namespace orvessa::requirements {

bool ObjectInRadiusRequirement::IsMet() {
  const Vector3 offset = destination->Position() - target->Position();
  // Without vertical, an offset of (3, 4, 0) measures 3 instead of 5.
  return (vertical ? offset : offset.WithY(0)).Length() < radius;
}

void ObjectInTriggerRequirement::OnUpdate() { isMet_ = overlapMonitor->IsOverlapping(*target) || (doOnce && isMet_); }

bool LookAtTarget::IsMet() {
  // Height is dropped from both directions, so a goal above or below adds nothing to the angle.
  const Vector3 mask{1, ignoreY ? 0.0f : 1.0f, 1};
  const Vector3 toGoal = Scale(lookAt->Position() - target->Position(), mask);
  return Angle(toGoal.Normalized(), Scale(target->Forward(), mask).Normalized()) < maxAngle;
}

}  // namespace orvessa::requirements
