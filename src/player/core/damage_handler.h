#pragma once

#include <vector>

#include "player/core/capabilities.h"

namespace orvessa::player {

/// Turns incoming damage into the amount that its owner drains from a health meter.
class DamageHandler : public CanTakeDamage {
 public:
  bool blockAll = false;
  std::vector<Resistance> resistances;

  /// Raises `ShieldMode` while all damage is blocked.
  float ApplyDamage(float damage, DamageType type) override;
  /// Adds to an existing resistance of the same type.
  void SetDamageResistance(Resistance value) override;
  bool CanApplyDamage(DamageType type) const override { return !blockAll && Negation(type) < 1; }
  void BlockAllDamage(bool value) override { blockAll = value; }
  bool HasMoreHealth() const override { return true; }

 private:
  float Negation(DamageType type) const;
};

}  // namespace orvessa::player
