#pragma once

#include <cfloat>

#include "missions/metrics/base/base_metric.h"
#include "missions/metrics/scorers/simple_scorers.h"
#include "platform/scene/scene_object.h"

namespace orvessa::missions {

struct TravelData : MetricData<TravelData> {
  float distanceTravelled = 0;
  int stopCount = 0, excessiveTurnCount = 0;

  void DoFoldIn(const TravelData& other);
};

struct DistanceTravelledConfig {
  float minTimeToStop = 1;                    ///< Seconds of standing that make a stop.
  float minTimeToStopOnMasked = -1;           ///< The same for the masked movement; negative for no such stops.
  float minAngleForExcessiveTurn = 40;        ///< Degrees, summed over one stop.
  float maxDistanceBetweenFrames = 0.01f;     ///< The longest step that is still standing.
  float maxMaskedDistanceBetweenFrames = -1;  ///< The same for the masked step; negative for no such stops.
  Vector3 positionMask = Vector3::One();      ///< Factors for each axis; the path is measured through them.
};

/// Follows an object: its path, its stops, and whether it turns much during a stop. Nothing counts as a stop before
/// the object has first moved, and each stop counts one turn at most.
class DistanceTravelledMetric : public BaseMetric<TravelData> {
 public:
  using Config = DistanceTravelledConfig;

  explicit DistanceTravelledMetric(Ref<SceneObject> traveller, Config config = {})
      : traveller_(traveller), config_(config) {}

  float DistanceTravelled() const { return global().distanceTravelled; }
  int StopCount() const { return global().stopCount; }
  int ExcessiveTurnCount() const { return global().excessiveTurnCount; }
  bool HasStopped() const { return hasStopped_; }

  /// Stops and turns for each metre, less `stopOffset` stops that the task asks for; 0 without a path.
  /// The null bucket means the global one.
  float GetFluencyRawScore(float stopOffset = 0, MetricBucket bucket = MetricBucket::Null) const;
  float GetFluencyScore(float lowCutoff, float highCutoff, float stopOffset = 0,
                        MetricBucket bucket = MetricBucket::Global) const;
  /// Has data once the object has moved.
  SimpleMetricsScorerWithDictionaryRaw GetFluencyScorer(std::string id, float lowCutoff, float highCutoff,
                                                        float stopOffset = 0) const;

  /// Over the processed time; 0 without any.
  float GetAverageSpeed(MetricBucket bucket) const;
  SimpleMetricsScorerWithDictionaryRaw GetAverageSpeedScorer(std::string id, float maxSpeed = 1) const;
  /// Over the time during which it gathered.
  float GetAverageSpeedWhileActive(MetricBucket bucket) const;
  SimpleMetricsScorer GetAverageSpeedWhileActiveScorer(std::string id, float maxSpeed = 1) const;

  std::string GetDebugInfo() const override { return NumberText(DistanceTravelled()); }

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  struct Stop {
    float turnAngle = 0;
    bool turnCounted = false;
  };

  const Data& DataOf(MetricBucket bucket) const;
  void OnStateChange() override;
  void OnUpdate() override;
  void Move(Vector3 from, Vector3 to);
  void Stand(float turnedDegrees);

  Ref<SceneObject> traveller_;
  Config config_;
  std::optional<Pose> lastPose_;
  float timeToStop_ = FLT_MAX, maskedTimeToStop_ = FLT_MAX;
  bool hasStopped_ = false;
  std::optional<Stop> stop_;  ///< Lasts until the object moves on, even across a switch of the gathering.
};

}  // namespace orvessa::missions
