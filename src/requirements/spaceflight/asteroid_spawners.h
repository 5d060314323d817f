#pragma once

#include <vector>

#include "app/performance/performance_profile.h"
#include "platform/scene/templates.h"
#include "requirements/requirement.h"

namespace orvessa {
class Collider;
}

namespace orvessa::requirements {

/// Lines a path with asteroids, each with a mineral at its side.
class SpawnConstantAsteroidsRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::SpaceFlight;

  Ref<SceneObject> startPosition, destination;  ///< The start's right is the side.
  float buffer = 200;                           ///< Left free at each end.
  Template asteroidPrefab, collectablePrefab;
  Ref<SceneObject> container;
  float spawnRadius = 20;  ///< The farthest an asteroid strays to the side.
  float spawnAmount = 30;  ///< Pairs; a fraction rounds up.
  float collectableDistance = 20;
  float minScale = 0.5f, maxScale = 2;

  void OnStart() override;
};

/// Puts an asteroid and a mineral ahead of a moving target every so often, growing from nothing.
class SpawnRandomAsteroidsRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::SpaceFlight;

  struct ObjectData {
    Ref<SceneObject> transform;
    Vector3 targetScale;
  };

  Ref<SceneObject> target;
  Template asteroidPrefab, collectablePrefab;
  Ref<SceneObject> container;
  float spawnRadius = 20;
  float minScale = 0.5f, maxScale = 2;
  float spawnDistance = 100;
  float spawnInterval = 10;

  float elapsedTime = 100;  ///< So that the first update spawns.
  std::vector<ObjectData> objects;

  void OnUpdate() override;

 private:
  void SpawnMain();
  void ScaleAsteroids();
};

/// Scatters scenery in a sphere, as much of it as the device's profile affords, clear of some volumes.
class GenerateRandomElementsInRange : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::GameObject;

  struct ObjectInfo {
    Template prefab;
    Vector2 scaleRange{1, 1};
    Vector3 minRotation, maxRotation;  ///< Degrees.
    bool uniformRange = true;
  };
  struct ObjectsByProfile {
    app::PerformanceProfile level = app::PerformanceProfile::Snail;
    int amount = 0;
  };

  std::vector<ObjectInfo> prefabs;
  float radius = 0;
  Ref<SceneObject> originContainer;
  std::vector<ObjectsByProfile> amount;
  std::vector<Ref<Collider>> exclude;

  void OnStart() override;
  /// The entry for the profile: the strongest it reaches, or else the weakest.
  int AmountFor(app::PerformanceProfile profile) const;
};

/// Enlarges the level's items by the therapist's mineral size, or by a fixed factor.
class IncreaseItemsSizeRequirement : public MissionModifier {
 public:
  static constexpr Category kCategory = Category::Collectables;

  enum class MineralSizeType { None, Default, Medium, Large };

  float scale = 1.3f;
  bool useUserPrefConfiguration = true;

  /// 2, 2, 2.5 or 3.
  static float GetScale(MineralSizeType type);

  void OnStart() override;
};

}  // namespace orvessa::requirements
