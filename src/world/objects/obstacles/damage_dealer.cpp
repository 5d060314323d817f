/*
 * Passes a dealer's damage to whatever can take it on entering the trigger, then publishes the hit
 * through the subclass and takes points.
 */
#include "world/objects/obstacles/damage_dealer.h"

#include "platform/scene/scene_object.h"

namespace orvessa::world {

void DamageDealerBase::OnTriggerEnter(Collider& other) {
  if (const auto receiver = other.Object().Find<player::CanTakeDamage>()) OnHit(*receiver);
}

void DamageDealerBase::OnHit(player::CanTakeDamage& receiver) {
  receiver.ApplyDamage(GetDamageAmount(), GetDamageType());
  PublishHitEvent();
  // Scoring is optional for a receiver, so one without a score is only damaged.
  if (auto* scorer = dynamic_cast<player::HasScore*>(&receiver)) scorer->ReducePoints(scoreReduction);
}

void DamageDealerBase::PublishObstacleEvent() const {
  player::PlayerEventsTrackingSystem::AddEvent(
      player::PlayerHitByObstacleEvent{.type = type, .scoreToReduce = scoreReduction, .position = Object().Position()});
}

}  // namespace orvessa::world
