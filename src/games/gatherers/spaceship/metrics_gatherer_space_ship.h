#pragma once

#include "games/gatherers/game_gatherer.h"
#include "games/gatherers/gatherer_card.h"
#include "games/gatherers/spaceship/spaceship_metrics.h"
#include "missions/feedback/feedback_simple_predicate.h"
#include "missions/metrics/families/count_metric.h"
#include "missions/metrics/measures/body_based_attention_metric.h"

namespace orvessa::player {
class SpaceShipController;
}

namespace orvessa::games {

enum class ControlState { DeadZone, LeftZone, RightZone };
enum class VisualDiscriminationEventType { GoodCollected, BadCollected, GoodPassed, BadPassed };

struct SpaceShipData : missions::MetricsGathererData {
  ControlState controlState = ControlState::DeadZone;  ///< Of the steering in the last frame of flight.
  ControlState lastSide = ControlState::DeadZone;      ///< The last zone that was not the dead one.
};

/// The space-ship game's thresholds and cutoffs. Those of the metrics take effect at the next reset or stash.
struct SpaceShipTuning {
  SpaceshipShoulderLineRotationMetric::Config midlineCrossingFeedbackMetricConfig{30};
  float maxTimeBadShoulderRotationForQuality = 0.15f;  ///< Seconds a crossing may be turned before it costs.
  float highCutOffForForQuality = 25;                  ///< Degrees at which the cost is full.
  MidlineCrossingQualityMetric::Config midlineCrossingQualityMetricConfig{14, 0.25f, 0.6f, 0.5f};
  MidlineCrossingQualityMetric::Config midlineCrossingReachGuardMetricConfig{25, 0.25f, 0.6f, 0.5f};
  MidlineCrossingReachMetric::Config midlineCrossingReachMetricConfig{0.5f, 0.15f, 0.6f, 0.6f, 0.85f};
  float maxTimeBadShoulderRotationForReach = 0.25f;
  float motorControl_lowCutoff = 1, motorControl_highCutoff = 3;  ///< Side changes a target.
  float attention_lowCutoff = 0.01f, attention_highCutoff = 0.25f;
};

struct SpaceShipMetrics : missions::MetricCollection {
  SpaceShipMetrics(player::PlayerCharacterController& player, const SpaceShipTuning& tuning);

  games::SpaceshipShoulderLineRotationMetric ShoulderLineRotationMetric;
  games::MidlineCrossingQualityMetric MidlineCrossingQualityMetric;
  games::MidlineCrossingQualityMetric MidlineCrossingReachGuardMetric;  ///< Only guards the reach.
  games::MidlineCrossingReachMetric MidlineCrossingReachMetric;
  missions::BodyBasedAttentionMetric BodyBasedAttentionMetric;
  SpaceShipMotorControlMetric MotorControlMetric;
  missions::SimpleCountMetric GoodCollectedMetric, GoodTargetsPassedMetric;
  missions::SimpleCountMetric BadTargetsCollectedMetric, BadTargetsPassedMetric;
  missions::SimpleListMetric<VisualDiscriminationEventType> TargetsDiscriminatedListMetric;
};

/// Measures the space-ship game: each stay of the steering in the zone beyond the body's midline is a crossing, judged
/// by how still the trunk kept and how far the arm reached; side changes on the way to each target; and, on a lane of
/// look-alikes, which items were taken and which passed.
class MetricsGathererSpaceShip : public GameGatherer<SpaceShipData, SpaceShipMetrics>, public SpaceShipTuning {
 public:
  enum class DiscriminationType { None, Colors, Patterns, Numbers };

  /// The steering leaves the dead zone beyond this.
  static constexpr float MIN_VALUE_FOR_LEAVING_DEADZONE = 0.1f;
  static constexpr float lowCutOffForQuality = 14;

  Ref<player::SpaceShipController> spaceShipController;  ///< Left empty, the scene's.
  DiscriminationType discriminationType = DiscriminationType::None;

  /// The player steers with the left arm.
  bool LeftHandedControl();
  std::string DiscriminationMetricId() const;
  bool IsAcceptableShoulderRotation() { return CurrentMetrics().ShoulderLineRotationMetric.IsMatching; }
  bool TargetsLoaded() const { return !targetItems_.empty(); }
  bool HasBadItems() const { return !badItems_.empty(); }
  bool AllTargetsPassed() const { return allTargetsPassed_; }
  bool IsFlying();
  /// Forgets the zone of the steering.
  void ResetState() { CurrentData().controlState = ControlState::DeadZone; }

  missions::SimpleMetricsScorer GetMidlineCrossingQualityScorer();
  missions::SimpleMetricsScorerWithRaw<MidlineCrossingReachMetric::ScorerRawData> GetMidlineCrossingReachScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetMotorControlScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetBodyAttentionScorer();
  missions::SimpleMetricsScorerWithDictionaryRaw GetDiscriminationScorer();

  missions::OptionalHandedness ConfiguredHandedness() const override;
  level::GameValues GetGameStats() override;
  level::GameValues GetGameSettings() override;
  ScorerList GetScorersWithLayout() override;
  missions::ScorerPtr GetLiveMetricScorer(const std::string& metricId) override;
  std::vector<input::DebugMetric> GetDebugMetrics() override;

 private:
  /// A lane item, and where it was last seen, should it be gone.
  struct Item {
    LaneTarget item;
    float z = 0;
    bool collected = false;
  };

  std::unique_ptr<SpaceShipMetrics> InstantiateMetrics() override;
  void OnBeforeStash() override { ResetState(); }
  void OnAfterUnstash() override { ResetState(); }
  void OnUpdate() override;
  void LoadTargets();
  void UpdateTargets();
  void SetCurrentTarget();
  void UpdateCrossingWindows(ControlState before, ControlState zone);
  player::SpaceShipController* Ship();

  std::vector<Item> targetItems_, badItems_;
  std::size_t currentTargetIndex_ = 0;
  bool allTargetsPassed_ = false;
};

/// Shows when the shoulder line has stayed turned too far for `timeToShow`.
class FeedbackSpaceShipUpperBodyRotation final
    : public GathererCard<MetricsGathererSpaceShip, missions::FeedbackSimplePredicate> {
 public:
  FeedbackSpaceShipUpperBodyRotation() {
    timeToShow = 0.5f;
    cooldownTime = 8;
  }

 protected:
  bool ConditionHolds() override { return !metricsGatherer->IsAcceptableShoulderRotation(); }
};

}  // namespace orvessa::games
