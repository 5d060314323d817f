/*
 * Settles what a hit costs the obstacle that deals it. One class drains its own meter with each
 * hit and goes once that is empty, while the other is spent by a single contact. Both leave the
 * damage itself to the base OnHit.
 */
#include "world/objects/obstacles/damage_dealing_obstacle.h"

#include "platform/scene/scene_object.h"
#include "world/objects/effects.h"

namespace orvessa::world {

using player::PlayerEventsTrackingSystem;

void DamageDealingObstacle::OnHit(player::CanTakeDamage& receiver) {
  if (!canDealDamage) return;
  DamageDealer::OnHit(receiver);
  // With a self damage of 1 and 2 left in the meter, the first hit leaves 1 and the second
  // destroys the object.
  health.DrainAmount(onHitSelfDamage, true);
  SpawnEffect(hitEffect, Object().Position());
  if (health.IsDrained()) DestroySelf();
}

float DamageDealingObstacle::ApplyDamage(float amount, player::DamageType) {
  health.DrainAmount(amount, true);
  return amount;
}

void DamageDealingObstacle::PublishHitEvent() {
  PublishObstacleEvent();
  if (type == DamageDealerType::ClimbBomb) PlayerEventsTrackingSystem::AddEvent<player::PlayerHitByClimbBombEvent>();
  if (type == DamageDealerType::Asteroid) PlayerEventsTrackingSystem::AddEvent<player::PlayerHitAsteroidEvent>();
}

void BlockerAsteroidComponent::OnHit(player::CanTakeDamage& receiver) {
  // The flag is cleared before any damage is dealt, so a second contact stops here.
  if (!std::exchange(canDamage, false)) return;
  DamageDealer::OnHit(receiver);
  (visuals ? *visuals : Object()).SetActive(false);
  if (const auto effect = SpawnEffectUnder(hitEffect, Object())) effect->SetLocalScale(effectSize);
}

void BlockerAsteroidComponent::PublishHitEvent() {
  DamageDealer::PublishHitEvent();
  PublishObstacleEvent();
}

}  // namespace orvessa::world
