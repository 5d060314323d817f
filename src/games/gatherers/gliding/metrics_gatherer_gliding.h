#pragma once

#include "games/gatherers/game_gatherer.h"
#include "games/gatherers/gliding/gliding_measurement.h"
#include "missions/metrics/scorers/combining_scorers.h"
#include "missions/metrics/scorers/ratio_scorers.h"

namespace orvessa::games {

/// Measures the gliding game: the posture while in the air and, on a level with two targets or more, how the player
/// plans and steers. Targets and landings count for the level even while a card is up.
class MetricsGathererGliding : public GameGatherer<GlidingData, GlidingMetrics>, public GlidingTuning {
 public:
  /// The character flies on open wings, and is not being landed.
  bool IsGliding();
  bool IsTurning() { return IsGliding() && CurrentMetrics().Turning.IsMatched(); }
  /// The patient's arms are spread, whatever the character does.
  bool IsMotionInputGliding() { return CurrentMetrics().GlidingByMotion.IsMatched(); }
  bool IsExcessiveTorsoBent() { return CurrentMetrics().TorsoBendingMetric.IsExcessiveBent(); }
  /// One straight elbow is enough.
  bool IsArmsStretched() { return CurrentMetrics().GlidingElbowFlexionMetric.AnyMatched(); }

  /// The mean of the next two.
  missions::WeightedAverageScorer GetCognitivePerformanceEfficiencyScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetPlanningScorer();
  missions::SimpleMetricsScorer GetSequenceScorer();
  /// The mean of the next two.
  missions::WeightedAverageScorer GetQualityScorer();
  /// Sets all the time spent bent against the time spent turning.
  missions::WeightedTimeScorer GetExcessiveBentTimeScorer();
  missions::WeightedTimeScorer GetArmsNotStretchedScorer();
  missions::WeightedTimeScorer GetEnduranceScorer();
  missions::SimpleMetricsScorer GetShoulderAngleSymmetryScorer();
  missions::SimpleMetricsScorer GetInhibitionScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetMotorControlScorer();

  level::GameValues GetGameSettings() override;
  ScorerList GetScorersWithLayout() override;
  missions::ScorerPtr GetLiveMetricScorer(const std::string& metricId) override;
  std::vector<input::DebugMetric> GetDebugMetrics() override;

 private:
  std::unique_ptr<GlidingMetrics> InstantiateMetrics() override;
  void OnUpdateAlways() override;
  void TrackThinkingTime();
  void TrackLandings();
};

}  // namespace orvessa::games
