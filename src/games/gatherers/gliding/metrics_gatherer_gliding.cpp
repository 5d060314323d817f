/*
 * Runs the gliding game's measurement frame by frame and turns it into scores. Each update first
 * decides which metrics gather, then times the wait before a take-off and books the landings.
 * Those two go to the main data and metrics, whereas the scorers read the current ones. Scorers
 * are built anew at each call, and the result screen and the live scores share the same getters.
 */
#include "games/gatherers/gliding/metrics_gatherer_gliding.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "player/core/player_events.h"

namespace orvessa::games {
namespace {

using namespace missions;
using namespace missions::MetricId;
using Gatherer = MetricsGathererGliding;
using Bus = player::PlayerEventsTrackingSystem;
using enum WeightedTimeScorer::Mode;

}  // namespace

// The gatherer is its own tuning, so it passes itself. The posture metrics copy their thresholds
// into their predicates, so a later change reaches only metrics built afterwards.
std::unique_ptr<GlidingMetrics> Gatherer::InstantiateMetrics() {
  return std::make_unique<GlidingMetrics>(Player(), *this);
}

bool Gatherer::IsGliding() {
  return Player().playerGroundBehaviour.glideController.IsWingsOpenAndFlying() &&
         !Player().tags.HasTag<player::IsAutoLanding>();
}

void Gatherer::OnUpdateAlways() {
  GlidingMetrics& metrics = CurrentMetrics();
  // The switch for the whole collection has to come first: the next two calls turn the motion and
  // sequence metrics back on, as both also gather while the character is not gliding.
  metrics.EnableDataGathering(IsGliding());
  metrics.GlidingByMotion.EnableDataGathering();
  metrics.SequencingCounter.EnableDataGathering();
  TrackThinkingTime();
  TrackLandings();
}

// The order matters. An announcement adds its entry and raises the flag before `back()` is used,
// so the list is not empty there, and the index keeps naming the last entry. Gliding clears the
// flag before time is added, so the take-off frame does not count, and a target announced in
// mid-air stays at 0 seconds.
void Gatherer::TrackThinkingTime() {
  GlidingData& data = MainData();
  if (Bus::HasEvent<player::NextTargetForPlayerAvailableEvent>()) {
    data.targetPublishedAndNotYetStarted = true;
    ++data.targetIndex;
    data.thinkingTimesPerTarget.push_back(0);
  }
  if (IsGliding()) data.targetPublishedAndNotYetStarted = false;
  if (data.targetPublishedAndNotYetStarted && IsProcessing()) data.thinkingTimesPerTarget.back() += Time::Delta();
}

// Wrong landings are handled first, so if both kinds come in one frame the target is recorded as
// spoilt. Wrong landings in two frames and then a right one give two failures, one success and a
// single `false`; the exchange also resets the flag for the next target.
void Gatherer::TrackLandings() {
  GlidingData& data = MainData();
  if (Bus::HasEvent<player::WrongLandingSpotEvent>()) {
    MainMetrics().SequencingCounter.IncFailure();
    data.currentTargetStillSuccessful = false;
  }
  if (Bus::HasEvent<player::CorrectLandingSpotEvent>()) {
    MainMetrics().SequencingCounter.IncSuccess();
    data.targetsSuccess.push_back(std::exchange(data.currentTargetStillSuccessful, true));
  }
}

WeightedAverageScorer Gatherer::GetCognitivePerformanceEfficiencyScorer() {
  return WeightedAverageScorer(MG_GLIDING_METRIC_PERFORMANCE_FULL_SEQUENCING, GetPlanningScorer(), GetSequenceScorer());
}

SimpleMetricsScorerWithDictionaryRaw Gatherer::GetPlanningScorer() {
  return CurrentMetrics().ReachTargetMetric.GetPlanningScorer(MG_GLIDING_METRIC_PLANNING,
                                                              planning_local_pathLengthCutoff);
}

SimpleMetricsScorer Gatherer::GetSequenceScorer() {
  return CurrentMetrics().SequencingCounter.GetScorer(MG_GLIDING_METRIC_SEQUENCING, sequencing_lowCutoff);
}

WeightedAverageScorer Gatherer::GetQualityScorer() {
  return WeightedAverageScorer(MG_GLIDING_METRIC_QUALITY, GetExcessiveBentTimeScorer(), GetArmsNotStretchedScorer());
}

WeightedTimeScorer Gatherer::GetExcessiveBentTimeScorer() {
  const GlidingMetrics& metrics = CurrentMetrics();
  // The torso metric matches while the trunk is bent too far, so its matching time is what counts
  // against the player.
  return {MG_GLIDING_METRIC_EXCESSIVE_BENT_TIME, metrics.Turning,
          metrics.TorsoBendingMetric.ExcessiveTorsoBentTimeProvider(), NegativeTime};
}

WeightedTimeScorer Gatherer::GetArmsNotStretchedScorer() {
  const GlidingMetrics& metrics = CurrentMetrics();
  // The elbow metric matches while an arm is straight, so here the time without a match is the
  // negative one.
  return {"mg_gliding_metric_arms_not_stretched", metrics.GlidingByGame,
          metrics.GlidingElbowFlexionMetric.TimeNotMatchingProvider(), NegativeTime};
}

WeightedTimeScorer Gatherer::GetEnduranceScorer() {
  return {MG_GLIDING_METRIC_ENDURANCE, CurrentMetrics().GlidingByGame, CurrentMetrics().EnduranceMetric, PositiveTime};
}

SimpleMetricsScorer Gatherer::GetShoulderAngleSymmetryScorer() {
  return CurrentMetrics().ShoulderAbductionMetric.GetRawSymmetryScorer(
      MG_GLIDING_METRIC_SHOULDER_ANGLE, shoulderAbduction_normalizationAngle, HandedListMetric::WidgetMode::Degree);
}

SimpleMetricsScorer Gatherer::GetInhibitionScorer() {
  // Data and targets are held by reference and read when the score is asked for, so the scorer
  // must not outlive them. The tuning is copied, which fixes the cutoffs when the scorer is built.
  // The bucket is ignored: each one gets the same score.
  return {MG_GLIDING_METRIC_INHIBITION,
          [&data = CurrentData(), &reach = CurrentMetrics().ReachTargetMetric, tuning = GlidingTuning(*this)](
              MetricBucket) { return ScoreGlidingInhibition(data, reach.global().targets, tuning); }};
}

SimpleMetricsScorerWithDictionaryRaw Gatherer::GetMotorControlScorer() {
  return CurrentMetrics().ReachTargetMetric.GetMotorControlScorer(
      MG_GLIDING_METRIC_MOTOR_CONTROL, motorControl_steeringLowCutoff, motorControl_steeringHighCutoff);
}

ScorerList Gatherer::GetScorersWithLayout() {
  const auto quality = GetQualityScorer().WithLayout(LevelOfDetail::Sparse);
  const auto endurance = GetEnduranceScorer().WithLayout();
  const auto shoulders = GetShoulderAngleSymmetryScorer().WithSufficientData(
      CurrentMetrics().ShoulderAbductionMetric.DataPointCount() > 0);
  // With fewer than two targets, the cognitive, inhibition and steering scores are left out, which
  // leaves three scorers instead of six.
  if (!CurrentMetrics().ReachTargetMetric.HasTargetsAtLeast(2)) return {quality, endurance, shoulders};
  return {GetCognitivePerformanceEfficiencyScorer().WithLayout(),
          quality,
          GetInhibitionScorer().WithLayout(),
          endurance,
          GetMotorControlScorer().WithLayout(LevelOfDetail::Sparse),
          shoulders};
}

// Three ids are served here, each by a freshly built scorer that is wrapped for the caller; other
// ids go to the base class.
ScorerPtr Gatherer::GetLiveMetricScorer(const std::string& metricId) {
  if (metricId == MG_GLIDING_METRIC_QUALITY) return Retained(GetQualityScorer());
  if (metricId == MG_GLIDING_METRIC_ENDURANCE) return Retained(GetEnduranceScorer());
  if (metricId == MG_GLIDING_METRIC_MOTOR_CONTROL) return Retained(GetMotorControlScorer());
  return GameGatherer::GetLiveMetricScorer(metricId);
}

level::GameValues Gatherer::GetGameSettings() {
  return {{"result_screen_settings_label_show_sequence",
           catalog::ExperienceConfigurationController::ShouldShowMemorySequence()},
          {"result_screen_settings_label_auto_land", Player().playerGroundBehaviour.glideController.canAutoLand},
          {"result_screen_settings_shield", Player().damageHandler.blockAll}};
}

std::vector<input::DebugMetric> Gatherer::GetDebugMetrics() {
  const GlidingData& data = CurrentData();
  const GlidingMetrics& metrics = CurrentMetrics();
  const auto& torso = metrics.TorsoBendingMetric;
  const auto& endurance = metrics.EnduranceMetric;
  const auto& targets = metrics.ReachTargetMetric.global().targets;
  // In the overlay, -1 stands for an empty list.
  const auto last = [](const std::vector<float>& values) { return values.empty() ? -1 : values.back(); };
  return {
      TimesRow(),
      {"gliding", fmt::format("{} - {}", IsGliding(), metrics.GlidingByGame.TimeMatching())},
      {"turn", fmt::format("{} - {}", IsTurning(), metrics.Turning.TimeMatching())},
      metrics.ShoulderAbductionMetric.DebugMetric(),
      metrics.DistanceTravelledMetric.DebugMetric(),
      metrics.SequencingCounter.DebugMetric(),
      {"inhibition", fmt::format("{} - ${}", data.currentTargetStillSuccessful, last(data.thinkingTimesPerTarget))},
      {"torso bent", fmt::format("{} (Time: {} - Last Val: {})", torso.IsExcessiveBent(),
                                 torso.ExcessiveTorsoBentTime(), torso.LastValue())},
      {"target", fmt::format("{} - {} - {}", targets.size(), targets.empty() ? -1 : targets.back().distanceTravelled,
                             targets.empty() ? -1 : last(targets.back().steeringOffsets))},
      {"arms stretched", IsArmsStretched()},
      {"endurance fulfilled", fmt::format("{} - {} (!{}) -> {}", endurance.IsMatching, endurance.TimeMatching(),
                                          endurance.TimeNotMatching(), GetEnduranceScorer().GetScore())},
  };
}

}  // namespace orvessa::games
