#pragma once

#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "player/core/capabilities.h"
#include "player/core/player_events.h"
#include "world/scene/damage_dealer_type.h"

namespace orvessa::world {

/// What all damage dealers share, whatever event they publish. Look for this class in a scene.
class DamageDealerBase : public Component, public player::CanDamage {
 public:
  DamageDealerType type = DamageDealerType::ClimbBomb;
  float damage = 0;
  player::DamageType damageType = player::DamageType::Normal;
  int scoreReduction = 0;  ///< Taken even when the damage is blocked.

  float GetDamageAmount() const override { return damage; }
  player::DamageType GetDamageType() const override { return damageType; }
  virtual void OnHit(player::CanTakeDamage& receiver);

 protected:
  void OnTriggerEnter(Collider& other) override;
  virtual void PublishHitEvent() = 0;
  /// With this dealer's kind, penalty and place.
  void PublishObstacleEvent() const;
};

/// Hurts whatever enters its trigger volume, each time anew, and publishes a `T`.
template <class T>
class DamageDealer : public DamageDealerBase {
 protected:
  void PublishHitEvent() override { player::PlayerEventsTrackingSystem::AddEvent<T>(); }
};

}  // namespace orvessa::world
