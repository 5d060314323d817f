#pragma once

#include <optional>

#include "games/gatherers/fingers/finger_metrics.h"
#include "games/gatherers/game_gatherer.h"

namespace orvessa::games {

struct PuzzleGameData : missions::MetricsGathererData {
  std::vector<float> PaceTimings;  ///< Seconds between landings that involved no ferry.
  float SuccessfulFerryJumps = 0, FailedFerryJumps = 0;
  float fingerIsolation_lastPressTime = -kInfinity, handDisplacement_lastPressTime = -kInfinity;
  std::vector<float> InhibitionScores;  ///< One for each hasty failure.

  /// The last five.
  std::vector<float> CurrentPaceTimings() const;
};

struct PuzzleGameMetrics : missions::MetricCollection {
  PuzzleGameMetrics(Handedness handedness, float fingerBentLimit);

  PressCountMetric IndexPressMetric, MiddlePressMetric, RingPressMetric, ThumbPressMetric;
  HandDissociationMetric HandDissociationMetric;
  FingerIsolationMetrics FingerIsolationMetrics;
  WorkingMemoryMetric WorkingMemoryMetric;
  FingertipsSpeedMetric FingertipsSpeedMetric;
  FingerBentMetric IndexFingerBentMetric, MiddleFingerBentMetric, RingFingerBentMetric, LittleFingerBentMetric;
};

/// Measures the grid game, whose hops are finger presses: how still the wrist stays, the pace of hops, the timing of
/// ferries, how alone the pressing finger moves, memory of invisible paths, hasty failures at a high pace and
/// failures repeated at one spot. The counts of failures carry on across resets and a card's practice.
class MetricsGathererPuzzleGame : public GameGatherer<PuzzleGameData, PuzzleGameMetrics> {
 public:
  static constexpr float fingerPress_timeout = 0.8f;  ///< Presses closer than this are one, for the hand's measures.
  static constexpr float inhibition_maxTime = 6, monitoring_maxTime = 7, monitoring_weight = 0.2f;
  static constexpr float inhibition_paceHighThreshold = 1, inhibition_paceLowThreshold = 0.5f;  ///< Hops a second.

  struct GridPlatformData {
    world::GridPlatform::GridPlatformType PlatformType = world::GridPlatform::GridPlatformType::Normal;
    Vector3 Position;  ///< Local, when landed on.
  };

  float fingerBentWindowSeconds = 5;  ///< Of the presses that the slow-down card counts.
  float fingerbend_threshold = 100;   ///< Degrees beyond which a finger counts as bent, for the fist card.

  bool IsRightHanded() { return GetHandedness() == Handedness::Right; }
  bool IsLeftHanded() { return !IsRightHanded(); }
  /// All four fingers are bent.
  bool FistMade();
  /// Index, middle and ring presses in the last `fingerBentWindowSeconds`.
  float FingerBendsCountInWindow() const { return static_cast<float>(fingerBendsInWindow_.size()); }
  bool IsFingersMovingQuickly();
  /// The next landing records no pace.
  void ResetPaceTime() { timeLastJump_.reset(); }

  missions::SimpleMetricsScorer GetHandMovementDissociationScorer();
  missions::SimpleMetricsScorer GetPaceScorer();
  missions::SimpleMetricsScorer GetTimingScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetFingerIsolationScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetWorkingMemoryScorer();
  missions::SimpleMetricsScorer GetInhibitionScorer();
  missions::SimpleMetricsScorer GetMonitoringScorer();
  /// Water, iceberg, obstacle and sinking; the first of each but water is free.
  float MonitoringRaw() const;

  missions::OptionalHandedness ConfiguredHandedness() const override { return hand_.AsOptional(); }
  level::GameValues GetGameStats() override;
  level::GameValues GetGameSettings() override;
  ScorerList GetScorersWithLayout() override;
  missions::ScorerPtr GetLiveMetricScorer(const std::string& metricId) override;
  std::vector<input::DebugMetric> GetDebugMetrics() override;

 private:
  std::unique_ptr<PuzzleGameMetrics> InstantiateMetrics() override;
  void OnStateTransition(State state) override { CurrentMetrics().HandDissociationMetric.Clear(); }
  void OnUpdateAlways() override { CurrentMetrics().EnableDataGathering(true); }
  void OnUpdate() override;
  void TrackLandingsAndFailures(float now);
  void TrackMonitoring(float now);
  void TrackInhibition(float now);
  void TrackPresses(float now);
  Handedness GetHandedness() { return hand_.Get(); }

  ChosenHand hand_;
  std::optional<float> timeLastJump_, timeLastMistake_;
  int monitoringWaterCounter_ = 0, monitoringIcebergCounter_ = 0, monitoringObstacleCounter_ = 0,
      monitoringSinkingCounter_ = 0;
  Vector3 monitoringLastWaterPosition_;
  GridPlatformData lastPlatform_;
  std::vector<float> fingerBendsInWindow_;
};

}  // namespace orvessa::games
