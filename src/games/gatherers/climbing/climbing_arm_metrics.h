#pragma once

#include <cfloat>

#include "missions/metrics/families/composite_metric.h"
#include "missions/metrics/families/handed_count_metric.h"
#include "missions/metrics/families/handed_list_metric.h"
#include "missions/metrics/families/handed_windowed_metric.h"
#include "missions/metrics/measures/engine_metrics.h"
#include "missions/metrics/measures/joint_position_metrics.h"

/// The rules by which a climber's arms are judged. Angles are degrees, lengths metres.
namespace orvessa::games {

/// Follows the engine's "Left<name>" and "Right<name>". An arm matches until one of its windows does not.
class ClimbingWindowMetric : public missions::HandedWindowedMetric {
 protected:
  ClimbingWindowMetric(const std::string& name, missions::MetricValueMode mode);
};

/// The elbow was straight enough at some time in the window.
class ClimbingArmsProperlyStretchedMetric : public ClimbingWindowMetric {
 public:
  struct Config {
    float maxAllowedStretchAngle = 180;
  };
  explicit ClimbingArmsProperlyStretchedMetric(Config config);
};

/// The elbow was bent enough at some time in the window.
class ClimbingArmsProperlyBentMetric : public ClimbingWindowMetric {
 public:
  struct Config {
    float minAllowedBentAngle = 0;
  };
  explicit ClimbingArmsProperlyBentMetric(Config config);
};

/// The hand never strayed far to the side.
class ClimbingArmsLateralMovementMetric : public ClimbingWindowMetric {
 public:
  struct Config {
    float maxAllowedMovement = 1;
  };
  explicit ClimbingArmsLateralMovementMetric(Config config);
};

/// How high above its shoulder each hand reached; every window matches.
class ClimbingHandReachMetric : public ClimbingWindowMetric {
 public:
  ClimbingHandReachMetric() : ClimbingWindowMetric("HandReach", missions::MetricValueMode::RawNumber) {}
};

class ClimbingWristSpeedMetric : public missions::HandedCountMetric {
 public:
  struct Config {
    float minSpeed = 0, maxSpeed = FLT_MAX;  ///< Inclusive.
  };
  explicit ClimbingWristSpeedMetric(Config config);
};

class WristBelowHipMetric : public missions::HandedListMetric {
 public:
  struct Config {
    float maxWristBelowHipThreshold = 0;
  };
  explicit WristBelowHipMetric(Config config);

  /// Of either hand.
  bool IsWristBelowHipFulfilled() const { return AnyMatched(); }
  missions::SimpleMetricHasTime WristBelowHipTimeProvider() const { return TimeAnyMatchingProvider(); }
};

class WristsBelowShoulderAboveHipMetric : public missions::HandedListMetric {
 public:
  struct Config {
    float minWristAboveHipThreshold = -0.4f, maxWristBelowShoulderThreshold = 0;  ///< Exclusive, from the shoulder.
  };
  explicit WristsBelowShoulderAboveHipMetric(Config config);

  /// Of both hands at once.
  missions::SimpleMetricHasTime WristAboveHipBelowShoulderTime() const { return TimeAllMatchingProvider(); }
};

/// Whether the holding hand stays put while the other one pulls sideways.
class SteadyWristAnchorMetric : public missions::HandedWindowedCompositeMetric<missions::WindowedJointPositionMetric> {
 public:
  struct Config {
    float maxDisplacement = 0.3f;
  };
  explicit SteadyWristAnchorMetric(Config config);

  /// The larger of the positions' width and height.
  static float GetXYDisplacement(const std::vector<Vector3>& positions);
  static bool CheckThreshold(const std::vector<Vector3>& positions, float maxDisplacement) {
    return GetXYDisplacement(positions) <= maxDisplacement;
  }
  static float GetDisplacementScore(float displacement, float lowCutoff, float highCutoff);

  int TotalWindowCount() const { return Left().TotalWindowCount() + Right().TotalWindowCount(); }
  /// The mean over both wrists' windows; 0 without any. A timed bucket counts windows.
  missions::SimpleMetricsScorer GetDissociatedMovementScorer(float lowCutoff, float highCutoff) const;

 private:
  std::vector<float> Displacements(missions::MetricBucket bucket) const;
};

/// How evenly the two arms mirror each other during a run of upward pulls.
class ClimbingSymmetricBilateralCoordinationMetric : public missions::WindowedEngineMetric {
 public:
  ClimbingSymmetricBilateralCoordinationMetric();

  /// Values in the closed windows.
  int TotalDataPoints() const;
  /// Scores the spread within stretches of `windowSize` values, one every `stepSize`. The raw score lies in
  /// -0.05..1.05.
  missions::SimpleMetricsScorerWithDictionaryRaw GetSymmetricsBilateralCoordinationScorer(float lowCutoff,
                                                                                          float highCutoff,
                                                                                          int windowSize,
                                                                                          int stepSize) const;

 private:
  /// Those of the closed windows, then the open one's up to its checkpoint.
  std::vector<float> SettledValues() const;
};

}  // namespace orvessa::games
