/*
 * Turns what the hover-boots metrics gathered into scores, statistics, log entries and debug rows.
 * OnUpdateAlways first chooses which metrics gather, then sets the relaxed or stressed mode and
 * counts the flower placements. The scorer methods read those metrics and counts together with the
 * cutoffs inherited from BootsHoverTuning, and GetScorersWithLayout picks among them by
 * `gameType`. Some scorers and providers keep references to the current metrics or data, which
 * therefore have to outlive them.
 */
#include "games/gatherers/hover_boots/metrics_gatherer_boots_hover.h"

#include "catalog/data/game_experience_level.h"
#include "catalog/localization/localization_manager.h"
#include "input/motion/motion_input.h"
#include "level/session/level_tags.h"
#include "level/status/level_status_controller.h"
#include "platform/core/text_template.h"
#include "player/core/player_events.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/scene/object_id.h"

namespace orvessa::games {
namespace {

using namespace missions;
using namespace missions::MetricId;
using Gatherer = MetricsGathererBootsHover;
using input::MotionInput;
namespace Inputs = input::MotionInputDeclaration;

constexpr float kPenaltyPerWrongPlacement = 0.2f;
/// One to pick it up, one to put it down.
constexpr int kStopsPerFlower = 2;

// Without a controller or a level the answer is false, so a flower match course is then scored on
// categorization too.
bool IsTutorialLevel() {
  const auto controller = level::LevelStatusController::Instance();
  return controller && controller->Level() && controller->Level()->GameModeId() == Gatherer::TUTORIALMODESTRING;
}

// Adds up the time with either leg in front; time with neither is left out, so the two legs'
// shares make up the whole. The provider holds a reference and reads the metrics anew at each
// call.
SimpleMetricHasTime EitherLegTime(const BootsHoverMetrics& metrics) {
  return SimpleMetricHasTime([&metrics](MetricBucket bucket) {
    return metrics.TimeLeftLegMetric.GetTime(bucket) + metrics.TimeRightLegMetric.GetTime(bucket);
  });
}

}  // namespace

// The gatherer is its own BootsHoverTuning, so `*this` hands the constructor the limits as they
// stand at this moment.
std::unique_ptr<BootsHoverMetrics> Gatherer::InstantiateMetrics() {
  return std::make_unique<BootsHoverMetrics>(Player(), *this);
}

void Gatherer::OnUpdateAlways() {
  CurrentMetrics().ChooseWhatGathers(MotionInput::GetValue(Inputs::MoveForward));
  CurrentMetrics().SetMode(IsStressed() ? MetricMode::Stressed : MetricMode::Relaxed);
  using Bus = player::PlayerEventsTrackingSystem;
  // HasEvent only answers yes or no, so each of the two counters rises by at most one in an
  // update.
  if (Bus::HasEvent<player::PlayerWrongPositionUnpackAttempt>()) ++CurrentData().wrongFlowerPositionAttempts;
  if (Bus::HasEvent<player::PlayerCorrectPositionUnpack>()) ++CurrentData().correctFlowerPositionAttempts;
}

// An empty id, or one that is not found, leaves the former target in place.
void Gatherer::OnReconfigure() {
  if (config_.targetId.empty()) return;
  if (const auto target = world::ObjectId::FindWithId(config_.targetId)) {
    CurrentMetrics().ReachTargetMetric.SetTarget(target->FindInChildren<world::CollectableItem>());
  }
}

// The amounts are summed over all types, so 3 of one and 2 of another make 5. Without the tag the
// total equals the correct placements, and the first term in GetCategorizationScorer is then 1 as
// soon as there is one.
int Gatherer::FlowerCount() {
  const auto* published = level::LevelTags::Container().GetTag<level::LevelCollectablesAmount>();
  if (!published) return CurrentData().correctFlowerPositionAttempts;
  int count = 0;
  for (const auto& [type, amount] : published->map) count += amount;
  return count;
}

TimeWeightedCountScorer Gatherer::GetBalanceScorer() {
  const BootsHoverMetrics& metrics = CurrentMetrics();
  return TimeWeightedCountScorer(MG_BOOTSHOVER_METRIC_BALANCE)
      .WithTime(metrics.Moving)
      .WithBalancingFactor(balanceScoreFactor)
      .Add(metrics.AnkleSpeedTooHighCount, balanceMetric_sideStepWeight)
      .Add(metrics.WristMoveCount, balanceMetric_wristMoveWeight)
      .Add(metrics.FallCount, balanceMetric_fallWeight);
}

// The hip metric gathers only while Turning is matched, so the excessive time is set against the
// turning during which it was measured.
WeightedTimeScorer Gatherer::GetMotionDissociationScorer() {
  const BootsHoverMetrics& metrics = CurrentMetrics();
  return {MG_BOOTSHOVER_MOTION_DISSOCIATION, metrics.Turning,
          metrics.HipLineRotationWhileTurningMetric.ExcessiveRotationTimeProvider(),
          WeightedTimeScorer::Mode::NegativeTime};
}

Gatherer::RawScorer Gatherer::GetSpatialOrientationScorer() {
  return CurrentMetrics().ReachTargetMetric.GetSpatialOrientationScorer(
      MG_BOOTSHOVER_METRIC_SPATIALORIENTATION, spatialOrientation_lowCutoff, spatialOrientation_highCutoff);
}

Gatherer::RawScorer Gatherer::GetSteeringScorer() {
  return CurrentMetrics().ReachTargetMetric.GetMotorControlScorer(
      MG_BOOTSHOVER_METRIC_MOTOR_CONTROL_OXYGEN, motorControl_steeringLowCutoff, motorControl_steeringHighCutoff);
}

Gatherer::RawScorer Gatherer::GetPlatformControlScorer() {
  const Cutoffs cutoffs{platformMotorControl_lowCutoff, platformMotorControl_highCutoff};
  // 2 collisions over 8 platforms give 0.25. Without a platform the ratio is 0, which avoids the
  // division but is also the best value where lower is better; GetScorersWithLayout therefore
  // marks that case as lacking data.
  const auto collisionsPerPlatform = [&metrics = CurrentMetrics()](MetricBucket bucket) {
    const int platforms = metrics.AbovePlatformTimerMetric.PlatformCount(bucket);
    return platforms < 1 ? 0 : static_cast<float>(metrics.CollisionCountMetric.GetCount(bucket)) / platforms;
  };
  return RawScorer(MG_BOOTSHOVER_MOTOR_CONTROL_PLATFORM, collisionsPerPlatform,
                   [=](MetricBucket bucket) { return cutoffs.LowerIsBetter(collisionsPerPlatform(bucket)); })
      .WithRaw([=](MetricBucket) { return cutoffs.ToRawData(); });
}

Gatherer::RawScorer Gatherer::GetCategorizationScorer() {
  const int flowers = FlowerCount();
  // With 10 flowers, 8 correct placements and 1 wrong one give 0.8 - 0.2 = 0.6; with 5 wrong ones
  // the result is -0.2, clamped to 0. The flower total is fixed when the scorer is built, the
  // placements are read at each call, and the bucket makes no difference.
  const auto score = [&data = CurrentData(), flowers](MetricBucket) {
    if (flowers < 1) return 0.0f;
    return Clamp01(static_cast<float>(data.correctFlowerPositionAttempts) / flowers -
                   kPenaltyPerWrongPlacement * data.wrongFlowerPositionAttempts);
  };
  return RawScorer(MG_BOOTSHOVER_CATEGORIZATION, score).WithRaw([=](MetricBucket) {
    return RawDataMap{{RawKeys::Config, RawDataMap{{"flowerCount", flowers}}}};
  });
}

ScorerList Gatherer::GetScorersWithLayout() {
  using enum GameType;
  const BootsHoverMetrics& metrics = CurrentMetrics();
  // Only flower courses have stops to allow for in the fluency score: 5 flowers make 10 of them,
  // and the other courses get 0.
  const int flowers = gameType == FlowerMatchCourse || gameType == FlowerSorting ? FlowerCount() : 0;
  ScorerList list{
      GetBalanceScorer().WithLayout(),
      GetMotionDissociationScorer().WithLayout(),
      metrics.DistanceTravelledMetric
          .GetFluencyScorer(MG_BOOTSHOVER_METRIC_FLUENCY, fluencyScore_lowCutoff, fluencyScore_highCutoff,
                            kStopsPerFlower * flowers)
          .WithLayout(),
  };
  // The oxygen course ends in this branch, so it gets neither platform control nor attention.
  // Without a target it keeps just the three scorers above.
  if (gameType == OxygenTank) {
    if (!metrics.ReachTargetMetric.HasTargets()) return list;
    list.push_back(GetSpatialOrientationScorer().WithLayout());
    list.push_back(GetSteeringScorer().WithLayout());
    list.push_back(
        metrics.ReachTargetMetric.GetPlanningScorer(MG_BOOTSHOVER_METRIC_PLANNING, planning_local_pathLengthCutoff)
            .WithLayout());
    return list;
  }
  // The tutorial check concerns the match course alone; sorting is scored on categorization in any
  // case, but gets no platform control below.
  if (gameType == FlowerSorting || (gameType == FlowerMatchCourse && !IsTutorialLevel())) {
    list.push_back(GetCategorizationScorer().WithSufficientData(flowers > 0));
  }
  if (gameType != FlowerSorting) {
    list.push_back(GetPlatformControlScorer().WithSufficientData(metrics.AbovePlatformTimerMetric.PlatformCount() > 0));
  }
  list.push_back(metrics.BodyBasedAttentionMetric
                     .GetAttentionScorer(MG_BOOTSHOVER_METRIC_BODY_ATTENTION, attention_lowCutoff, attention_highCutoff)
                     .WithLayout());
  return list;
}

std::vector<level::MetricLog> Gatherer::GetScorersForLevelLog() {
  auto logs = GameGatherer::GetScorersForLevelLog();
  const BootsHoverMetrics& metrics = MainMetrics();
  // Each leg's time is set against that of both: with 30 s left and 10 s right, the two entries
  // stand for 30 of 40 s and 10 of 40 s.
  for (const auto& [id, leg] :
       {std::pair("left", &metrics.TimeLeftLegMetric), std::pair("right", &metrics.TimeRightLegMetric)}) {
    const WeightedTimeScorer share(id, EitherLegTime(metrics), *leg, WeightedTimeScorer::Mode::PositiveTime);
    std::ranges::move(share.ToMetricLogs(), std::back_inserter(logs));
  }
  return logs;
}

// Steering answers to two ids. Ids that are not handled here go on to the base class.
ScorerPtr Gatherer::GetLiveMetricScorer(const std::string& metricId) {
  if (metricId == MG_BOOTSHOVER_MOTION_DISSOCIATION) return Retained(GetMotionDissociationScorer());
  if (metricId == MG_BOOTSHOVER_MOTOR_CONTROL_PLATFORM) return Retained(GetPlatformControlScorer());
  if (metricId == MG_BOOTSHOVER_METRIC_MOTOR_CONTROL_OXYGEN || metricId == "bootshover_motor_control")
    return Retained(GetSteeringScorer());
  return GameGatherer::GetLiveMetricScorer(metricId);
}

level::GameValues Gatherer::GetGameStats() {
  const BootsHoverMetrics& metrics = CurrentMetrics();
  const float total = EitherLegTime(metrics).GetTime(MetricBucket::Global);
  // 30 s left and 10 s right give 75 and 25, without decimals. Before either leg has been in
  // front, both show 0 instead of dividing by zero.
  const auto share = [=](const SimpleTimingMetric& leg) {
    return FixedText(total > 0 ? leg.TimeMatching() / total * 100 : 0, 0);
  };
  auto stats = GameGatherer::GetGameStats();
  stats.Set("metric_active_leg_lr",
            FillTemplate(catalog::LocalizationManager::GetLocalizedStringForKey("metric_leg_shares"),
                         {share(metrics.TimeLeftLegMetric), share(metrics.TimeRightLegMetric)}));
  return stats;
}

level::GameValues Gatherer::GetGameSettings() {
  const auto& oxygen = Player().oxygenController;
  // This is how long a full supply lasts, not what is left: a maximum of 60 drained at 0.5 a
  // second gives 120. Without a controller or a positive drain rate the setting becomes false
  // rather than a number.
  const int seconds = oxygen && oxygen->autoDrainRate > 0 ? RoundToInt(oxygen->maxValue / oxygen->autoDrainRate) : 0;
  return {{"game_statistic_label_oxygen", seconds > 0 ? level::GameValue(seconds) : level::GameValue(false)}};
}

std::vector<input::DebugMetric> Gatherer::GetDebugMetrics() {
  const BootsHoverMetrics& metrics = CurrentMetrics();
  const auto& targets = metrics.ReachTargetMetric.global().targets;
  const auto& path = metrics.DistanceTravelledMetric;
  // Excessive rotation is shown by the score's limits and only gathered while turning; the plain
  // rotation row reads the feedback metric, which gathers at all times.
  const auto& hips = metrics.HipLineRotationWhileTurningMetric;
  return {
      TimesRow(),
      {"move / turn", fmt::format("{} ({})/ {} ({})", IsMoving(), MotionInput::GetValue(Inputs::MoveForward),
                                  IsTurning(), MotionInput::GetValue(Inputs::Turn))},
      {"so raw", GetSpatialOrientationScorer().GetRawScore()},
      {"# Collisions / # platforms",
       fmt::format("{} / {}", metrics.CollisionCountMetric.Count(), metrics.AbovePlatformTimerMetric.PlatformCount())},
      {"distance travelled g", path.DistanceTravelled()},
      {"fluency stop/turn", fmt::format("{} / {}", path.StopCount(), path.ExcessiveTurnCount())},
      {"spatial awareness",
       targets.empty() ? "" : fmt::format("{} / {}", targets[0].timeTowardsTarget, targets[0].timeAwayFromTarget)},
      {"hip line rotation", metrics.HipLineRotationMetricForFeedback.LastValue()},
      {"hip line bad", fmt::format("{}: {} ({}/{})", hips.LastValue(), hips.IsExcessiveRotation(),
                                   hips.ExcessiveRotationTime(), metrics.Turning.TimeMatching())},
      {"b #ankleSpeed", metrics.AnkleSpeedTooHighCount.Count()},
      {"b #wristMove", metrics.WristMoveCount.Count()},
      {"b #fall", metrics.FallCount.Count()},
      {"b score", GetBalanceScorer().GetScore()},
  };
}

}  // namespace orvessa::games
