#pragma once

#include "input/character/capabilities.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa::input {

/// An item on a trigger volume that a collector takes by touching it.
class CapsuleCollectable : public Component, public Collectable {
 public:
  CollectableType type = CollectableType::Shape;
  int amount = 1;
  int score = 1;
  Template collectEffect;  ///< Optional; spawned where the item was.

  CollectableType GetCollectableType() const override { return type; }
  int GetAmount() const override { return amount; }
  int GetScore() const override { return score; }
  SceneObject& GetTransform() const override { return Object(); }

 private:
  void OnTriggerEnter(Collider& other) override;

  bool collected_ = false;  ///< The item lives on until the frame ends, and more colliders may enter meanwhile.
};

}  // namespace orvessa::input
