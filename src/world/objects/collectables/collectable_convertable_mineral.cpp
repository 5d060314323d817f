/*
 * Keeps a mineral's kind, visuals and score in step as it is converted, and chooses the effects
 * and events of its collection by whether it is marked bad. OnCreate applies the configured mark
 * and kind through the same methods that later conversions use.
 */
#include "world/objects/collectables/collectable_convertable_mineral.h"

#include "player/core/player_events.h"
#include "util/list_extensions.h"
#include "world/objects/effects.h"

namespace orvessa::world {

void CollectableConvertableMineral::OnCreate() {
  MarkBad(isMarkedBad);
  ConvertType(type);
}

void CollectableConvertableMineral::MarkBad(bool isBad) {
  isMarkedBad = isBad;
  score = isBad ? badScore : goodScore;
}

void CollectableConvertableMineral::ConvertType(CollectableType newType) {
  type = newType;
  ShowVisualsOf(typeVisualsList, type);
}

// The excluded kind is the argument, not the current one: with A, B and C listed and B passed, the
// result is A or C, even if the mineral is A already.
void CollectableConvertableMineral::ConvertToAnyOtherType(CollectableType newType) {
  std::vector<TypeVisuals> others = typeVisualsList;
  std::erase_if(others, [newType](const TypeVisuals& entry) { return entry.type == newType; });
  if (!others.empty()) ConvertType(util::ListExtensions::PickRandom(others).type);
}

void CollectableConvertableMineral::ConvertToRandomType() {
  ConvertType(util::ListExtensions::PickRandom(typeVisualsList).type);
}

void CollectableConvertableMineral::OnCollect(input::CanCollect& target) {
  if (collected) return;
  CollectableItem::OnCollect(target);
  // The collector may have refused, and then the mineral stays visible and can be offered again.
  if (!collected) return;
  if (visuals) visuals->SetActive(false);
  if (isMarkedBad) player::PlayerEventsTrackingSystem::AddEvent<player::CollectedBadItemEvent>();
}

void CollectableConvertableMineral::SpawnEffects() {
  if (!isMarkedBad) return CollectableItem::SpawnEffects();
  for (const Template& effect : badCollectionEffects) SpawnEffect(effect, Object().Position(), effectsScale);
}

}  // namespace orvessa::world
