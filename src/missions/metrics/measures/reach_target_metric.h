#pragma once

#include "missions/metrics/base/base_metric.h"
#include "missions/metrics/measures/target_approach.h"
#include "missions/metrics/scorers/simple_scorers.h"
#include "platform/scene/scene_object.h"

namespace orvessa::player {
class IPlayerController;
}
namespace orvessa::world {
class CollectableItem;
}

namespace orvessa::missions {

/// The band of distances to a target within which steering is sampled.
struct ReachTargetConfig {
  float motorControl_minTargetDistance = 0.5f, motorControl_maxTargetDistance = 100;
};

struct ReachTargetMetricConfig {
  /// `Auto` follows the targets that the level announces to the player.
  enum class TargetMode { Auto, Manual };

  TargetMode targetMode = TargetMode::Auto;
  ReachTargetConfig defaultTargetConfig;
  bool restrictDistanceToTargetToXz = false;
  Vector3 motorControlDistanceMask{1, 1, 0};  ///< Factors for each axis of the axis-restricted distance.
};

struct ReachTargetData : MetricData<ReachTargetData> {
  std::vector<TargetApproach> targets;  ///< In the order in which they were set.
};

/// Measures how the player approaches one target after another. Here a timed bucket counts targets, not seconds.
class ReachTargetMetric : public BaseMetric<ReachTargetData> {
 public:
  using MetricConfig = ReachTargetMetricConfig;
  using TargetConfig = ReachTargetConfig;
  using TargetMode = MetricConfig::TargetMode;

  explicit ReachTargetMetric(player::IPlayerController& player, MetricConfig config = {});

  bool SupportsCustomBuckets() const final { return false; }

  /// Begins a new record, gathering or not, unless this is the current target already. It ends when the item is
  /// collected or destroyed.
  void SetTarget(Ref<world::CollectableItem> target) { SetTarget(target, config_.defaultTargetConfig); }
  void SetTarget(Ref<world::CollectableItem> target, TargetConfig config);
  void ClearTarget() { currentConfig_.reset(); }
  bool HasTargets() const { return HasTargetsAtLeast(1); }
  bool HasTargetsAtLeast(int count) const { return std::ssize(global().targets) >= count; }

  TargetScores GetSpatialOrientationScore(float lowCutoff, float highCutoff,
                                          MetricBucket bucket = MetricBucket::Global) const;
  TargetScores GetMotorControlScore(float lowCutoff, float highCutoff, MotorControlType type,
                                    MetricBucket bucket = MetricBucket::Global) const;
  TargetScores GetPlanningScore(float pathLengthCutoff, MetricBucket bucket = MetricBucket::Global) const;

  /// Unless their layout is sparse, the first two show a pie for each target.
  SimpleMetricsScorerWithDictionaryRaw GetSpatialOrientationScorer(std::string id, float lowCutoff,
                                                                   float highCutoff) const;
  /// Has data when the bucket's first target has.
  SimpleMetricsScorerWithDictionaryRaw GetMotorControlScorer(
      std::string id, float lowCutoff, float highCutoff, MotorControlType type = MotorControlType::SteeringAngle) const;
  SimpleMetricsScorerWithDictionaryRaw GetPlanningScorer(std::string id, float pathLengthCutoff) const;

 private:
  void OnUpdateAlways() override;
  void OnUpdate() override;
  void OnStateChange() override { lastPlayerPositionSet_ = false; }
  /// Brings the records up to date with their items, which may not outlive them.
  void WatchItems();
  float DistanceTo(const TargetApproach& target, Vector3 from) const;

  Ref<SceneObject> player_;
  MetricConfig config_;
  std::vector<Ref<world::CollectableItem>> items_;  ///< One for each record.
  std::optional<TargetConfig> currentConfig_;       ///< Set while the last record is the current target's.
  bool lastPlayerPositionSet_ = false;
  Vector3 lastPlayerPosition_;
};

}  // namespace orvessa::missions
