/*
 * Pulls bodies that are ready to auto-land along a curve fixed on entry, and lets go of them on
 * arrival or when they leave the volume.
 */
#include "world/objects/landing/automatic_landing_target.h"

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "world/objects/erase_first.h"

namespace orvessa::world {

void AutomaticLandingTarget::OnTriggerEnter(Collider& other) {
  const auto body = other.Object().Find<CanAutoLand>();
  if (!body || !body->AutoLandActive()) return;
  const Vector3 start = body->GetTransform().Position(), end = Object().Position();
  constexpr Vector3 kArc{0, 6, 0};
  if (end.y < start.y) {
    // From above, all control points lie on one line, so the body glides straight down. Otherwise
    // both inner points are raised by 6, which arcs it over the edge.
    pullTargets_.push_back({body, {start, start + (end - start).Normalized(), end, end}});
  } else {
    pullTargets_.push_back({body, {start, start + kArc, end + kArc, end}});
  }
}

void AutomaticLandingTarget::OnTriggerExit(Collider& other) {
  EraseFirst(pullTargets_, other.Object().Find<CanAutoLand>(), &LandTarget::target);
}

void AutomaticLandingTarget::OnFrame() {
  if (!isActive) return;
  for (LandTarget& pull : pullTargets_) {
    // Runs for destroyed targets too, so that their entries also finish. Clamp01 ends on exactly
    // 1, which the comparison below needs.
    pull.progress = pullTime > 0 ? Clamp01(pull.progress + Time::Delta() / pullTime) : 1;
    if (pull.target) pull.target->GetTransform().SetPosition(pull.path.Calculate(pull.progress));
  }
  std::erase_if(pullTargets_, [](const LandTarget& pull) { return pull.progress == 1; });
}

}  // namespace orvessa::world
