/*
 * Lifts players and draws them to the axis, with a strength that fades in after entry and out
 * after exit. Leaving moves a player from `targets_` to `outTargets_`; the airflow tag goes when
 * the fade-out ends.
 */
#include "world/objects/landing/upwards_airflow_object.h"

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

void UpwardsAirflowObject::OnTriggerEnter(Collider& other) {
  const auto rider = other.Object().Find<player::IPlayerController>();
  if (!rider) return;
  rider->AddTag<player::InAirFlowTag>();
  targets_.push_back({rider});
}

void UpwardsAirflowObject::OnTriggerExit(Collider& other) {
  // With `maxTimeOut` 1, a player who leaves after 0.3 s starts the fade-out at 0.7, hence at
  // strength 1 - 0.7 = 0.3.
  const auto found = std::ranges::find(targets_, other.Object().Find<player::IPlayerController>(), &Target::player);
  if (found == targets_.end()) return;
  // Mirrored, so that the fade-out starts at the strength that was reached.
  outTargets_.push_back({found->player, std::max(maxTimeOut - found->elapsedTime, 0.0f)});
  targets_.erase(found);
}

void UpwardsAirflowObject::OnFrame() {
  for (Target& target : targets_) UpdateTarget(target, false);
  for (Target& target : outTargets_) UpdateTarget(target, true);
  std::erase_if(outTargets_, [this](const Target& target) {
    if (target.elapsedTime < maxTimeOut) return false;
    // Whoever came back during the fade-out is in both lists and still needs the tag.
    const bool isBackInside = std::ranges::count(targets_, target.player, &Target::player) > 0;
    if (target.player && !isBackInside) target.player->RemoveTag<player::InAirFlowTag>();
    return true;
  });
}

void UpwardsAirflowObject::UpdateTarget(Target& target, bool fadingOut) const {
  target.elapsedTime += Time::Delta();
  // The time is counted first, so that entries of destroyed players run out too.
  if (!target.player) return;
  const float progress = maxTimeOut > 0 ? target.elapsedTime / maxTimeOut : 1;
  const float strength = fadingOut ? 1 - progress : Clamp01(progress);
  SceneObject& body = target.player->GetTransform();
  // The clamp is on the horizontal distance left, so the pull does not overshoot the axis.
  const Vector3 pull = ClampLength((Object().Position() - body.Position()).WithY(0), Time::Delta() * pullPower);
  body.Translate(pull.WithY(levitationSpeed * Time::Delta()) * strength, Space::World);
}

}  // namespace orvessa::world
