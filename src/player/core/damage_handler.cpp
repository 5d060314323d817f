/*
 * Scales a hit by the resistance held for its damage type, or lets nothing through while
 * everything is blocked. SetDamageResistance merges by type, which is why Negation can stop at the
 * first match.
 */
#include "player/core/damage_handler.h"

#include <algorithm>

#include "player/core/player_events.h"

namespace orvessa::player {

float DamageHandler::ApplyDamage(float damage, DamageType type) {
  if (!blockAll) return damage * (1 - Negation(type));
  PlayerEventsTrackingSystem::AddEvent<ShieldMode>();
  return 0;
}

void DamageHandler::SetDamageResistance(Resistance value) {
  const auto existing = std::ranges::find(resistances, value.type, &Resistance::type);
  if (existing == resistances.end()) {
    resistances.push_back(value);
  } else {
    // Shares add up and are capped: 0.5 followed by 0.7 gives 1.
    existing->negation = Clamp01(existing->negation + value.negation);
  }
}

float DamageHandler::Negation(DamageType type) const {
  const auto found = std::ranges::find(resistances, type, &Resistance::type);
  return found == resistances.end() ? 0 : found->negation;
}

}  // namespace orvessa::player
