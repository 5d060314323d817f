#pragma once

#include <cfloat>

#include "missions/metrics/families/handed_list_metric.h"
#include "missions/metrics/measures/engine_metrics.h"

/// The rules by which a glider's posture is judged. Angles are degrees, lengths metres.
namespace orvessa::games {

/// An arm matches while its elbow is straight enough.
class GlidingElbowFlexionMetric : public missions::HandedListMetric {
 public:
  struct Config {
    float maxFlexionAngle = FLT_MAX;
    bool defaultMatch = true;  ///< Until the first value.
  };

  explicit GlidingElbowFlexionMetric(Config config)
      : HandedListMetric("LeftElbowFlexion", "RightElbowFlexion", missions::MetricValueMode::Angle) {
    WithThresholdPredicate([=](float flexion) { return flexion < config.maxFlexionAngle; });
    isMatching_ = {config.defaultMatch, config.defaultMatch};
  }
};

/// An arm matches while it is raised far enough.
class ShoulderAbductionMetric : public missions::HandedListMetric {
 public:
  struct Config {
    float minEnduranceAngleThreshold = 80;
  };

  explicit ShoulderAbductionMetric(Config config)
      : HandedListMetric("LeftShoulderAbduction", "RightShoulderAbduction", missions::MetricValueMode::Angle) {
    WithThresholdPredicate([=](float abduction) { return abduction >= config.minEnduranceAngleThreshold; });
  }

  /// Of either arm.
  bool IsEnduranceFulfilled() const { return AnyMatched(); }
  missions::SimpleMetricHasTime EnduranceTimeProvider() const { return TimeAnyMatchingProvider(); }
};

class TorsoBendingMetric : public missions::ListEngineMetric {
 public:
  struct Config {
    float maxAllowedTorsoBend = 10;  ///< To either side.
  };

  explicit TorsoBendingMetric(Config config) : ListEngineMetric("TorsoBending", missions::MetricValueMode::Angle) {
    WithThresholdPredicate([=](float bend) { return std::abs(bend) > config.maxAllowedTorsoBend; });
  }

  bool IsExcessiveBent() const { return IsMatching; }
  float ExcessiveTorsoBentTime() const { return TimeMatching(); }
  float GetExcessiveTorsoBentTime(missions::MetricBucket bucket) const { return GetTimeMatching(bucket); }
  missions::SimpleMetricHasTime ExcessiveTorsoBentTimeProvider() const { return TimeMatchingProvider(); }
};

class WristDistanceMetric : public missions::ListEngineMetric {
 public:
  struct Config {
    float minWristDistance = 0.9f;
  };

  explicit WristDistanceMetric(Config config) : ListEngineMetric("WristDistance") {
    WithThresholdPredicate([=](float distance) { return distance >= config.minWristDistance; });
    IsMatching = true;
  }

  /// True until the first value.
  bool IsArmsStretched() const { return IsMatching; }
};

}  // namespace orvessa::games
