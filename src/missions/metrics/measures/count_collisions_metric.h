#pragma once

#include "missions/metrics/families/count_metric.h"
#include "world/objects/marked_collider.h"

namespace orvessa::missions {

struct CountCollisionsConfig {
  double minTimeBetweenCollisions = 0;  ///< With 0, a lasting contact counts in every frame.
  /// A marked collider counts when it has no type outside these.
  world::MarkedCollider::ColliderTypes colliderTypes = world::MarkedCollider::ColliderTypes::Everything;
  int colliderValue = 1, obstacleValue = 1;
};

/// Counts the player's hits on obstacles and marked colliders, at most one a frame.
class CountCollisionsMetric : public CountMetric<> {
 public:
  using Config = CountCollisionsConfig;

  explicit CountCollisionsMetric(Config config = {}) : config_(config) {}

 private:
  void OnUpdate() override;
  std::optional<int> ValueOfThisFramesHit() const;

  Config config_;
  double timeToNextCollision_ = 0;
};

}  // namespace orvessa::missions
