#pragma once

#include "world/objects/collectables/collectable_item.h"

namespace orvessa::world {

/// A mineral, which may fly into its collector before it counts.
class CollectableMineral : public CollectableItem {
 public:
  Ref<SceneObject> visuals;  ///< Hidden by a collection without flight.
  bool shouldFollowCollector = false;
  float followSpeed = 100;           ///< The least speed of the flight, in metres a second.
  Vector3 targetOffset{0, 1.5f, 0};  ///< In the collector's space.
  Vector3 targetCollectionScale = Vector3::One();

  void OnCollect(input::CanCollect& target) override;
  bool DestroyOnCollect() const override { return false; }

 private:
  void OnFrame() override;

  Ref<input::CanCollect> targetCollector_;  ///< During the flight.
  Vector3 targetCollectorOldPos_;
  float followPower_ = 0, scalePower_ = 0;
};

}  // namespace orvessa::world
