/*
 * Spawns rows of items at a fixed interval while the level runs and moves them along local x
 * between a near and a far point. If random filling is on, the first frame redraws the templates
 * in the slots, and spawning then reads those slots batch by batch. `currentIndex` and each
 * batch's own index together mark the next row, and cycling resets them. Each spawned item gets a
 * record with its ends and current target, which the movement step updates and finally drops. The
 * score and amount queries read the slots rather than the spawned items.
 */
#include "world/builders/spawner/moving_elements_spawner.h"

#include "input/character/capabilities.h"
#include "level/session/level_tags.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "util/list_extensions.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"

namespace orvessa::world {

namespace {

using Element = MovingElementsSpawner::RandomLevelParameters::Element;

/// At most `count` templates in random order: each element's minimum, then picks by weight.
std::vector<Template> DrawElements(const std::vector<Element>& elements, int count) {
  std::vector<Template> drawn;
  int totalWeight = 0;
  for (const Element& entry : elements) {
    drawn.insert(drawn.end(), std::max(entry.minAmount, 0), entry.element);
    totalWeight += entry.weight;
  }
  while (totalWeight > 0 && std::ssize(drawn) < count) {
    auto entry = elements.begin();
    // Walks the weights until the pick falls inside one. With weights 2, 0 and 3, a pick of 3
    // becomes 1 after the first, passes the 0 and lands on the third; a weight of 0 is never drawn
    // here.
    for (int pick = Random().Range(0, totalWeight); entry->weight <= pick; ++entry) pick -= entry->weight;
    drawn.push_back(entry->element);
  }
  // Minimums may exceed the slots. Cutting before the shuffle favours earlier elements: minimums
  // of 3 and 3 for 4 slots keep three of the first and one of the second.
  if (std::ssize(drawn) > count) drawn.resize(count);
  util::ListExtensions::Shuffle(drawn);
  return drawn;
}

void AddToLevelTags(SceneObject& item) {
  auto* collectables = level::LevelTags::Container().GetTag<level::LevelCollectablesAmount>();
  if (collectables && item.Find<input::Collectable>()) collectables->items.emplace_back(item);
  auto* obstacles = level::LevelTags::Container().GetTag<level::LevelObstaclesAmount>();
  if (obstacles && item.Find<DamageDealingObstacle>()) obstacles->items.emplace_back(item);
}

}  // namespace

// Reads the templates now in the slots, so before a random spawner's first frame it sees those set
// beforehand, not the drawn ones. Each sample is destroyed right after its call, so `inspect` must
// not keep it.
void MovingElementsSpawner::InspectSlots(const std::function<void(SceneObject&)>& inspect) const {
  for (const SpawnBatch& batch : itemBatches) {
    for (const ItemRow& row : batch.rows) {
      for (const SpawnItem& slot : row.items) {
        if (!slot.item) continue;
        SceneObject& sample = Instantiate(slot.item, {.active = false});
        inspect(sample);
        sample.DestroyNow();
      }
    }
  }
}

int MovingElementsSpawner::GetTotalScore() const {
  int total = 0;
  InspectSlots([&](SceneObject& sample) {
    if (const auto item = sample.Find<input::Collectable>()) total += item->GetScore();
  });
  return total;
}

OrderedMap<CollectableType, int> MovingElementsSpawner::GetCollectablesAmount() const {
  OrderedMap<CollectableType, int> amounts;
  InspectSlots([&](SceneObject& sample) {
    if (const auto item = sample.Find<input::Collectable>()) ++amounts[item->GetCollectableType()];
  });
  return amounts;
}

int MovingElementsSpawner::GetObstaclesAmount() const {
  int count = 0;
  InspectSlots([&](SceneObject& sample) { count += sample.Find<player::CanDamage>() ? 1 : 0; });
  return count;
}

std::vector<Ref<SceneObject>> MovingElementsSpawner::GetCollectableItems() const {
  std::vector<Ref<SceneObject>> items;
  for (const MovingItem& moving : spawnedItems_) {
    if (moving.item && moving.item->Find<input::Collectable>()) items.push_back(moving.item);
  }
  return items;
}

void MovingElementsSpawner::OnFirstFrame() {
  if (randomParameters.isRandom) FillRandomly();
}

void MovingElementsSpawner::FillRandomly() {
  std::vector<ItemRow*> rows;
  int slotCount = 0;
  for (SpawnBatch& batch : itemBatches) {
    for (ItemRow& row : batch.rows) {
      rows.push_back(&row);
      slotCount += static_cast<int>(row.items.size());
      // Slots that are not drawn below must stay empty, so all are emptied first.
      for (SpawnItem& slot : row.items) slot.item = nullptr;
    }
  }
  const std::vector<Template> queue = DrawElements(randomParameters.elements, slotCount);
  auto next = queue.begin();
  for (ItemRow* row : rows) {
    const int draws = std::min(randomParameters.maxElementsPerRow, static_cast<int>(row->items.size()));
    for (int i = 0; i < draws && next != queue.end(); ++i) {
      // A slot can be picked twice, and the later draw then replaces the earlier one, so a row's
      // draws are an upper bound on its items.
      SpawnItem& slot = Random().Pick(row->items);
      slot.item = *next++;
      slot.startAtEnd = Random().Value() < 0.5f;
      // Zero is a real override and makes the items stand still.
      if (randomParameters.speedOverride >= 0) slot.speed = randomParameters.speedOverride;
    }
  }
}

void MovingElementsSpawner::OnFrame() {
  if (!level::LevelTags::LevelIsRunning()) return;
  if (shouldSpawn) {
    // The first running frame only starts the countdown, so the first row appears a full interval
    // later.
    if (!intervalController_) {
      intervalController_.emplace(spawnInterval);
      return;
    }
    intervalController_->TickTime(Time::Delta());
    if (intervalController_->IsFinished()) {
      intervalController_->Restart(spawnInterval);
      SpawnStep();
    }
  }
  if (isActive) MoveItems();
}

void MovingElementsSpawner::SpawnStep() {
  const auto spawnNextRow = [this] {
    // Used-up batches are passed over, and both indices outlive the call. Batches of 2 and 1 rows
    // give three successful steps, and the fourth returns false.
    for (currentIndex = std::max(currentIndex, 0); currentIndex < std::ssize(itemBatches); ++currentIndex) {
      SpawnBatch& batch = itemBatches[currentIndex];
      if (batch.currentIndex >= std::ssize(batch.rows)) continue;
      SpawnRow(batch, batch.currentIndex++);
      return true;
    }
    return false;
  };
  if (spawnNextRow()) return;
  if (!cycle) {
    // Reached an interval after the last row; items still under way stop where they are.
    isActive = false;
    return;
  }
  currentIndex = 0;
  for (SpawnBatch& batch : itemBatches) batch.currentIndex = 0;
  // Tried just once more, so a spawner without any rows ends the step instead of looping.
  spawnNextRow();
}

void MovingElementsSpawner::SpawnRow(const SpawnBatch& batch, int row) {
  // One gap fewer than rows puts the last row exactly at `height`: 5 rows from 0.2 to 1 lie 0.2
  // apart. The lower bound of 1 avoids dividing by zero for a single row, which lies at
  // `startHeight`.
  const float gaps = std::max(static_cast<float>(batch.rows.size()) - 1, 1.0f);
  const float y = startHeight + static_cast<float>(row) * (height - startHeight) / gaps;
  for (const SpawnItem& slot : At(batch.rows, row).items) {
    if (!slot.item) continue;
    // Distances become negative x, with the far one limited by the width: 1 and 100 at a width of
    // 10 give -1 and -10.
    const float nearX = -std::max(slot.minDistance, 0.0f), farX = -std::fmin(slot.maxDistance, width);
    const auto place = [&](SceneObject& item) { item.SetLocalPosition({slot.startAtEnd ? farX : nearX, y, 0}); };
    SceneObject& item = Instantiate(slot.item, {.parent = &Object(), .name = "Item", .setUp = place});
    spawnedItems_.push_back({item, slot.speed, nearX, farX, slot.cycle, {slot.startAtEnd ? nearX : farX, y, 0}});
    AddToLevelTags(item);
  }
}

void MovingElementsSpawner::MoveItems() {
  for (MovingItem& moving : spawnedItems_) {
    if (!moving.item) continue;
    Vector3& target = moving.targetPosition;
    moving.item->SetLocalPosition(MoveTowards(moving.item->LocalPosition(), target, moving.speed * Time::Delta()));
    if (Distance(moving.item->LocalPosition(), target) > 0.01f) continue;
    // Swaps the target on arrival: with ends at -1 and -10, a target of -10 is below the near end
    // and becomes -1, and the next time it becomes -10 again.
    target.x = target.x < moving.nearX ? moving.nearX : moving.farX;
    // Only the reference is emptied, and the record goes after the loop, since erasing inside it
    // would upset the iteration. The same sweep removes records of items that have vanished.
    if (!moving.cycle) moving.item = nullptr;
  }
  std::erase_if(spawnedItems_, [](const MovingItem& moving) { return !moving.item; });
}

}  // namespace orvessa::world
