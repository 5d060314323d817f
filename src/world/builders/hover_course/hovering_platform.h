#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "player/core/capabilities.h"

namespace orvessa::world {

class CourseCheckpoint;

/// Named sets of objects that can stand on a course piece.
struct HoveringPlatformConfiguration {
  struct ElementEntry {
    Template prefab;
    Vector3 localPosition;
    Vector3 localRotation;  ///< Euler degrees.
    float scale = 1;

    Vector3 GetLocalPosition(Vector3 offset) const { return offset + localPosition; }
  };
  struct PlatformConfiguration {
    std::string name;
    std::vector<ElementEntry> entries;
    Vector3 offset;

    Vector3 GetPositionFor(const ElementEntry& entry) const { return entry.GetLocalPosition(offset); }
    /// Places every entry under the parent.
    std::vector<Ref<SceneObject>> SpawnUnder(SceneObject& parent) const;
  };

  static constexpr std::string_view StartLineConfigurationName = "Start Line";

  std::vector<PlatformConfiguration> configurations;
  Vector3 globalOffset;

  /// With `globalOffset` as its offset; null for an index outside the list.
  const PlatformConfiguration* GetConfiguration(int index);
  bool IsStartingLineConfiguration(int index);
};

/// One piece of a hover course.
class HoveringPlatform : public Component {
 public:
  std::shared_ptr<HoveringPlatformConfiguration> configurationAsset;
  Ref<SceneObject> exitTransform;  ///< Where the next piece attaches, and which way it faces.
  Vector3 respawnPoint;            ///< This and the directions are in the piece's space.
  Vector3 respawnDirection = Vector3::Forward();
  std::vector<Ref<CourseCheckpoint>> checkpoints;
  bool shouldRespawnOnFall = false;
  bool clearRespawnFlagOnCarry = false;  ///< Stops respawning once all the piece's items were picked up.
  int selectedConfiguration = 0;
  std::vector<Ref<SceneObject>> spawnedObjects;
  std::vector<Vector3> validDirections{Vector3::Forward()};
  float heightChange = 0;
  bool chanceHeightAfterPlacement = false;  ///< The height changes after this piece, not before it.

  bool IsValidDirection(Vector3 worldDirection) const;
  /// Replaces the spawned objects by those of the selected configuration.
  void UpdateConfiguration();

 private:
  void OnCreate() override;
  void OnFrame() override;

  std::vector<Ref<player::Carriable>> carriables_;
};

/// Leads from a collider to its course piece. Removes itself where there is none.
class HoveringPlatformComponent : public Component {
 public:
  Ref<HoveringPlatform> platform;

  explicit HoveringPlatformComponent(Ref<HoveringPlatform> platform = {}) : platform(platform) {}

 private:
  void OnCreate() override;
};

/// Places one of several sets of objects, drawn anew for each play.
class HoverPlatformRandomConfigurationSpawner : public Component {
 public:
  std::shared_ptr<HoveringPlatformConfiguration> configurationAsset;
  std::vector<int> options;  ///< Indices into it.

 private:
  void OnCreate() override;
};

}  // namespace orvessa::world
