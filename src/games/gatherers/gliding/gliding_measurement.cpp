/*
 * Builds the metrics of a gliding measurement from the tuning, and scores how often haste spoilt a
 * target. The constructor hands the thresholds to the metrics and lists them as one collection;
 * the score is a free function that works only on the records, targets and tuning passed to it.
 */
#include "games/gatherers/gliding/gliding_measurement.h"

#include "input/motion/motion_input_declaration.h"
#include "player/core/player_controller.h"

namespace orvessa::games {
namespace {

using InputMode = missions::MotionInputMetric::Mode;
constexpr float kMinTurnInput = 0.3f;

}  // namespace

float ScoreGlidingInhibition(const GlidingData& data, std::span<const missions::TargetApproach> targets,
                             const GlidingTuning& tuning) {
  // The index starts at -1, so before the first announcement the count is 0, and so is the score.
  const size_t count = std::min<size_t>(data.targetIndex + 1, targets.size());
  const auto planning = ScorePlanning(targets, tuning.inhibition_planning_local_pathLengthCutoff).values;
  if (count == 0 || planning.size() < count || data.thinkingTimesPerTarget.size() < count) return 0;
  int impulsive = 0;
  for (size_t i = 0; i < count; ++i) {
    const bool hasty = data.thinkingTimesPerTarget[i] < tuning.inhibition_min_thinking_time;
    // A target that has no landing record yet is not held to be wrong.
    const bool landedWrong = i < data.targetsSuccess.size() && !data.targetsSuccess[i];
    if (hasty && (planning[i] < tuning.inhibition_min_planning_score || landedWrong)) ++impulsive;
  }
  // One impulsive target out of four gives 1 - 1/4 = 0.75.
  return 1 - static_cast<float>(impulsive) / count;
}

// The endurance conditions capture this object and the list below points at its members, so it
// must stay at one address for its whole life.
GlidingMetrics::GlidingMetrics(player::IPlayerController& player, const GlidingTuning& tuning)
    : GlidingByMotion({input::MotionInputDeclaration::Glide, InputMode::OnGoing}),
      Turning({input::MotionInputDeclaration::TurnWhileGlide, InputMode::AbsValue, kMinTurnInput}),
      ShoulderAbductionMetric(tuning.shoulderAbductionConfig),
      TorsoBendingMetric(tuning.torsoBendingConfig),
      WristDistanceMetric(tuning.wristDistanceConfig),
      DistanceTravelledMetric(player.GetTransform()),
      GlidingElbowFlexionMetric(tuning.elbowFlexionConfig),
      ReachTargetMetric(player, tuning.reachTargetConfig),
      EnduranceMetric([this] { return ShoulderAbductionMetric.IsEnduranceFulfilled(); },
                      [this] { return GlidingElbowFlexionMetric.AnyMatched(); }) {
  SequencingCounter.SetName("sequencing");
  GlidingByMotion.SetName("gliding");
  Turning.SetName("turning");
  metrics_ = {&SequencingCounter,         &GlidingByMotion,    &GlidingByGame,       &Turning,
              &ShoulderAbductionMetric,   &TorsoBendingMetric, &WristDistanceMetric, &DistanceTravelledMetric,
              &GlidingElbowFlexionMetric, &ReachTargetMetric,  &EnduranceMetric};
}

}  // namespace orvessa::games
