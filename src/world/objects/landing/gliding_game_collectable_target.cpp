/*
 * Runs one island of the gliding game, from its look to its collection. OnCollect only files the
 * visitor as shaker or wanderer, by the lock at that moment; OnFrame then acts on it. A shaker is
 * drawn to the landing point if it can auto-land, shakes if that is required, and is passed to
 * CollectionRequirementsMet. A wanderer loses points once it could start to shake. Leaving the
 * trigger forgets either one.
 */
#include "world/objects/landing/gliding_game_collectable_target.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "level/audio/play_sound.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "player/core/player_events.h"

namespace orvessa::world {

using player::PlayerEventsTrackingSystem;

void GlidingGameCollectableTarget::OnFirstFrame() {
  const auto shown = std::ranges::find(availableShapes, shape, &ShapeObject::shape);
  const auto paint = std::ranges::find(availableColors, color, &ColorObject::color);
  // Without a match for both shape and colour, nothing is spawned.
  if (shown == availableShapes.end() || paint == availableColors.end()) return;
  SceneObject& visuals = Instantiate(shown->prefab, visualsContainer.Get());
  visuals.SetActive(true);
  for (const auto& renderer : visuals.FindAllInChildren<MeshRenderer>()) renderer->SetMaterial(paint->material);
}

void GlidingGameCollectableTarget::OnCollect(input::CanCollect& target) {
  if (auto* visitor = dynamic_cast<player::CanShake*>(&target)) (isLocked ? wanderer_ : shaker_) = visitor;
  if (isLocked) OnTryCollectLocked();
}

void GlidingGameCollectableTarget::OnTriggerExit(Collider& other) {
  const auto visitor = other.Object().Find<player::CanShake>();
  if (!visitor) return;
  if (visitor == shaker_) {
    if (shaker_->IsShaking()) shaker_->StopShake();
    // Must come before `shaker_` is cleared, since SetAutoLanding finds the pilot through it.
    SetAutoLanding(false);
    shaker_ = nullptr;
  }
  if (visitor == wanderer_) wanderer_ = nullptr;
}

void GlidingGameCollectableTarget::OnCollectionSuccess() {
  if (boxAnimator) boxAnimator->SetBool("Closed", true);
  level::PlaySound(successClip, 0.8f);
}

void GlidingGameCollectableTarget::OnFrame() {
  UpdateRotateTarget();
  if (shaker_) UpdateShaker();
  if (wanderer_) UpdateWanderer();
}

void GlidingGameCollectableTarget::UpdateRotateTarget() {
  // The turn after a landing without a shake lasts as long as the cooldown tag that StartShaking
  // gave; then the target is dropped.
  if (rotateTarget_ && allowRotation && rotateTarget_->HasTag<player::WingsFlapCooldown>()) {
    TurnTowardIsland(rotateTarget_->GetTransform());
  } else {
    rotateTarget_ = nullptr;
  }
}

void GlidingGameCollectableTarget::UpdateShaker() {
  SceneObject& body = shaker_->GetTransform();
  const auto lander = shaker_.As<CanAutoLand>();
  if (autoLand && !shaker_->IsShaking() && lander && lander->AutoLandActive()) {
    SetAutoLanding(true);
    const Vector3 goal = (landingPoint ? *landingPoint : Object()).Position();
    const Vector3 position = MoveTowards(body.Position(), goal, Time::Delta() * autoLandSpeed);
    // False from StartShaking means that the island was collected and `shaker_` is now empty, so
    // the code below must not run.
    if (Distance(position, goal) < 0.1f && !StartShaking()) return;
    body.SetPosition(position);
  }
  if (shaker_->IsShaking()) {
    if (allowRotation) TurnTowardIsland(body);
  } else if (shaker_->CanStartShaking() && !StartShaking()) {
    return;
  }
  if (shaker_->DidFinishShaking()) {
    shaker_->StopShake();
    CollectForShaker();
  }
}

bool GlidingGameCollectableTarget::StartShaking() {
  SetAutoLanding(false);
  PlayerEventsTrackingSystem::AddEvent<player::CorrectLandingSpotEvent>();
  if (IsShakeRequired()) {
    shaker_->StartShake();
    return true;
  }
  // Taken before CollectForShaker empties `shaker_`; it lets the player go on turning after the
  // collection.
  rotateTarget_ = shaker_.As<player::IPlayerController>();
  if (rotateTarget_) rotateTarget_->AddTag(player::WingsFlapCooldown{.time = 2});
  CollectForShaker();
  return false;
}

bool GlidingGameCollectableTarget::IsShakeRequired() const {
  // `forceNoShake` beats `forceShake`, which in turn beats `allowShake` and the configuration.
  if (forceNoShake) return false;
  return forceShake || (allowShake && catalog::ExperienceConfigurationController::ShouldShakeOnIslandSequence());
}

void GlidingGameCollectableTarget::CollectForShaker() {
  // The visitor is forgotten before it is collected for, so one landing counts once; a visitor
  // that cannot collect is forgotten as well.
  if (const auto collector = std::exchange(shaker_, nullptr).As<input::CanCollect>())
    CollectionRequirementsMet(*collector);
}

void GlidingGameCollectableTarget::SetAutoLanding(bool isLanding) const {
  const auto pilot = shaker_.As<player::IPlayerController>();
  // UpdateShaker asks for this every frame of the approach; stopping when nothing changes keeps
  // the start event to one for each approach.
  if (!pilot || pilot->HasTag<player::IsAutoLanding>() == isLanding) return;
  if (!isLanding) return pilot->RemoveTag<player::IsAutoLanding>();
  pilot->AddTag<player::IsAutoLanding>();
  PlayerEventsTrackingSystem::AddEvent<player::AutoLandingStart>();
}

void GlidingGameCollectableTarget::UpdateWanderer() {
  // Flying through a locked island costs nothing until the visitor is able to start shaking.
  if (!wanderer_->CanStartShaking()) return;
  if (const auto scorer = wanderer_.As<player::HasScore>()) scorer->ReducePoints(wrongTargetScoreReduction);
  // The event carries the penalty as a negative number, -50 by default, while ReducePoints takes
  // it as a positive one.
  PlayerEventsTrackingSystem::AddEvent(
      player::WrongLandingSpotEvent{.scoreReduction = -wrongTargetScoreReduction,
                                    .position = wanderer_->GetTransform().Position() + Vector3{0, 2, 0}});
  level::PlaySound(failClip, 0.5f);
  // Forgetting the visitor keeps the penalty from being taken again every frame.
  wanderer_ = nullptr;
}

void GlidingGameCollectableTarget::TurnTowardIsland(SceneObject& body) const {
  const Vector3 direction = (Object().Position() - body.Position()).WithY(0).Normalized();
  // Straight above the centre there is no direction to face. Each frame covers a share of the
  // remaining angle, 6% at 0.02 s, so the turn slows as it nears its end.
  if (direction != Vector3::Zero())
    body.SetRotation(Slerp(body.Rotation(), Quaternion::LookRotation(direction), Time::Delta() * 3));
}

}  // namespace orvessa::world
