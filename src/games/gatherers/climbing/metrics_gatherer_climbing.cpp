/*
 * Turns raw climbing input and player events into move counts, failure verdicts and scores.
 * OnUpdateAlways follows the start and end of a climb and hands input to FollowArms, which steps
 * the two arms and lets judge_ evaluate their moves, while OnUpdate deals with hits and obstacles.
 * The two paths share CurrentData() and CurrentMetrics(), and InterruptClimb passes both to the
 * judge when the state changes, the gatherer is stashed or unstashed, or a climb ends outside a
 * tutorial. Scores are built on request through Scorers().
 */
#include "games/gatherers/climbing/metrics_gatherer_climbing.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "games/gatherers/climbing/climbing_scorers.h"
#include "input/motion/motion_input.h"
#include "input/providers/body/climbing_input_data.h"
#include "level/session/level_tags.h"
#include "platform/core/enum_names.h"
#include "player/core/player_events.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"

namespace orvessa::games {
namespace {

using namespace missions::MetricId;
using Bus = player::PlayerEventsTrackingSystem;
using Change = player::SignificantMetricChangeEvent;

/// A stop less than so many metres below an obstacle was made for it.
constexpr float kGoodStopDistance = 4.5f;

// Sent as positive for a stop made close below an obstacle and as negative for a hit without a
// recent stop, so both outcomes travel under the same metric id.
void AnnounceInhibition(Change::Type type) {
  Bus::AddEvent(Change{.metricId = MG_CLIMBING_METRIC_INHIBITION, .type = type});
}

}  // namespace

std::unique_ptr<ClimbingMetrics> MetricsGathererClimbing::InstantiateMetrics() {
  return std::make_unique<ClimbingMetrics>(Player().Object(), *this);
}

// The finish tag is read at the transition to Finished and kept in a flag, because the predicate
// in GetInhibitionScorer may ask for it later. A play that ends without the tag leaves the flag
// false.
void MetricsGathererClimbing::OnStateTransition(State state) {
  InterruptClimb();
  if (state == State::Finished) {
    reachedTheFinish_ = level::LevelTags::Container().HasTag<level::LevelIsFinishedTag>();
  }
}

void MetricsGathererClimbing::OnUpdateAlways() {
  const bool forTutorial = GetGatheringState() == GatheringState::ForTutorial;
  // Worked out before the start event is read, so the frame of a StartClimbingEvent does not
  // gather yet. Outside a tutorial, the arms are followed from the next frame on.
  const bool gathers = isClimbing_ || forTutorial;
  CurrentMetrics().EnableDataGathering(gathers);

  if (Bus::HasEvent<player::StartClimbingEvent>()) isClimbing_ = true;
  const bool ended = Bus::HasEvent<player::EndClimbingEvent>() ||
                     Bus::HasEvent<player::ClimbingDropPlayerInputEvent>() ||
                     Bus::HasEvent<player::ClimbingDropStaminaEndedEvent>();
  // A tutorial ignores end events, and its input is still followed. Elsewhere an end wins over a
  // start seen in the same frame, because it is handled second, and the return keeps that frame's
  // input away from the arms.
  if (ended && !forTutorial) {
    isClimbing_ = false;
    return InterruptClimb();
  }
  if (!gathers) return;
  if (const auto climb = input::MotionInput::GetRaw<input::ClimbingInputData>(input::MotionInputDeclaration::Climb)) {
    FollowArms(*climb);
  }
}

void MetricsGathererClimbing::FollowArms(const input::ClimbingInputData& input) {
  hasReadInput_ = true;
  ClimbingData& data = CurrentData();
  const auto& climber = Player().playerGroundBehaviour.climbController;
  const missions::Handed<Vector3> deltas{input.leftSideDelta, input.rightSideDelta};

  // The arms are stepped in one pass and judged in a second, because Evaluate receives the data of
  // both. Judging inside the first loop would show it one arm of this frame beside the other arm
  // of the frame before.
  missions::Handed<ClimbState> moves;
  for (const Handedness side : missions::kBothSides) {
    const Vector3 step = ClimbStep(deltas.GetHanded(side), climber.climbMode, climber.singleDirectionMinDelta);
    const ClimbState move = moves.GetHanded(side) =
        StepArm(data.arms, side, step, input.playerMovesDown, Time::Delta());
    // A stop does not overwrite lastClimbEvent, so it still names the latest real move while an
    // arm rests. The wrist check below relies on this: it stays off after a sideways move until
    // that arm moves another way.
    if (move != ClimbState::Stopped) data.arms.GetHanded(side).lastClimbEvent = move;
  }
  for (const Handedness side : missions::kBothSides) {
    if (judge_.Evaluate(moves.GetHanded(side), side, data, CurrentMetrics(), Time::Delta())) PraiseStopBelowObstacle();
  }
  // Going sideways, the hands belong below the shoulders.
  CurrentMetrics().WristsBelowShoulderAboveHipMetric.EnableDataGathering(
      data.arms.left.lastClimbEvent != ClimbState::ClimbHorizontal &&
      data.arms.right.lastClimbEvent != ClimbState::ClimbHorizontal);
}

// With the player at height 10, an obstacle at 14 is 4 above and earns praise; one at 14.5 is
// exactly at the limit and does not. A reference that is empty counts as 0 above, which the lower
// bound rejects, as it does obstacles at or below the player.
void MetricsGathererClimbing::PraiseStopBelowObstacle() {
  const float height = Player().Object().Position().y;
  const auto isJustAbove = [=](const Ref<SceneObject>& obstacle) {
    const float above = obstacle ? obstacle->Position().y - height : 0;
    return above > 0 && above < kGoodStopDistance;
  };
  if (std::ranges::any_of(obstacles_, isJustAbove)) AnnounceInhibition(Change::Type::Positive);
}

void MetricsGathererClimbing::OnUpdate() {
  ClimbingData& data = CurrentData();
  data.timeSinceLastStop += Time::Delta();
  if (Bus::HasEvent<player::PlayerHitByObstacleEvent>()) {
    // A hit within the timeout after a stop, the limit itself included, is counted apart and
    // announces nothing. A later hit counts against inhibition. The frame's time is added before
    // this comparison.
    if (data.timeSinceLastStop > inhibition_timeout) {
      AnnounceInhibition(Change::Type::Negative);
      CurrentMetrics().ObstaclesHitCounter.Inc();
    } else {
      ++data.obstaclesHitAfterStop;
    }
  }
  TrackObstacles();
}

// Having a lowest height marks the list as collected, so obstacles_ is filled once and gets no
// duplicates. If nothing published deals damage, the height stays empty and the search runs again
// next frame. For obstacles at 12, 8 and 20 the height becomes 8, and the player has passed the
// first one as soon as they are above 8; sinking back does not undo that.
void MetricsGathererClimbing::TrackObstacles() {
  const auto* published = level::LevelTags::Container().GetTag<level::LevelObstaclesAmount>();
  if (!lowestObstacleHeight_ && published && published->amount > 0) {
    for (const auto& item : published->items) {
      if (!item || !item->Find<world::DamageDealingObstacle>()) continue;
      obstacles_.push_back(item);
      lowestObstacleHeight_ = std::min(lowestObstacleHeight_.value_or(kInfinity), item->Position().y);
    }
  }
  if (lowestObstacleHeight_ && Player().Object().Position().y > *lowestObstacleHeight_) passedFirstObstacle_ = true;
}

// The count is kept once it is at least 1; until then each call looks at the published tag again.
// It is the published amount, not the size of obstacles_, which holds just the items that deal
// damage.
int MetricsGathererClimbing::GetNumberOfBombsInLevel() {
  const auto* published = level::LevelTags::Container().GetTag<level::LevelObstaclesAmount>();
  if (bombCount_ < 1 && published) bombCount_ = published->amount;
  return bombCount_;
}

// Put together anew for each request, so the bomb count and the clock are those of the moment of
// the call.
ClimbingScorers MetricsGathererClimbing::Scorers() {
  return {*this, CurrentData(), CurrentMetrics(), GetNumberOfBombsInLevel(), GetClock()};
}

// The predicate reads the two flags when it is called, not when the scorer is built, so an
// obstacle passed in between still counts.
missions::SimpleMetricsScorerWithDictionaryRaw MetricsGathererClimbing::GetInhibitionScorer() {
  // Every result is built once measuring has finished, also for a play that was left before any bomb came near: only
  // a play that went to the level's finish has met every bomb.
  return Scorers().Inhibition([self = Ref(*this)] { return self->reachedTheFinish_ || self->passedFirstObstacle_; });
}

// A score that does not apply to the level is left out of the list: fluency and speed outside a
// Fluency level, inhibition without bombs, dissociated movement outside the single direction mode.
// One that applies but was measured too little stays in, marked as lacking data.
ScorerList MetricsGathererClimbing::GetScorersWithLayout() {
  const ClimbingScorers scorers = Scorers();
  const ClimbingMetrics& metrics = scorers.metrics;
  ScorerList list{scorers.Quality().WithLayout()};
  if (gameType == ClimbingGameType::Fluency) {
    list.push_back(scorers.Fluency().WithLayout());
    list.push_back(scorers.Speed().WithSufficientData(scorers.data.TimeActive > 0));
  }
  if (scorers.bombs > 0) list.push_back(GetInhibitionScorer().WithLayout());

  // The weaker arm decides: if the minimum were 3 windows, 5 on the left and 2 on the right would
  // not be enough. Endurance depends on the same test and also needs a running clock.
  const bool bothArmsReached =
      std::min(metrics.HandReachMetric.LeftWindowCount(), metrics.HandReachMetric.RightWindowCount()) >=
      minNumberOfHandReachWindowsForShowingMetric;
  list.push_back(scorers.ReachSymmetry().WithSufficientData(bothArmsReached));
  list.push_back(scorers.Endurance().WithSufficientData(bothArmsReached && scorers.clock > 0));
  list.push_back(scorers.BilateralCoordination().WithSufficientData(
      metrics.SymmetricBilateralCoordinationMetric.TotalDataPoints() >
      minNumberOfBillateralDatapointsForShowingMetric));
  if (Player().playerGroundBehaviour.climbController.climbMode ==
      player::PlayerClimbController::ClimbMode::SingleDirection) {
    list.push_back(scorers.DissociatedMovement().WithSufficientData(
        metrics.SteadyWristAnchorMetric.TotalWindowCount() >= minNumberOfDissociatedWindowsForShowingMetric));
  }
  return list;
}

// Unlike the list for the results, this applies no test of game type, climb mode or sufficient
// data; whoever asks by id gets the scorer. Ids without a branch here go to the base class.
missions::ScorerPtr MetricsGathererClimbing::GetLiveMetricScorer(const std::string& metricId) {
  if (metricId == MG_CLIMBING_METRIC_BILATERAL_COORDINATION) return Retained(Scorers().BilateralCoordination());
  if (metricId == MG_CLIMBING_METRIC_DISSOCIATED_MOVEMENT) return Retained(Scorers().DissociatedMovement());
  if (metricId == MG_CLIMBING_METRIC_SPEED) return Retained(Scorers().Speed());
  if (metricId == MG_CLIMBING_METRIC_MOVEMENT_QUALITY) return Retained(Scorers().Quality());
  if (metricId == MG_CLIMBING_METRIC_ENDURANCE) return Retained(Scorers().Endurance());
  if (metricId == MG_CLIMBING_METRIC_REACH_HEIGHT) return Retained(Scorers().ReachSymmetry());
  if (metricId == MG_CLIMBING_METRIC_INHIBITION) return Retained(GetInhibitionScorer());
  return GameGatherer::GetLiveMetricScorer(metricId);
}

level::GameValues MetricsGathererClimbing::GetGameSettings() {
  const auto& climber = Player().playerGroundBehaviour.climbController;
  return {
      {"mg_climbing_game_statistic_label_rest_mode", !climber.canFallOff},
      {"mg_climbing_game_statistic_label_reach",
       catalog::ExperienceConfigurationController::GetCurrentLabelForClimbingSpeedConfiguration(climber.climbSpeed)}};
}

std::vector<input::DebugMetric> MetricsGathererClimbing::GetDebugMetrics() {
  // Before the first input has been followed there are no arm values to show, so the times stand
  // alone. The flag is not cleared when a climb ends, and the last values remain visible.
  if (!hasReadInput_) return {TimesRow()};
  const ClimbingData& data = CurrentData();
  const ClimbingMetrics& metrics = CurrentMetrics();
  const auto& [left, right] = data.arms;
  const auto both = [](const auto& first, const auto& second) { return fmt::format("{} / {}", first, second); };
  const auto moves = [](const ClimbingArm& arm) { return fmt::format("{} ({})", arm.TotalMoves(), arm.Successes()); };
  const auto pulls = [](const ClimbingArm& arm) {
    return fmt::format("{}/{}/{}/{}", arm.horizontalPullCount, arm.upPullCount, arm.downPullCount,
                       arm.diagonalPullCount);
  };
  // Shows the latest displacement with the number of windows in brackets. The check for empty must
  // stay, since back() on an empty list is undefined.
  const auto steadiness = [](const missions::WindowedJointPositionMetric& wrist) {
    const auto& displacements = wrist.global().aggregates;
    return fmt::format("{:.2f}({})", displacements.empty() ? 0 : displacements.back(), wrist.TotalWindowCount());
  };
  const ClimbFailure pending = judge_.preliminaryFailures.empty() ? ClimbFailure() : judge_.preliminaryFailures.back();
  return {
      TimesRow(),
      {"IsClimbing: ", isClimbing_},
      {"stops / failures", both(data.stopCount, SuccessiveFailedMoveCount())},
      {"succFailure", both(LeftSuccessiveFailedMoveCount(), RightSuccessiveFailedMoveCount())},
      {"cause", fmt::format("last: {}, pre: {}", EnumName(failedMoveCause()), EnumName(pending.cause))},
      {"direction change", data.directionSwitchCount},
      {"ignored h l/r", both(left.ignoredHorizontalMovements, right.ignoredHorizontalMovements)},
      {"end hdt / hst", both(metrics.WristBelowHipMetric.global().timeAnyMatching,
                             metrics.WristsBelowShoulderAboveHipMetric.global().timeAllMatching)},
      {"tts", NumberText(judge_.timeToStop)},
      {"left / right", both(EnumName(left.climbState), EnumName(right.climbState))},
      {"left / right", both(left.climbStateCurrentDisplacement, right.climbStateCurrentDisplacement)},
      {"last left / right", both(EnumName(left.lastClimbEvent), EnumName(right.lastClimbEvent))},
      {"total (success) left / right", both(moves(left), moves(right))},
      {"h/u/do/di", both(pulls(left), pulls(right))},
      {"steady l(wc)/r(wc)",
       both(steadiness(metrics.SteadyWristAnchorMetric.Left()), steadiness(metrics.SteadyWristAnchorMetric.Right()))},
      {"bil dp", metrics.SymmetricBilateralCoordinationMetric.TotalDataPoints()},
      {"reach l/r",
       both(metrics.HandReachMetric.global().left.LastMax(), metrics.HandReachMetric.global().right.LastMax())},
  };
}

}  // namespace orvessa::games
