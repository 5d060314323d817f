#pragma once

#include "world/objects/collectables/collectable_item.h"

namespace orvessa::world {

/// Refills its collector's oxygen at once, and sends an effect after it.
class CollectableOxygenTank : public CollectableItem, public RefillsOxygen {
 public:
  Ref<SceneObject> visuals;
  Template followEffectPrefab;
  float followEffectSpeed = 3;
  Vector3 targetOffset{0, 1.5f, 0};  ///< Where the effect docks, in the collector's space.

  void OnCollect(input::CanCollect& target) override;
  bool DestroyOnCollect() const override { return false; }

 private:
  void OnFrame() override;
  void DismissFollowEffect();

  Ref<SceneObject> targetTransform_, followEffect_;
  float followPower_ = 0;
};

}  // namespace orvessa::world
