#pragma once

#include "missions/metrics/families/list_metric.h"
#include "missions/metrics/scorers/simple_scorers.h"
#include "platform/math/vector.h"

namespace orvessa::missions {

struct AttentionWindows {
  std::vector<std::vector<float>> windows;
  size_t activePointer = 0;  ///< Windows before this one are closed.

  void DoFoldIn(const AttentionWindows& other);
};

struct BodyBasedAttentionConfig {
  double windowSize = 2, stepSize = 1;  ///< Seconds: how long a window lasts, and how often one begins.
};

/// Attention, judged by how little the hips sway sideways within overlapping windows. Only the global bucket has
/// windows: every other one scores as perfectly still.
class BodyBasedAttentionMetric : public ListMetric<Vector3, BodyBasedAttentionMetric, AttentionWindows> {
 public:
  using Config = BodyBasedAttentionConfig;

  explicit BodyBasedAttentionMetric(Config config = {});

  std::vector<engine::MessageType> RequestAdditionalEvents() const override;
  void OnEvent(const engine::PublicEvent& event) override;
  /// The midpoint of the hips, in world coordinates.
  void AddDataPoint(const Vector3& hips) override;

  bool HasSufficientData() const { return global().addData.activePointer > 9; }
  /// The mean interquartile range of the closed windows, in metres; 0 without any.
  float GetRawAttentionScore(MetricBucket bucket) const;
  float GetNormalizedAttentionScore(MetricBucket bucket, float lowCutoff, float highCutoff) const;
  /// Has data once a closed window holds a position.
  SimpleMetricsScorerWithDictionaryRaw GetAttentionScorer(std::string id, float lowCutoff, float highCutoff) const;

 private:
  void OnUpdateAlways() override;
  /// The interquartile range of each closed window that holds a position.
  std::vector<float> Spreads(MetricBucket bucket) const;

  Config config_;
  double timeToNextWindow_ = 0, timeToCloseWindow_;
};

}  // namespace orvessa::missions
