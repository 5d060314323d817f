#pragma once

#include "missions/metrics/handedness.h"
#include "missions/metrics/measures/engine_metrics.h"
#include "missions/metrics/scorers/simple_scorers.h"
#include "player/core/player_character_controller.h"
#include "world/objects/collectables/collectable_item.h"

/// How the ship is steered across the body's midline. Angles are degrees; reach is in the engine's arm units, in which
/// a straight arm reads 0.15.
namespace orvessa::games {

using LaneTarget = Ref<world::CollectableItem>;

/// Every shoulder-line rotation; matches while the latest is small enough.
class SpaceshipShoulderLineRotationMetric : public missions::ListEngineMetric {
 public:
  struct Config {
    float maxAllowedRotation = 25;
  };

  explicit SpaceshipShoulderLineRotationMetric(Config config)
      : ListEngineMetric("ShoulderLineRotation", missions::MetricValueMode::Angle) {
    WithThresholdPredicate([=](float rotation) { return std::abs(rotation) < config.maxAllowedRotation; });
  }
};

/// One window a crossing of the midline, with the time the trunk stayed turned too far. A wide target that passes
/// without any crossing is a missed one, and costs a tenth of the score.
class MidlineCrossingQualityMetric : public missions::WindowedEngineMetric {
 public:
  struct Config {
    float maxAllowedRotation = 25;
    float minWindowLength = 0;
    float maxSlope = 0.6f, maxSlopeThreshold = 0.5f;
    Ref<player::PlayerCharacterController> characterController;  ///< Without one, no target is ever wide.
  };

  explicit MidlineCrossingQualityMetric(const Config& config);

  void SetTarget(LaneTarget target);
  /// Opens a crossing; a wide target that gets one is no longer missed.
  void OpenCrossingWindow();
  void ClearTarget();
  /// Whether the target lies on the far side of the steering arm, steeply enough.
  bool IsTargetAngleWideEnough() const;
  int MissedMandatoryTargetCount() const { return missedMandatoryTargetCount_; }
  bool IsMandatoryTarget() const { return mandatoryTarget_; }
  /// Crossings whose time with the trunk turned too far stayed within the allowance.
  int CountValidCrossings(float maxAllowedBadRotationTime) const {
    return CountValidCrossings(missions::MetricBucket::Global, maxAllowedBadRotationTime);
  }
  int CountValidCrossings(missions::MetricBucket bucket, float maxAllowedBadRotationTime) const;
  /// 1 without crossings; the share of crossing time that was not spent turned, weighted by how far it turned.
  float GetMidlineCrossingScore(missions::MetricBucket bucket, float maxAllowedBadRotationTime, float lowCutOff,
                                float highCutOff) const;
  missions::SimpleMetricsScorer MidlineCrossingScorer(float maxAllowedBadRotationTime, float lowCutOff,
                                                      float highCutOff) const;

 protected:
  void OnUpdate() override;

 private:
  LaneTarget currentTarget_;
  Ref<player::PlayerCharacterController> player_;
  missions::Handedness controlHand_ = missions::Handedness::Left;
  float maxSlope_, maxSlopeThreshold_;
  bool mandatoryTarget_ = false;
  int missedMandatoryTargetCount_ = 0;
  float missedTargetPenalty_ = 0.9f;
};

/// One window a crossing, kept when the arm reached far enough or the target was wide: its farthest mean distance
/// from the wrist to both shoulders, over a full reach.
class MidlineCrossingReachMetric : public missions::WindowedFloatMetric {
 public:
  struct Config {
    float minWindowLength = 0;
    float maxReach = 0.15f;
    float maxSlope = 0.6f, maxSlopeThreshold = 0.6f;
    float maxReachThreshold = 0.85f;
    Ref<player::PlayerCharacterController> characterController;
  };
  struct ScorerRawData {
    float AvgScore = 0, MaxScore = 0;
  };

  explicit MidlineCrossingReachMetric(const Config& config);

  void SetTarget(LaneTarget target);
  void ClearTarget();
  /// To either side, steeply enough.
  bool IsTargetAngleWideEnough() const;
  bool GetTargetDifficulty() const { return difficultTarget_; }
  void OnMetricResult(const engine::MotionMetricResult& result) override;
  /// Of the windows' aggregates; 0 without any.
  float GetAvgScore(missions::MetricBucket bucket = missions::MetricBucket::Global) const;
  float GetMaxScore(missions::MetricBucket bucket = missions::MetricBucket::Global) const;
  missions::SimpleMetricsScorerWithRaw<ScorerRawData> GetScorer() const;

 protected:
  void OnUpdate() override;

 private:
  LaneTarget currentTarget_;
  Ref<player::PlayerCharacterController> player_;
  missions::Handedness controlHand_ = missions::Handedness::Left;
  float maxSlope_, maxSlopeThreshold_, maxReach_, maxReachThreshold_;
  bool difficultTarget_ = false;
  double lastTimeStamp_ = 0;
  float sameShoulderDistance_ = 0, otherShoulderDistance_ = 0;
  bool sameShoulderSeen_ = false, otherShoulderSeen_ = false;
};

/// One window a target's approach, until it is collected: the side changes made on the way.
class SpaceShipMotorControlMetric : public missions::WindowedIntMetric {
 public:
  SpaceShipMotorControlMetric();

  void SetTarget(LaneTarget target);
  void ClearTarget();
  void OnCrossSeen() { AddDataPointToCurrentWindow(1); }
  /// The mean side changes; 0 without a window.
  float GetRawScore(missions::MetricBucket bucket) const;
  /// 1 up to `lowCutoff` side changes, 0 from `highCutoff` on, averaged over the windows.
  float GetScore(missions::MetricBucket bucket, float lowCutoff, float highCutoff) const;
  missions::SimpleMetricsScorerWithDictionaryRaw GetScorer(float lowCutoff, float highCutoff) const;
  /// Of the open window.
  int CurrentSideChanges() const;

 protected:
  void OnUpdate() override;

 private:
  LaneTarget currentTarget_;
};

}  // namespace orvessa::games
