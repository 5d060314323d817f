/*
 * Runs a pick-up from touch to announcement. The trigger finds a collector and asks whether it can
 * take the item, OnCollect offers it, and an accepted offer goes on to CompleteCollection. The two
 * subclasses here call that base step and then read the collected flag to learn whether the offer
 * was accepted.
 */
#include "world/objects/collectables/collectable_item.h"

#include "platform/physics/collider.h"
#include "player/core/player_events.h"
#include "world/objects/effects.h"

namespace orvessa::world {

using player::PlayerEventsTrackingSystem;

void CollectableItem::OnTriggerEnter(Collider& other) {
  if (collected) return;
  const auto collector = other.Object().Find<input::CanCollect>();
  if (collector && collector->CanCollectItem(*this)) OnCollect(*collector);
}

// Does not test the collected flag itself, so callers other than the trigger have to.
void CollectableItem::OnCollect(input::CanCollect& target) {
  if (target.Collect(*this)) CompleteCollection();
}

void CollectableItem::CompleteCollection() {
  SpawnEffects();
  collected = true;
  PlayerEventsTrackingSystem::AddEvent(
      player::PlayerCollectedItemEvent{.collectableType = type, .score = score, .position = Object().Position()});
  // Comes last, since the effects and the event read the object's position.
  if (DestroyOnCollect()) Object().Destroy();
}

void CollectableItem::SpawnEffects() {
  SpawnEffect(collectEffect, Object().Position(), effectsScale);
  for (const Template& effect : collectionEffects) SpawnEffect(effect, Object().Position(), effectsScale);
}

void CollectableSpaceGlow::OnCollect(input::CanCollect& target) {
  CollectableItem::OnCollect(target);
  if (collected) PlayerEventsTrackingSystem::AddEvent<player::PlayerCollectedStarEvent>();
}

void LockableCollectableItem::OnCollect(input::CanCollect& target) {
  // While the item is locked, the collector's Collect is not called.
  if (isLocked) return OnTryCollectLocked();
  CollectableItem::OnCollect(target);
  if (collected) OnCollectionSuccess();
}

bool CollectablesExtension::HasCollectableIcon(CollectableType type) {
  using enum CollectableType;
  // Compares enumerators by value, so a kind declared between the two ends counts as well.
  const auto within = [type](CollectableType first, CollectableType last) { return first <= type && type <= last; };
  return within(Mineral1, Mineral3) || within(SpaceMineralVariant1, SpaceMineralVariant9) ||
         type == SpaceMineralVariant10 || within(GoldStar1, GoldStar3) ||
         within(SpaceMineralVariantNumber1, SpaceMineralVariantNumber9);
}

}  // namespace orvessa::world
