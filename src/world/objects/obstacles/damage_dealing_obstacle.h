#pragma once

#include "platform/scene/templates.h"
#include "player/core/generic_meter_controller.h"
#include "world/objects/obstacles/damage_dealer.h"

namespace orvessa::world {

/// A bomb or an asteroid: wears itself down with each hit that it deals.
class DamageDealingObstacle : public DamageDealer<player::PlayerHitByObstacleEvent>, public player::CanTakeDamage {
 public:
  player::GenericMeterController health;
  Template hitEffect;
  float onHitSelfDamage = 1;
  bool canDealDamage = true;

  void OnHit(player::CanTakeDamage& receiver) override;

  float ApplyDamage(float amount, player::DamageType) override;
  void SetDamageResistance(player::Resistance) override {}
  bool CanApplyDamage(player::DamageType) const override { return true; }
  void BlockAllDamage(bool) override {}
  bool HasMoreHealth() const override { return !health.IsDrained(); }

 protected:
  void PublishHitEvent() override;
  virtual void DestroySelf() { Object().Destroy(); }
};

/// An asteroid that bursts on its first hit.
class BlockerAsteroidComponent : public DamageDealer<player::PlayerHitAsteroidEvent> {
 public:
  Ref<SceneObject> visuals;  ///< What vanishes; the whole object when empty.
  Template hitEffect;
  float effectSize = 3;
  bool canDamage = true;

  void OnHit(player::CanTakeDamage& receiver) override;

 private:
  void PublishHitEvent() override;
};

}  // namespace orvessa::world
