#pragma once

#include "games/gatherers/drawing/graph_motor_metrics.h"
#include "games/gatherers/game_gatherer.h"

namespace orvessa::games {

struct GraphMotorGathererData : missions::MetricsGathererData {
  std::vector<float> TimePerShape;  ///< Seconds of each completed shape, from its attempt's first line.
  int SuccessCount = 0;
  int FailCount = 0;  ///< Failed attempts.
};

struct GraphMotorMetrics : missions::MetricCollection {
  GraphMotorMetrics(GraphMotorController& controller, SelfRegulationMetric::Config selfRegulation,
                    SmoothnessMetric::Config smoothness, AccuracyMetric::Config accuracy);

  SelfRegulationMetric SelfRegulation;
  SmoothnessMetric Smoothness;
  StartEndAccuracyMetric StartEndAccuracy;
  AccuracyMetric Accuracy;
};

/// Measures the drawing game: the four qualities of every completed shape, the drawing times, and the shapes done and
/// failed. In touch mode the metrics gather but no metric is reported.
class MetricsGathererGraphMotor final : public GameGatherer<GraphMotorGathererData, GraphMotorMetrics> {
 public:
  static constexpr char NUMBERMODEID[] = "mode_graph_motor_3";
  static constexpr char LETTERMODEID[] = "mode_graph_motor_4";

  Ref<GraphMotorController> graphMotorController;  ///< Left empty, the level's.
  SelfRegulationMetric::Config selfRegulationConfig{0.02f};
  float selfRegulation_lowCutoff = 1.5f, selfRegulation_highCutoff = 10;  ///< Grid widths.
  SmoothnessMetric::Config smoothnessConfig{0.01f, 0.05f, 80, 0.5f};
  float smoothness_lowCutoff = 0.5f, smoothness_highCutoff = 5;  ///< Stops per grid width drawn.
  float startEndAccuracy_lowCutoff = 0.05f, startEndAccuracy_highCutoff = 0.2f;
  AccuracyMetric::Config accuracyConfig{0.05f};
  float accuracy_lowCutoff = 1.5f, accuracy_highCutoff = 6;
  float CurrentShapeTime = 0;
  bool shapeInProgress = false;

  /// The id of the success statistic for the level's mode.
  static std::string SuccessIdFor(std::string_view modeId);

  missions::SimpleMetricsScorerWithDictionaryRaw GetSelfRegulationScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetSmoothnessScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetStartEndAccuracyScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetAccuracyScorer();

  level::ResultScreenConfiguration ConfigureResultScreen() override;
  level::GameValues GetGameStats() override;
  level::GameValues GetGameSettings() override;
  ScorerList GetScorersWithLayout() override;
  missions::ScorerPtr GetLiveMetricScorer(const std::string& metricId) override;
  std::vector<input::DebugMetric> GetDebugMetrics() override;

 private:
  GraphMotorController& Game();
  std::unique_ptr<GraphMotorMetrics> InstantiateMetrics() override;
  void OnUpdateAlways() override;
  void HandleDrawingTime();
};

}  // namespace orvessa::games
