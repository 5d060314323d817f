#pragma once

#include <optional>
#include <vector>

#include "platform/core/ordered_map.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "util/countdown_controller.h"
#include "world/capabilities.h"

namespace orvessa::world {

/// Spawns one row of items every interval while the level runs, and moves them along its own -x axis.
class MovingElementsSpawner : public Component {
 public:
  /// A slot of a row. Its item travels between the two distances, as far as the spawner's width allows.
  struct SpawnItem {
    Template item;    ///< May be empty.
    float speed = 0;  ///< Metres a second.
    float minDistance = 0, maxDistance = 100;
    bool cycle = false;  ///< Back and forth for ever.
    bool startAtEnd = false;
  };
  struct ItemRow {
    std::vector<SpawnItem> items;
  };
  /// Its rows are spread evenly from `startHeight` to `height`.
  struct SpawnBatch {
    std::vector<ItemRow> rows;
    int currentIndex = 0;  ///< The next row.
  };
  /// Replaces the slots' items at the first frame.
  struct RandomLevelParameters {
    struct Element {
      Template element;
      int weight = 0, minAmount = 0;
    };

    bool isRandom = false;
    std::vector<Element> elements;
    int maxElementsPerRow = 1;
    float speedOverride = -1;  ///< Unless negative.
  };

  float height = 1, width = 1, startHeight = 0.2f;
  float spawnInterval = 2;  ///< Seconds.
  bool cycle = false;       ///< Starts over after the last batch.
  std::vector<SpawnBatch> itemBatches;
  RandomLevelParameters randomParameters;
  bool shouldSpawn = true;
  bool isActive = false;  ///< Whether the items move. Cleared when the batches are used up.
  int currentIndex = 0;   ///< The batch being spawned.

  /// These three count over all slots, spawned or not. They build a sample of each: do not ask every frame.
  int GetTotalScore() const;
  OrderedMap<CollectableType, int> GetCollectablesAmount() const;
  int GetObstaclesAmount() const;

  /// Those that are still being moved, oldest first.
  std::vector<Ref<SceneObject>> GetCollectableItems() const;
  void SetActive(bool active) { isActive = active; }
  bool GetIsActive() const { return isActive; }

 private:
  struct MovingItem {
    Ref<SceneObject> item;
    float speed, nearX, farX;
    bool cycle;
    Vector3 targetPosition;
  };

  void OnFirstFrame() override;
  void OnFrame() override;
  void FillRandomly();
  void SpawnStep();
  void SpawnRow(const SpawnBatch& batch, int row);
  void MoveItems();
  void InspectSlots(const std::function<void(SceneObject& sample)>& inspect) const;

  std::optional<util::CountdownController> intervalController_;
  std::vector<MovingItem> spawnedItems_;
};

}  // namespace orvessa::world
