#pragma once

#include "games/gatherers/fingers/finger_metrics.h"
#include "games/gatherers/game_gatherer.h"
#include "missions/metrics/measures/distance_travelled_metric.h"
#include "missions/metrics/scorers/combining_scorers.h"
#include "missions/metrics/scorers/ratio_scorers.h"

namespace orvessa::games {

struct SideJumpData : missions::MetricsGathererData {
  int ThrustCounter = 0, JumpCounter = 0;
  float TimingLastJumpTime = -kInfinity, TimingLastNearCollectibleTime = -kInfinity, LastPinchTime = -kInfinity;
  bool TimingConditionsMet = false;  ///< A jump came near a collectable, and waits for its judgement.
};

/// The side-jump game's tuning; the metrics' parts take effect at the next reset or stash.
struct SideJumpTuning {
  float pinchWindowInSeconds = 5;
  float pinchQuality_distanceMargin = 0.005f;  ///< Metres.
  float handDissociation_prePinchWindowLength = 1, handDissociation_postPinchWindowLength = 0.5f;
  float handDisplacement_lowCutoff = 0.06f, handDisplacement_highCutoff = 0.15f;
  float handPalmAngleDisplacement_lowCutoff = 10, handPalmAngleDisplacement_highCutoff = 30;
  float timing_windowSize = 0.5f;
  float fluencyScore_lowCutoff = 0, fluencyScore_highCutoff = 0.09f;
  float fluencyScore_stopOffset = 0;
  float fluencyScore_minTimeToStop = 0.5f, fluencyScore_minTimeToStopOnYMovement = 5;
  Vector3 fluencyScore_positionMask{1, 0, 1};
  float fingerIsolation_baselineWindow = 1;
  float fingerIsolation_lowCutoff = 10, fingerIsolation_highCutoff = 30;
};

struct SideJumpMetrics : missions::MetricCollection {
  SideJumpMetrics(SceneObject& player, Handedness handedness, const SideJumpTuning& tuning);

  PinchCountMetric IndexPinchMetric, MiddlePinchMetric;
  missions::SimpleCountMetric GoodIndexPinchCount, GoodMiddlePinchCount;
  FingerDistanceMetric ThumbIndexFingerDistanceMetric, ThumbIndexFingerKnuckleDistanceMetric,
      ThumbKnuckleIndexFingerDistanceMetric, ThumbMiddleFingerDistanceMetric, ThumbMiddleFingerKnuckleDistanceMetric,
      ThumbKnuckleMiddleFingerDistanceMetric;
  HandDissociationMetric HandDissociationMetric;
  missions::DistanceTravelledMetric DistanceTravelledMetric;
  FingerIsolationMetrics FingerIsolationMetrics;
  missions::SimpleCountMetric TimingJumpCountGood, TimingJumpCountBad;
};

/// Measures the side-scroller whose character jumps and dives on pinches of the thumb with the index or the middle
/// finger: the quality of the pinches, how still the hand and the other fingers stay, jumps timed to collectables and
/// the fluency of the run.
class MetricsGathererSideJump : public GameGatherer<SideJumpData, SideJumpMetrics>, public SideJumpTuning {
 public:
  /// A tutorial's run is not scored on fluency.
  static constexpr std::string_view TUTORIALMODESTRING = "mode_sidejump_tutorial";

  bool IsRightHanded() { return GetHandedness() == Handedness::Right; }
  bool IsLeftHanded() { return !IsRightHanded(); }
  /// Index and middle pinches of the last `pinchWindowInSeconds`.
  float PinchCountInWindow() const { return static_cast<float>(pinchesInWindow_.size()); }
  int TimingJumpCountTotal() {
    return CurrentMetrics().TimingJumpCountGood.Count() + CurrentMetrics().TimingJumpCountBad.Count();
  }

  missions::CountRelationScorer GetIndexPinchQualityScorer();
  missions::CountRelationScorer GetMiddlePinchQualityScorer();
  /// Of the fingers that pinched, weighted by their pinches.
  missions::ScorerPtr GetPinchQualityScorer();
  missions::SimpleMetricsScorer GetHandMovementDissociationScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetTimingScorer();
  /// Each dive forgives one stop of the run.
  missions::SimpleMetricsScorerWithDictionaryRaw GetFluencyScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetFingerIsolationScorer();

  missions::OptionalHandedness ConfiguredHandedness() const override { return hand_.AsOptional(); }
  level::GameValues GetGameStats() override;
  level::GameValues GetGameSettings() override;
  ScorerList GetScorersWithLayout() override;
  std::vector<level::MetricLog> GetScorersForLevelLog() override;
  missions::ScorerPtr GetLiveMetricScorer(const std::string& metricId) override;
  std::vector<input::DebugMetric> GetDebugMetrics() override;

 private:
  std::unique_ptr<SideJumpMetrics> InstantiateMetrics() override;
  void OnStateTransition(State state) override { CurrentMetrics().HandDissociationMetric.Clear(); }
  void OnUpdateAlways() override;
  void OnUpdate() override;
  void JudgePinches(bool index, bool middle);
  void JudgeTiming(float now);
  Handedness GetHandedness() { return hand_.Get(); }

  ChosenHand hand_;
  std::vector<float> pinchesInWindow_;
};

}  // namespace orvessa::games
