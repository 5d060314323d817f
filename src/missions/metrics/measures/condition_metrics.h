#pragma once

#include "missions/metrics/families/timing_metric.h"

/// Metrics that test a condition in every frame, gathering or not, and time how long it holds.
namespace orvessa::missions {

using ConditionMetric = MatchingMetric<TimingMetricData<EmptyAdditionalMetricData>>;

/// Whether a motion input is going on, or has a value within bounds.
class MotionInputMetric : public ConditionMetric {
 public:
  enum class Mode { OnGoing, Value, AbsValue };
  struct Config {
    std::string motionInput;
    Mode mode = Mode::OnGoing;
    float lowerBound = -kInfinity, upperBound = kInfinity;  ///< Inclusive.
  };

  explicit MotionInputMetric(Config config) : config_(std::move(config)) {}

  bool IsMatched() const { return IsMatching; }
  std::string GetDebugInfo() const override { return fmt::format("{} - ${}", IsMatching, TimeMatching()); }

 private:
  void OnUpdateAlways() override;

  Config config_;
};

/// Whether all conditions of at least one conjunction hold. Every condition is asked once a frame, without short cuts.
class CombinationMetric : public ConditionMetric {
 public:
  struct Conjunction {
    std::vector<std::function<bool()>> predicates;
  };
  struct Config {
    std::vector<Conjunction> conjunctions;
  };

  explicit CombinationMetric(Config config) : config_(std::move(config)) {}
  /// One conjunction of these.
  explicit CombinationMetric(std::predicate auto... conditions) : config_{{Conjunction{{conditions...}}}} {}

 private:
  void OnUpdateAlways() override;

  Config config_;
};

}  // namespace orvessa::missions
