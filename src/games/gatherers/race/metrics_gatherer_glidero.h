#pragma once

#include "games/gatherers/game_gatherer.h"
#include "games/gatherers/race/race_measurement.h"
#include "missions/metrics/scorers/ratio_scorers.h"
#include "missions/metrics/scorers/simple_scorers.h"

namespace orvessa::player {
class HoverbikeController;
}

namespace orvessa::games {

/// Measures the hover-bike race, driven by both arms: how long the player keeps driving, whether the wrists stay
/// below and inside the shoulders, whether the trunk stays upright in turns, how often the bike hits something for
/// the way it goes, how smoothly it goes, and how still the body stays.
class MetricsGathererGlidero : public GameGatherer<missions::MetricsGathererData, RaceMetrics>, public RaceTuning {
 public:
  using RawScorer = missions::SimpleMetricsScorerWithDictionaryRaw;

  /// Left empty, the bike that the player rides.
  Ref<player::HoverbikeController> hoverBikeController;
  bool IsRacing = false;
  bool IsTurning = false;

  RawScorer GetEnduranceScorer();
  RawScorer GetEnduranceScorer(float lowCutoff, float highCutoff);
  missions::SimpleMetricsScorer GetBilateralScorer();
  missions::WeightedTimeScorer GetMotionDissociationScorer();
  RawScorer GetMotorControlScorer();
  RawScorer GetMotorControlScorer(float lowCutoff, float highCutoff, float distanceWeight);
  RawScorer GetFluencyScorer();

  level::GameValues GetGameSettings() override;
  ScorerList GetScorersWithLayout() override;
  missions::ScorerPtr GetLiveMetricScorer(const std::string& metricId) override;
  std::vector<input::DebugMetric> GetDebugMetrics() override;

 private:
  std::unique_ptr<RaceMetrics> InstantiateMetrics() override;
  void OnUpdateAlways() override;
  player::HoverbikeController* Bike();
};

}  // namespace orvessa::games
