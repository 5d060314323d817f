#pragma once

#include <vector>

#include "input/character/capabilities.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "world/capabilities.h"

namespace orvessa::world {

/// A pick-up: a trigger volume that offers itself to whatever collector enters it.
class CollectableItem : public Component, public input::Collectable {
 public:
  using CollectableType = input::CollectableType;

  CollectableType type = CollectableType::Shape;
  int amount = 1;
  int score = 1;
  Template collectEffect;
  std::vector<Template> collectionEffects;
  float effectsScale = 1;
  bool collected = false;

  CollectableType GetCollectableType() const override { return type; }
  int GetAmount() const override { return amount; }
  int GetScore() const override { return score; }
  SceneObject& GetTransform() const override { return Object(); }

  bool IsCollected() const { return collected; }
  void Reset() { collected = false; }

  /// Hands the item to the collector, which may refuse it.
  virtual void OnCollect(input::CanCollect& target);
  virtual void SpawnEffects();
  virtual bool DestroyOnCollect() const { return true; }

 protected:
  /// Shows the effects, marks the item and announces it on the event bus.
  void CompleteCollection();

 private:
  void OnTriggerEnter(Collider& other) override;
};

/// A star.
class CollectableSpaceGlow : public CollectableItem {
 public:
  void OnCollect(input::CanCollect& target) override;
};

/// What a collector switch asks for.
class ActivationSwitchItem : public CollectableItem {};

/// Can be collected only while it is unlocked.
class LockableCollectableItem : public CollectableItem {
 public:
  bool isLocked = true;

  void OnCollect(input::CanCollect& target) override;

 protected:
  virtual void OnTryCollectLocked() {}
  virtual void OnCollectionSuccess() {}
};

/// Lets the colliders of its object collect for a collector elsewhere.
class CanCollectDelegate : public Component, public input::CanCollect {
 public:
  Ref<input::CanCollect> canCollectDelegate;

  bool CanCollectItem(input::Collectable& collectable) override {
    return canCollectDelegate->CanCollectItem(collectable);
  }
  bool Collect(input::Collectable& collectable) override { return canCollectDelegate->Collect(collectable); }
  SceneObject& GetTransform() const override { return canCollectDelegate->GetTransform(); }
};

namespace CollectablesExtension {
/// Whether the HUD has a counter for the kind.
bool HasCollectableIcon(CollectableType type);
}  // namespace CollectablesExtension

}  // namespace orvessa::world
