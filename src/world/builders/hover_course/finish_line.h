#pragma once

#include "input/character/capabilities.h"
#include "platform/scene/component.h"
#include "world/capabilities.h"

namespace orvessa::world {

/// A finish line that is worth points, once for each player.
class FinishLineComponent : public Component, public input::Collectable {
 public:
  int score = 100;

  CollectableType GetCollectableType() const override { return CollectableType::FinishLine; }
  int GetAmount() const override { return 1; }
  int GetScore() const override { return score; }
  SceneObject& GetTransform() const override { return Object(); }

 private:
  void OnTriggerEnter(Collider& other) override;
};

/// A finish line that reports every crossing, on foot or in a vehicle.
class FinishLineObject : public Component {
 public:
  bool finishLevelOnReach = true;

 private:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace orvessa::world
