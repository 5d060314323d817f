#pragma once

#include <string>
#include <vector>

#include "platform/scene/templates.h"
#include "requirements/requirement.h"

namespace orvessa {
class ParticleSystem;
}

namespace orvessa::world {
class CollectableItem;
}

namespace orvessa::requirements {

class ObjectIndicatorTarget;

/// An oxygen tank that falls burning from orbit onto a landing point, strikes the ground, and waits to be collected.
class DropFromOrbitItem : public Component {
 public:
  enum class DropObjectType { Oxygen };

  Ref<SceneObject> item;  ///< Holds the collectable.
  Ref<SceneObject> groundHitVisuals;
  std::vector<Ref<SceneObject>> toggleOffOnHit, toggleOffOnCollection;
  std::vector<Ref<ParticleSystem>> burnVisuals, stopOnCollection;
  Vector3 landTargetPosition;
  Ref<ObjectIndicatorTarget> marker;  ///< Optional.
  DropObjectType dropObjectType = DropObjectType::Oxygen;
  float dropSpeed = 10;  ///< Metres a second.
  bool hasReachedPosition = false, wasCollected = false;
  Ref<world::CollectableItem> collectableItem;

  void ShowHitVisuals() const;
  void StopBurnVisuals() const;
  /// Upright, facing as it faced.
  void SetRotation() const;
  void StopAfterCollection() const;
  void StartBurnVisuals() const;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
};

/// Drops an item from orbit after a delay, with the players' oxygen held meanwhile. Met once it has dropped.
class DropObjectFromOrbit : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Collectables;

  Template prefab;
  Ref<SceneObject> spawnContainer, landTarget;
  Vector3 offset;  ///< Where it appears, under the container.
  std::string objectId;
  float delay = 0;
  float pauseOxygenTime = 8;  ///< Oxygen flows again after this, or at the end.

  float elapsedTime = 0;
  bool didDrop = false;

  void OnStart() override { PauseOxygen(true); }
  void OnUpdate() override;
  bool IsMet() override { return didDrop; }
  void OnEnd() override { PauseOxygen(false); }

 private:
  static void PauseOxygen(bool paused);
  void Spawn();
};

}  // namespace orvessa::requirements
