#pragma once

#include "missions/metrics/families/handed_count_metric.h"
#include "missions/metrics/measures/engine_metrics.h"
#include "platform/physics/collider.h"

/// The hover boots' own metrics. Speeds are metres a second, angles degrees.
namespace orvessa::games {

/// Counts side steps.
class AnkleSpeedTooHighMetric : public missions::HandedCountMetric {
 public:
  struct Config {
    float sideStepAnkleSpeedThreshold = 1;
  };
  explicit AnkleSpeedTooHighMetric(Config config);
};

/// Counts balancing movements of the arms.
class WristMoveCountMetric : public missions::HandedCountMetric {
 public:
  struct Config {
    float wristMoveThreshold = 2;
  };
  explicit WristMoveCountMetric(Config config);
};

/// Counts the times that a hand is seen near the floor.
class FallCountMetric : public missions::HandedCountMetric {
 public:
  struct Config {
    float wristAboveFloorThreshold = 0.3f;
  };
  explicit FallCountMetric(Config config);
};

/// Whether the hips turn too far. A leg that stands forward turns them away from itself, so that way allows more.
class HoverHipLineRotationMetric : public missions::ListEngineMetric {
 public:
  struct Config {
    float maxAllowedRotationAwayFromFrontLeg = 30, maxAllowedRotationIntoFrontLeg = 20,
          maxAllowedRotationNoActiveLeg = 25;
  };
  explicit HoverHipLineRotationMetric(Config config);

  /// Holds from the next value on.
  void SetActiveLeg(missions::OptionalHandedness leg) { activeLeg_ = leg; }
  bool IsExcessiveRotation() const { return IsMatching; }
  float ExcessiveRotationTime() const { return TimeMatching(); }
  float GetExcessiveRotationTime(missions::MetricBucket bucket) const { return GetTimeMatching(bucket); }
  missions::SimpleMetricHasTime ExcessiveRotationTimeProvider() const { return TimeMatchingProvider(); }

 private:
  missions::OptionalHandedness activeLeg_ = missions::OptionalHandedness::None;
};

struct PlatformVisits {
  int platformCount = 0;

  void DoFoldIn(const PlatformVisits& other) { platformCount += other.platformCount; }
};

/// Times how long the player is above a platform, and counts them. Going to and fro between two counts each once.
class PlayerAbovePlatformMetric : public missions::TimingMetric<PlatformVisits> {
 public:
  explicit PlayerAbovePlatformMetric(Ref<SceneObject> player) : player_(player) {}

  int PlatformCount(missions::MetricBucket bucket = missions::MetricBucket::Global) const {
    return GetData(bucket).addData.platformCount;
  }

 private:
  void OnUpdate() override;

  Ref<SceneObject> player_;
  Ref<Collider> lastPlatform_, secondLastPlatform_;
};

}  // namespace orvessa::games
