#pragma once

#include "missions/metrics/scorers/base_metrics_scorer.h"
#include "platform/scene/ref.h"

namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::missions {

/// The player's points over the level's maximum, whatever the bucket; not clamped.
class TaskCompletionScorer final : public BaseMetricsScorer<TaskCompletionScorer> {
 public:
  explicit TaskCompletionScorer(Ref<player::PlayerCharacterController> player)
      : BaseMetricsScorer(MetricId::METRIC_TASK_COMPLETION), player_(player) {}

  float GetRawScore(MetricBucket bucket = MetricBucket::Global) const override;
  float GetScore(MetricBucket bucket = MetricBucket::Global) const override { return GetRawScore(bucket); }
  bool HasData(MetricBucket bucket = MetricBucket::Global) const override { return true; }
  /// Such as "12/20"; "12/-1" in a level without a maximum.
  std::string GetScoreOfMaxString() const;

 private:
  Ref<player::PlayerCharacterController> player_;
};

}  // namespace orvessa::missions
