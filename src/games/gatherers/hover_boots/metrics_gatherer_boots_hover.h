#pragma once

#include "games/gatherers/game_gatherer.h"
#include "games/gatherers/hover_boots/hover_boots_measurement.h"
#include "missions/metrics/scorers/ratio_scorers.h"
#include "util/predicate_accumulator.h"

namespace orvessa::games {

/// Measures the hover-boots courses: balance and turning in all of them, and more by the type of course.
class MetricsGathererBootsHover : public GameGatherer<BootsHoverData, BootsHoverMetrics, BootsHoverConfig>,
                                  public BootsHoverTuning {
 public:
  enum class GameType { OxygenTank, Obstacle, FlowerMatchCourse, FlowerSorting };
  /// The flower course of this mode is not scored on categorization.
  static constexpr std::string_view TUTORIALMODESTRING = "mode_hovering1";

  GameType gameType = GameType::OxygenTank;

  bool IsMoving() { return CurrentMetrics().Moving.IsMatched(); }
  bool IsTurning() { return CurrentMetrics().Turning.IsMatched(); }
  bool IsStressed() { return Player().RemainingOxygenInSeconds() < stress_maxOxygen; }
  /// By the cards' limits, which are more lenient than the score's.
  bool IsExcessiveHipRotation() { return CurrentMetrics().HipLineRotationMetricForFeedback.IsExcessiveRotation(); }
  /// For a card's `predicate`.
  void HasExcessiveHipRotation(util::PredicateAccumulator& accumulator) {
    accumulator.AddVerdict(IsExcessiveHipRotation());
  }

  level::GameValues GetGameStats() override;
  level::GameValues GetGameSettings() override;
  ScorerList GetScorersWithLayout() override;
  /// Ends with each leg's share of the time in front.
  std::vector<level::MetricLog> GetScorersForLevelLog() override;
  missions::ScorerPtr GetLiveMetricScorer(const std::string& metricId) override;
  std::vector<input::DebugMetric> GetDebugMetrics() override;

 private:
  using RawScorer = missions::SimpleMetricsScorerWithDictionaryRaw;

  std::unique_ptr<BootsHoverMetrics> InstantiateMetrics() override;
  void OnUpdateAlways() override;
  void OnReconfigure() override;

  /// All that the level has to collect; without that tag, those delivered so far.
  int FlowerCount();
  missions::TimeWeightedCountScorer GetBalanceScorer();
  missions::WeightedTimeScorer GetMotionDissociationScorer();
  RawScorer GetSpatialOrientationScorer();
  RawScorer GetSteeringScorer();
  RawScorer GetPlatformControlScorer();
  RawScorer GetCategorizationScorer();
};

}  // namespace orvessa::games
