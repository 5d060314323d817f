/*
 * Harms, sinks, rescues or fails a player who touches a trigger volume. The base class finds the
 * controller on the collider's object and hands its transform to the subclass hook; lava and water
 * list the victim there, and their OnFrame works through the list. Tags on the player carry state
 * from frame to frame: a lava push lasts only as long as its tag. CarryOutOfWater stands apart,
 * with its own trigger handling and a timer for each swimmer.
 */
#include "world/objects/hazards/negative_effect_volumes.h"

#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "player/core/capabilities.h"
#include "player/core/player_events.h"
#include "util/scene/lifespan.h"
#include "world/objects/effects.h"

namespace orvessa::world {

using player::HitByLavePlayerTag;
using player::IPlayerController;

void NegativeEffectVolume::OnTriggerEnter(Collider& other) {
  if (const auto victim = other.Object().Find<IPlayerController>()) ApplyNegativeEffectOnObject(victim->GetTransform());
}

void NegativeEffectVolume::OnTriggerExit(Collider& other) {
  if (const auto victim = other.Object().Find<IPlayerController>())
    RemoveNegativeEffectOnObject(victim->GetTransform());
}

void LavaVolumeEffect::ApplyNegativeEffectOnObject(SceneObject& object) {
  if (!isEnabled) return;
  const auto victim = object.Find<IPlayerController>();
  const bool isListed = std::ranges::count(affectedPlayers_, victim) > 0;
  // Both checks come before AddTag, after which the tag would be found on everyone. A victim
  // tagged by another lava volume is not listed here too, and one whose tag has just run out may
  // still be listed; a second entry would push it twice a frame.
  if (!victim->HasTag<HitByLavePlayerTag>() && !isListed) affectedPlayers_.push_back(victim);
  victim->AddTag(HitByLavePlayerTag{.effectTime = effectTime});
  SpawnEffectUnder(hitEffect, object);
  player::PlayerEventsTrackingSystem::AddEvent<player::PlayerHitByLavaEvent>();

  const auto body = victim.As<player::CanTakeDamage>();
  if (!body) return;
  body->ApplyDamage(hitDamage, player::DamageType::Normal);
  if (body->HasMoreHealth()) return;
  victim->AddTag<player::FellIntoTheLava>();
  // Without the hit tag Push leaves the victim alone, and the next OnFrame drops it from the list.
  victim->RemoveTag<HitByLavePlayerTag>();
  SpawnEffectUnder(drownEffect, object);
}

void LavaVolumeEffect::OnFrame() {
  std::erase_if(affectedPlayers_,
                [](const Ref<IPlayerController>& victim) { return !victim || !victim->HasTag<HitByLavePlayerTag>(); });
  for (const auto& victim : affectedPlayers_) Push(*victim);
}

void LavaVolumeEffect::Push(IPlayerController& victim) const {
  auto* hit = victim.GetTag<HitByLavePlayerTag>();
  if (!hit || victim.HasTag<player::FellIntoTheLava>()) return;
  hit->effectTime -= Time::Delta();
  if (hit->effectTime <= 0) return victim.RemoveTag<HitByLavePlayerTag>();
  // The speed falls with the square of the time left: with 1.5 of 3 seconds to go it is 0.25 x 12
  // = 3 metres a second.
  const float left = hit->effectTime / effectTime;
  const float rise = left * left * Time::Delta() * upPower;
  SceneObject& body = victim.GetTransform();
  // The ray is as long as this frame's rise, so a ceiling within reach cancels the step; triggers
  // do not count as ceilings.
  if (!Physics::Raycast(body.Position() + body.Up() * 1.5f, Vector3::Up(), rise, Triggers::Ignore)) {
    body.Translate(Vector3::Up() * rise, Space::World);
  }
}

void WaterVolumeEffect::ApplyNegativeEffectOnObject(SceneObject& object) {
  if (!isEnabled) return;
  // Only the height of this point is used later. It is kept in the volume's space and converted
  // back each frame, so the depth follows a volume that moves.
  inWaterObjects_.push_back({object, Object().InverseTransformPoint(object.Position()).WithY(targetDepth)});
  if (const auto splash = SpawnEffect(hitWaterEffect, object.Position())) splash->GetOrAdd<util::Lifespan>().time = 5;
  player::PlayerEventsTrackingSystem::AddEvent<player::PlayerFellIntoWaterEvent>();
  const auto victim = object.Find<IPlayerController>();
  victim->AddTag<player::FellIntoTheWater>();
  if (const auto body = victim.As<player::CanTakeDamage>()) body->ApplyDamage(hitDamage, player::DamageType::Normal);
}

// Does not ask for `isEnabled`, so whoever went in while the water was enabled still loses the tag
// if it is disabled meanwhile.
void WaterVolumeEffect::RemoveNegativeEffectOnObject(SceneObject& object) {
  // Water that did nothing on the way in does nothing on the way out.
  if (!std::erase_if(inWaterObjects_, [&](const InWaterTarget& entry) { return entry.transform.Get() == &object; }))
    return;
  auto& victim = object.Get<IPlayerController>();
  victim.RemoveTag<player::FellIntoTheWater>();
  victim.AddTag(player::StopForwardMovementForTime{.time = 2});
}

void WaterVolumeEffect::OnFrame() {
  for (const auto& [body, enterPosition] : inWaterObjects_) {
    if (!body) continue;
    const Vector3 position = body->Position();
    body->SetPosition(
        position.WithY(MoveTowards(position.y, Object().TransformPoint(enterPosition).y, Time::Delta() * pullPower)));
  }
}

void CarryOutOfWater::OnTriggerEnter(Collider& other) {
  const auto player = other.Object().FindInParents<IPlayerController>();
  if (!player) return;
  SceneObject& body = player->GetTransform();
  // A player with several colliders enters several times; the first entry keeps its timer.
  if (std::ranges::none_of(swimmers_, [&](const Swimmer& swimmer) { return swimmer.body.Get() == &body; })) {
    swimmers_.push_back({body});
  }
}

void CarryOutOfWater::OnFrame() {
  std::erase_if(swimmers_, [](const Swimmer& swimmer) { return !swimmer.body; });
  for (Swimmer& swimmer : swimmers_) swimmer.time += Time::Delta();
  // The predicate also moves the swimmer, then drops the entry. It relies on the purge above, as
  // it dereferences the body.
  std::erase_if(swimmers_, [this](const Swimmer& swimmer) {
    if (swimmer.time < delay) return false;
    const Vector3 at = swimmer.body->Position();
    const SceneObject* best = nullptr;
    for (const Ref<SceneObject>& landing : landings) {
      if (!landing) continue;
      const float x = landing->Position().x;
      // Picks the largest x that is not ahead: with landings at 5, 10 and 15, a swimmer at 12 goes
      // to 10.
      if (x <= at.x && (!best || x > best->Position().x)) best = landing.Get();
    }
    // With nothing behind the swimmer, the first landing serves.
    if (!best && !landings.empty() && landings.front()) best = landings.front().Get();
    if (best) swimmer.body->SetPosition(best->Position() + Vector3{0, 0.3f, 0});
    return true;
  });
}

void RestartLevelVolumeEffect::ApplyNegativeEffectOnObject(SceneObject& object) {
  using player::RestartLevelTag;
  if (isEnabled)
    object.Get<IPlayerController>().AddTag(RestartLevelTag{.reason = RestartLevelTag::Reason::FellIntoLava});
}

}  // namespace orvessa::world
