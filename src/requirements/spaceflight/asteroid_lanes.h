#pragma once

#include <vector>

#include "requirements/requirement.h"
#include "world/builders/spawner/lanes.h"
#include "world/capabilities.h"

namespace orvessa::requirements {

/// Lays out a straight lane of asteroids, minerals and look-alike items in rows from a start point, and publishes
/// what the level needs of it: the maximum score, the good and the bad items, and which kinds are which.
class GenerateAsteroidLanesRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::SpaceFlight;

  Ref<SceneObject> playerObject;  ///< What the elements grow toward.
  std::vector<world::LaneBaseConfiguration> configurations;
  int configurationIndex = -1;  ///< Negative picks one at random.
  Ref<SceneObject> startPoint, endPoint;
  Ref<SceneObject> container;  ///< Holds the elements, and their movement.
  float distance = 0;          ///< The lane's length; the end point is moved there.
  float distanceBuffer = 100;  ///< Left free before the end.
  float elementSpace = 50;     ///< Between the elements of a row.
  float scale = 1;
  bool randomizeSegments = false;
  bool randomizeRows = false;  ///< Trims or repeats the rows to `randomizeRowsAmount`, then shuffles them.
  int randomizeRowsAmount = 0;
  Vector2 minMaxScale{5000, 5100};  ///< The distances between which an element grows.
  std::vector<world::Segment> segments;
  bool allowMultipleBadItems = false;  ///< Successive bad items may be of different kinds.
  bool enforceFixedItemVariants = false;
  bool disableHUDDiscriminationCard = false;

  std::vector<Ref<SceneObject>> spawnedObjects;
  const world::LaneBaseConfiguration* selectedConfiguration = nullptr;

  void OnStart() override;
  void GenerateLane(const std::vector<world::Segment>& laneSegments);
  void PublishDiscriminationData(std::vector<input::CollectableType> good, std::vector<input::CollectableType> bad);
  void PublishMineralsAndMaxScore();

 private:
  using ElementType = world::LaneBaseConfiguration::ElementType;

  /// The lane's one bad and one good item, from which those of the lane are copied.
  Ref<SceneObject> MakeVariant(ElementType type);
  void PrepareBad(SceneObject& bad) const;
  void PrepareGood(SceneObject& good) const;

  Ref<SceneObject> badTemplate_, goodTemplate_;
};

}  // namespace orvessa::requirements
