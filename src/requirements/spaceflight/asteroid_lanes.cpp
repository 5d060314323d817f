/*
 * Builds the lane in one pass when the objective starts. OnStart readies the configurations, picks
 * one and hands the segments to GenerateLane, which flattens them into rows, spawns each row's
 * elements across the lane and records them in `spawnedObjects`. Good and bad look-alikes are
 * cloned from two temporary templates that MakeVariant prepares on first use, so that the kinds of
 * both can be compared. The closing steps depend on order: the kinds are published while those
 * templates still exist, the templates are then destroyed, and the score is counted from
 * `spawnedObjects` last.
 */
#include "requirements/spaceflight/asteroid_lanes.h"

#include <map>

#include "level/ui/hud/hud_controller.h"
#include "platform/core/random.h"
#include "requirements/collecting/level_goals.h"
#include "util/list_extensions.h"
#include "world/scene/scale_by_distance.h"

namespace orvessa::requirements {
namespace {

using world::BadItemConvertable;
using world::CollectableTypeChangeable;
using ElementType = world::LaneBaseConfiguration::ElementType;

// The two look-alike templates stand here, far from the lane, while its items are cloned from
// them.
constexpr Vector3 kParking{-1000000, -1000000, -1000000};

// The enum value is the index into the table, so the names must stay in the order of ElementType.
const char* TypeName(ElementType type) {
  static constexpr const char* kNames[] = {"None",
                                           "StartObject",
                                           "EndObject",
                                           "BlockerSmall",
                                           "BlockerMedium",
                                           "BlockerLarge",
                                           "CollectableSmall",
                                           "CollectableMedium",
                                           "CollectableLarge",
                                           "ConvertableCollectableGood",
                                           "ConvertableCollectableBad"};
  return kNames[static_cast<int>(type)];
}

/// The rows of all segments in order; trimmed or repeated to `amount` and shuffled when asked.
std::vector<world::Row> LayRows(const std::vector<world::Segment>& segments, bool randomize, int amount) {
  std::vector<world::Row> rows;
  for (const world::Segment& segment : segments) rows.insert(rows.end(), segment.rows.begin(), segment.rows.end());
  // Without randomizing, `amount` is ignored and the rows keep the order of their segments.
  if (!randomize || rows.empty()) return rows;
  if (static_cast<int>(rows.size()) > amount) rows.resize(std::max(amount, 0));
  // Reads from the front while the list grows at the back, so the rows repeat in turn: A, B, C
  // with an amount of 7 becomes A, B, C, A, B, C, A before the shuffle.
  for (std::size_t i = 0; static_cast<int>(rows.size()) < amount; ++i) rows.push_back(rows[i]);
  util::ListExtensions::Shuffle(rows);
  return rows;
}

}  // namespace

void GenerateAsteroidLanesRequirement::OnStart() {
  for (world::LaneBaseConfiguration& configuration : configurations) configuration.Setup();
  // Points into `configurations`, so that list must not be resized while the pointer is in use. An
  // index past its end throws from `at`.
  selectedConfiguration =
      configurationIndex >= 0 ? &configurations.at(configurationIndex) : &Random().Pick(configurations);
  if (!randomizeSegments) {
    GenerateLane(segments);
    return;
  }
  // Shuffles a copy, which leaves the `segments` field in its configured order.
  std::vector<world::Segment> shuffled = segments;
  util::ListExtensions::Shuffle(shuffled);
  GenerateLane(shuffled);
}

void GenerateAsteroidLanesRequirement::GenerateLane(const std::vector<world::Segment>& laneSegments) {
  const Vector3 start = startPoint->Position();
  const Vector3 toEnd = endPoint->Position() - start;
  // Start and end points that coincide give no direction; the zero vector then keeps every row at
  // the start instead of dividing by a length of zero.
  const Vector3 dir = toEnd.Length() < 0.00001f ? Vector3{} : toEnd.Normalized();
  endPoint->SetPosition(start + dir * distance);

  // The rows are needed before the spacing, which depends on their number. With a distance of
  // 1000, a buffer of 100 and 10 rows, the step is 900 / 9 = 100, and the last row stands at 900.
  const std::vector<world::Row> rows = LayRows(laneSegments, randomizeRows, randomizeRowsAmount);
  // A lane of one row has no spacing: that row stands at the start.
  const float step = rows.size() > 1 ? (distance - distanceBuffer) / static_cast<float>(rows.size() - 1) : 0;
  // Horizontal and square to the lane, with a length of 1 while the lane is level.
  const Vector3 side = Cross(dir, Vector3::Up());

  std::vector<world::ElementInfo> elements;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Vector3 center = start + dir * (step * static_cast<float>(i));
    const auto& infos = rows[i].elementsInfo;
    // Centres the row on the lane. At a spacing of 50, three elements have their middle at 1 and
    // stand at -50, 0 and 50; four have it at 1.5 and stand at -75, -25, 25 and 75. An empty row
    // spawns nothing but still takes up its step.
    const float middle = static_cast<float>(infos.size() - 1) / 2;
    for (std::size_t j = 0; j < infos.size(); ++j) {
      const world::ElementInfo& info = infos[j];
      const Vector3 position = center + side * (elementSpace * (static_cast<float>(j) - middle));
      Ref<SceneObject> instance;
      // Look-alikes are cloned from a prepared template so that they share its kind; the other
      // types come straight from the configuration.
      if (info.type == ElementType::ConvertableCollectableBad || info.type == ElementType::ConvertableCollectableGood) {
        if (const Ref<SceneObject> variant = MakeVariant(info.type)) instance = variant->Clone(container.Get());
      } else if (const Template source = selectedConfiguration->GetElement(info.type)) {
        instance = Instantiate(source, {.parent = container.Get(), .name = TypeName(info.type)});
      }
      // An element without a template leaves a gap, since its neighbours' places depend only on
      // their index.
      if (!instance) continue;
      instance->name = TypeName(info.type);
      instance->SetActive(true);
      spawnedObjects.push_back(instance);
      // Must come before the ScaleByDistance setup below, which is handed the resulting local
      // scale.
      instance->SetLocalScale({scale, scale, scale});
      instance->SetPosition(position);
      if (const auto scaling = instance->Find<world::ScaleByDistance>()) {
        scaling->Setup(playerObject, instance->LocalScale());
        scaling->minDistance = minMaxScale.x;
        scaling->maxDistance = minMaxScale.y;
      }
      elements.push_back({.type = info.type, .movement = info.movement, .item = instance});
    }
  }
  container->GetOrAdd<world::LaneBasedElementsMovementController>().elements = std::move(elements);

  // Kinds are published only when the lane used both a good and a bad look-alike.
  if (goodTemplate_ && badTemplate_) {
    PublishDiscriminationData({goodTemplate_->Find<BadItemConvertable>()->GetCollectableType()},
                              {badTemplate_->Find<BadItemConvertable>()->GetCollectableType()});
  }
  // The templates were never added to `spawnedObjects`, so they don't count toward the score.
  // Clearing the references makes another GenerateLane call prepare new ones.
  for (Ref<SceneObject>* variant : {&goodTemplate_, &badTemplate_}) {
    if (*variant) (*variant)->Destroy();
    *variant = nullptr;
  }
  PublishMineralsAndMaxScore();
}

Ref<SceneObject> GenerateAsteroidLanesRequirement::MakeVariant(ElementType type) {
  const bool bad = type == ElementType::ConvertableCollectableBad;
  // A reference to the member, so the assignment below keeps the template for later calls.
  Ref<SceneObject>& variant = bad ? badTemplate_ : goodTemplate_;
  if (!variant) {
    const Template source = selectedConfiguration->GetElement(type);
    if (!source) return nullptr;
    variant = Instantiate(source, kParking, {}, container.Get());
    // Runs once per template. The first bad item returns right after it, its kind having just been
    // chosen in PrepareBad.
    bad ? PrepareBad(*variant) : PrepareGood(*variant);
    return variant;
  }
  // Each later bad item may take yet another kind than the good one.
  if (bad && allowMultipleBadItems && goodTemplate_ && !enforceFixedItemVariants) {
    // Changes the shared template itself, just before the caller clones it.
    const auto good = goodTemplate_->Find<BadItemConvertable>();
    const auto changeable = variant->Find<CollectableTypeChangeable>();
    if (good && variant->Find<BadItemConvertable>() && changeable) {
      changeable->ConvertToAnyOtherType(good->GetCollectableType());
    }
  }
  return variant;
}

// Whichever template is prepared first takes a random kind, and the second then takes one that
// differs from it. PrepareGood mirrors this, so the lane may begin with either. Fixed variants
// keep the kind their template came with.
void GenerateAsteroidLanesRequirement::PrepareBad(SceneObject& bad) const {
  if (const auto convertable = bad.Find<BadItemConvertable>()) convertable->ConvertToBadItem();
  if (enforceFixedItemVariants) return;
  const auto changeable = bad.Find<CollectableTypeChangeable>();
  if (!changeable) return;
  const auto good = goodTemplate_ ? goodTemplate_->Find<BadItemConvertable>() : nullptr;
  good ? changeable->ConvertToAnyOtherType(good->GetCollectableType()) : changeable->ConvertToRandomType();
}

void GenerateAsteroidLanesRequirement::PrepareGood(SceneObject& good) const {
  if (const auto convertable = good.Find<BadItemConvertable>()) convertable->ConvertToGoodItem();
  if (enforceFixedItemVariants) return;
  const auto changeable = good.Find<CollectableTypeChangeable>();
  if (!changeable) return;
  const auto bad = badTemplate_ ? badTemplate_->Find<BadItemConvertable>() : nullptr;
  bad ? changeable->ConvertToAnyOtherType(bad->GetCollectableType()) : changeable->ConvertToRandomType();
}

void GenerateAsteroidLanesRequirement::PublishDiscriminationData(std::vector<input::CollectableType> good,
                                                                 std::vector<input::CollectableType> bad) {
  // The tag is added even when the card is disabled; the flag below only holds back the display.
  level::LevelTags::Container().AddTag(
      level::LevelDiscriminationData{.goodItems = std::move(good), .badItems = std::move(bad)});
  if (disableHUDDiscriminationCard) return;
  if (const auto hud = level::HUDController::Instance()) hud->ShowDiscriminationCard();
}

void GenerateAsteroidLanesRequirement::PublishMineralsAndMaxScore() {
  int maxScore = 0;
  level::LevelCollectablesAmount good;
  level::LevelBadCollectables bad;
  for (const Ref<SceneObject>& object : spawnedObjects) {
    // Blockers and other objects without a Collectable are passed over.
    const auto collectable = object ? object->Find<input::Collectable>() : nullptr;
    if (!collectable) continue;
    const auto convertable = object->Find<BadItemConvertable>();
    // Bad items are listed apart and add neither score nor amount: three good items worth 10 each
    // and one bad item give a maximum of 30.
    if (convertable && convertable->IsMarkedBad()) {
      bad.items.push_back(object);
      continue;
    }
    good.items.push_back(object);
    maxScore += collectable->GetScore();
    good.map[collectable->GetCollectableType()] += collectable->GetAmount();
  }
  if (maxScore > 0) PublishMaxScore(maxScore);
  if (!bad.items.empty()) level::LevelTags::Container().AddTag(std::move(bad));
  // Each good item makes a map entry, even with an amount of 0, so an empty map means that the
  // lane has no good item.
  if (!good.map.empty()) PublishCollectables(std::move(good));
}

}  // namespace orvessa::requirements
