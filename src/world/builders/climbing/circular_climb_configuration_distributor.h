#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace orvessa::world {

/// Named groups of things to place round a tower. Angles are degrees about its axis.
struct CircularClimbingConfiguration {
  struct ElementEntry {
    Template prefab;
    float verticalOffset = 0, angle = 0;
    float scale = 1;
    Vector3 size = Vector3::One();  ///< Further scales each axis.
  };
  struct Configuration {
    std::string name;
    std::vector<ElementEntry> entries;
    float angle = 0;

    float GetFinalAngle(const ElementEntry& entry) const { return entry.angle + angle; }
  };

  std::vector<Configuration> configurations;

  /// Throws for an index outside the list.
  const Configuration& GetConfiguration(int index) const;
  /// Null when there is none.
  const Configuration* GetConfigurationByName(std::string_view name) const;
};

/// Places such groups on a circle round its object, each thing facing outward.
class CircularClimbConfigurationDistributor : public Component {
 public:
  struct Entry {
    int configurationIndex = 0;
    float addedAngle = 0, verticalOffset = 0;
  };
  struct EntryGroup {
    std::string name;
    std::vector<Entry> entries;
  };

  std::shared_ptr<const CircularClimbingConfiguration> climbingAsset;
  std::vector<EntryGroup> groups;
  std::vector<Ref<SceneObject>> spawnedObjects;
  float radius = 5.5f;

  /// Places everything anew; a level's template calls this.
  void UpdateConfiguration();
  void Clear();
};

}  // namespace orvessa::world
