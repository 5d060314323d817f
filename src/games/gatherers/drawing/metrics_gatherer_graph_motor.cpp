/*
 * Times the drawing of shapes, counts completed and failed attempts, and turns four quality
 * metrics into scorers for the result screen and live display. Each update advances the shape
 * clock and then reads the drawing events from the player event bus, which stop, reset or start
 * that clock. The metrics are built around the scene's graph motor controller and gather in touch
 * mode too, but there the result list stays empty. Statistics, scorers and debug rows are computed
 * on request from the gathered data.
 */
#include "games/gatherers/drawing/metrics_gatherer_graph_motor.h"

#include "catalog/data/game_experience_level.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/parameters/experience_param.h"
#include "games/drawing/graph_motor_events.h"
#include "level/results/result_screen_configuration.h"
#include "level/status/level_status_controller.h"
#include "missions/metrics/metric_id.h"
#include "missions/metrics/metrics_helper.h"
#include "util/math_utils.h"

namespace orvessa::games {
namespace {

namespace Events = GraphMotorEvents;
using namespace missions::MetricId;
using Gatherer = MetricsGathererGraphMotor;
using Bus = player::PlayerEventsTrackingSystem;
using Parameters = catalog::ExperienceConfigurationController;
using missions::Handedness;

constexpr char kInputTypeKey[] = "key-mgsetting-graph-motor-input-type";

// Gives an empty string when the controller, its level or the level's mode id is absent.
// SuccessIdFor then falls through to the shape statistic, so callers need no separate check.
std::string ModeId() {
  const auto controller = level::LevelStatusController::Instance();
  return controller && controller->Level() ? controller->Level()->GameModeId().value_or("") : std::string();
}

bool IsTouchMode() {
  return Parameters::GetParamBool(catalog::ExperienceParam::KeyMiniGameSettingUseTouchInputControls);
}

}  // namespace

GraphMotorMetrics::GraphMotorMetrics(GraphMotorController& controller, SelfRegulationMetric::Config selfRegulation,
                                     SmoothnessMetric::Config smoothness, AccuracyMetric::Config accuracy)
    : SelfRegulation(controller, selfRegulation),
      Smoothness(controller, smoothness),
      StartEndAccuracy(controller),
      Accuracy(controller, accuracy) {
  // These are pointers to the object's own members. A copied or moved collection would carry
  // pointers into the object it came from, so it has to stay where it was built.
  metrics_ = {&SelfRegulation, &Smoothness, &StartEndAccuracy, &Accuracy};
}

// Looks the controller up in the scene on first use unless one was assigned beforehand, then keeps
// it. The result is dereferenced, so a controller has to be in the scene by the time the metrics
// are instantiated.
GraphMotorController& Gatherer::Game() {
  if (!graphMotorController) graphMotorController = Scene::Find<GraphMotorController>();
  return *graphMotorController;
}

// The three configs are passed by value, so editing them later does not reach metrics already
// built. The cutoffs differ: the scorer getters read them on every call.
std::unique_ptr<GraphMotorMetrics> Gatherer::InstantiateMetrics() {
  return std::make_unique<GraphMotorMetrics>(Game(), selfRegulationConfig, smoothnessConfig, accuracyConfig);
}

void Gatherer::OnUpdateAlways() {
  CurrentMetrics().EnableDataGathering(true);
  // Time is added before the events are handled, so the update that completes a shape counts in
  // full while the one that starts it does not. At 0.02 s per update, a shape completed 100
  // updates after its start takes 2.00 s.
  if (shapeInProgress) CurrentShapeTime += Time::Delta();
  HandleDrawingTime();
}

void Gatherer::HandleDrawingTime() {
  GraphMotorGathererData& data = MainData();
  if (Bus::HasEvent<Events::ShapeCompleted>()) {
    // The time has to be stored before it is reset below.
    data.TimePerShape.push_back(CurrentShapeTime);
    shapeInProgress = false;
    CurrentShapeTime = 0;
    ++data.SuccessCount;
  }
  if (Bus::HasEvent<Events::ShapeFailed>()) {
    // The time of a failed attempt is dropped, so the average drawing time covers completed shapes
    // alone.
    CurrentShapeTime = 0;
    shapeInProgress = false;
    ++data.FailCount;
  }
  // Checked last, so a line begun in the same update as a completion or failure starts the next
  // attempt from zero. During an attempt, further pinches or lines change nothing and the time
  // keeps running.
  if (Bus::HasEvent<Events::Pinch>() || Bus::HasEvent<Events::LineStarted>()) shapeInProgress = true;
}

// Any id other than the number and letter modes, the empty one included, counts as shapes.
std::string Gatherer::SuccessIdFor(std::string_view modeId) {
  if (modeId == NUMBERMODEID) return MG_GRAPHMOTOR_METRIC_SUCCESS_NUMBER;
  if (modeId == LETTERMODEID) return MG_GRAPHMOTOR_METRIC_SUCCESS_LETTER;
  return MG_GRAPHMOTOR_METRIC_SUCCESS_SHAPE;
}

missions::SimpleMetricsScorerWithDictionaryRaw Gatherer::GetSelfRegulationScorer() {
  return CurrentMetrics().SelfRegulation.GetScorer(MG_GRAPHMOTOR_METRIC_SELF_REGULATION, selfRegulation_lowCutoff,
                                                   selfRegulation_highCutoff);
}

missions::SimpleMetricsScorerWithDictionaryRaw Gatherer::GetSmoothnessScorer() {
  return CurrentMetrics().Smoothness.GetScorer(MG_GRAPHMOTOR_METRIC_SMOOTHNESS, smoothness_lowCutoff,
                                               smoothness_highCutoff);
}

missions::SimpleMetricsScorerWithDictionaryRaw Gatherer::GetStartEndAccuracyScorer() {
  return CurrentMetrics().StartEndAccuracy.GetScorer(MG_GRAPHMOTOR_METRIC_START_END_ACCURACY,
                                                     startEndAccuracy_lowCutoff, startEndAccuracy_highCutoff);
}

missions::SimpleMetricsScorerWithDictionaryRaw Gatherer::GetAccuracyScorer() {
  return CurrentMetrics().Accuracy.GetScorer(MG_GRAPHMOTOR_METRIC_ACCURACY, accuracy_lowCutoff, accuracy_highCutoff);
}

level::ResultScreenConfiguration Gatherer::ConfigureResultScreen() {
  return level::ResultScreenConfiguration()
      .AddAllGameStats(GetGameStats())
      .AddAllGameSettings(GetGameSettings())
      .AddAll(GetScorersWithLayout());
}

// Three completed shapes and one failed attempt are shown as "3 / 4": the second number is all
// finished attempts, not the failures.
level::GameValues Gatherer::GetGameStats() {
  const GraphMotorGathererData& data = CurrentData();
  const auto seconds = static_cast<float>(std::floor(GetClock()));
  const std::string successId = SuccessIdFor(ModeId());
  return {{"game_statistic_label_time", level::ClockText(seconds)},
          {missions::MetricsHelper::GetTitleKeyForMetricId(MG_GRAPHMOTOR_METRIC_TIME),
           fmt::format("{:.2f}", util::MathUtils::GetSafeAverage(data.TimePerShape))},
          {missions::MetricsHelper::GetTitleKeyForMetricId(successId),
           fmt::format("{} / {}", data.SuccessCount, data.SuccessCount + data.FailCount)}};
}

level::GameValues Gatherer::GetGameSettings() {
  return {{"result_screen_settings_graphmotor_touchmode", IsTouchMode()},
          {"game_setting_label_arm", Parameters::ShouldUseLeftHand() ? Handedness::Left : Handedness::Right}};
}

ScorerList Gatherer::GetScorersWithLayout() {
  // Touch input yields no scorers at all, so the result screen shows just the statistics and
  // settings.
  if (IsTouchMode()) return {};
  // A shape that was never completed measured nothing: that is not a perfect score.
  const auto listed = [](const missions::SimpleMetricsScorerWithDictionaryRaw& scorer) {
    // Marks each scorer by whether it has data; the scorer stays in the list either way.
    return scorer.WithSufficientData(scorer.HasData());
  };
  ScorerList scorers = {listed(GetSelfRegulationScorer()), listed(GetSmoothnessScorer())};
  // Start and end accuracy is listed for pinch input alone. It is inserted before accuracy, which
  // keeps the order of the others the same for every input type.
  if (Parameters::GetParamInt(kInputTypeKey) == static_cast<int>(GraphMotorInputType::Pinch))
    scorers.push_back(listed(GetStartEndAccuracyScorer()));
  scorers.push_back(listed(GetAccuracyScorer()));
  return scorers;
}

// Accuracy and smoothness get a scorer built anew from the current metrics; every other id, self
// regulation and start/end accuracy included, is left to the base class.
missions::ScorerPtr Gatherer::GetLiveMetricScorer(const std::string& metricId) {
  if (metricId == MG_GRAPHMOTOR_METRIC_ACCURACY) return Retained(GetAccuracyScorer());
  if (metricId == MG_GRAPHMOTOR_METRIC_SMOOTHNESS) return Retained(GetSmoothnessScorer());
  return GameGatherer::GetLiveMetricScorer(metricId);
}

std::vector<input::DebugMetric> Gatherer::GetDebugMetrics() {
  const GraphMotorGathererData& data = CurrentData();
  const GraphMotorMetrics& metrics = CurrentMetrics();
  // The raw score of the newest entry, or 0 while nothing has been scored, so a 0 in the overlay
  // can mean either.
  const auto lastRaw = [](const auto& metric) {
    const auto& scores = metric.global().Scores;
    return scores.empty() ? 0.0f : scores.back().RawScore;
  };
  const auto& regulation = metrics.SelfRegulation.Working();
  const auto& smooth = metrics.Smoothness.Working();
  const auto& offsets = metrics.StartEndAccuracy.Working().CurrentShapeOffsets;
  const auto& accuracy = metrics.Accuracy.Working();
  std::vector<float> startEndRaws;
  for (const auto& entry : metrics.StartEndAccuracy.global().Scores) startEndRaws.push_back(entry.RawScore);
  return {
      TimesRow(),
      {"current / average drawing time",
       fmt::format("{:.2f}/{:.2f}", CurrentShapeTime, util::MathUtils::GetSafeAverage(data.TimePerShape, -kInfinity))},
      {"current shape regulation user / baseline / score last shape",
       fmt::format("{} / {} / {}", regulation.CurrentShapeUserDistance, regulation.CurrentShapeBaselineDistance,
                   lastRaw(metrics.SelfRegulation))},
      {"smoothness cur shape stops / last rawscore / time last move",
       fmt::format("{} /  {}/ {}", smooth.CurrentShapeStops, lastRaw(metrics.Smoothness), smooth.LastMovementTime)},
      {"start end acc latest offset / latest shape / all avg",
       fmt::format("{} /  {}/  {}", offsets.empty() ? 0.0f : offsets.back(), lastRaw(metrics.StartEndAccuracy),
                   util::MathUtils::GetSafeAverage(startEndRaws, -kInfinity))},
      {"accuracy latest integral / latest length / latest score",
       fmt::format("{} /  {}/  {}", accuracy.CurrentIntegral,
                   accuracy.CurrentLineLenghts.empty() ? 0.0f : accuracy.CurrentLineLenghts.back(),
                   lastRaw(metrics.Accuracy))},
  };
}

}  // namespace orvessa::games
