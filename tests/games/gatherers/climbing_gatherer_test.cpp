/*
 * Tests how climbing is measured, from single arm steps up to the scores and feedback cards. The
 * first test feeds `StepArm` frame by frame. The gatherer tests use `Pull`, which reports joint
 * values, moves one hand for a frame and then rests, so that the gatherer sees a finished move.
 * Time matters throughout: a move ends after a short rest, a failure is confirmed by a later pull,
 * and a stop is counted after 1.75 seconds. The final test runs the whole chain on simulated
 * gestures instead.
 */
#include "content/input/engine_controllers.h"
#include "content/input/motion_inputs.h"
#include "games/gatherers/climbing/feedback_climbing_correct_arms.h"
#include "input/providers/body/climbing_input_data.h"
#include "support/gatherer_test.h"
#include "support/simulator_test.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"

namespace orvessa::games {
namespace {

using namespace ::testing;
using enum Handedness;
using enum ClimbState;
using Mode = player::PlayerClimbController::ClimbMode;

TEST(ClimbMoveDetectionTest, TellsMovesApart) {
  // Displacements for one frame. `in` points inward for the left hand; the right hand needs the
  // opposite sign. `rest` is the zero vector.
  const Vector3 down{0, -0.06f, 0}, in{0.06f, 0, 0}, rest;
  const struct {
    const char* name;
    std::vector<Vector3> steps;
    bool movesDown;
    ClimbState last;
  } cases[] = {
      {"ends with the return", {down, down, -down}, false, ClimbUp},
      {"goes on for six still frames", {down, down, rest, rest, rest, rest, rest, rest}, false, Stopped},
      {"ends with the seventh", {down, down, rest, rest, rest, rest, rest, rest, rest}, false, ClimbUp},
      {"too short", {down, -down}, false, Stopped},
      {"slanted frames add nothing", {down, down + in, -down}, false, Stopped},
      {"both hands together", {down, down, -down}, true, ClimbDown},
      {"wider than high", {down, down, in, in, -down}, false, Diagonal},
      {"inward", {in, in, -in}, false, ClimbHorizontal},
      {"outward", {-in, -in, in}, false, Stopped},
  };
  for (const auto& each : cases) {
    // Each case starts with fresh arms, and only the answer to its last frame is compared. Two
    // frames of 0.06 are enough for a move, while one is too short.
    ClimbingArms arms;
    ClimbState last = Stopped;
    for (const Vector3 step : each.steps) last = StepArm(arms, Left, step, each.movesDown, 0.02f);
    EXPECT_EQ(last, each.last) << each.name;
  }

  ClimbingArms arms;
  // Both hands move inward together, the left by 0.12 and the right by 0.18. The left ends first,
  // and its move is ignored and counted as such; the right one then yields the horizontal climb.
  StepArm(arms, Left, in * 2, false, 0.02f);
  StepArm(arms, Right, -in * 3, false, 0.02f);
  EXPECT_EQ(StepArm(arms, Left, -in, false, 0.02f), Stopped);
  EXPECT_EQ(arms.left.ignoredHorizontalMovements, 1);
  EXPECT_EQ(StepArm(arms, Right, in, false, 0.02f), ClimbHorizontal);
  // Almost as high as wide, 0.09 against 0.1, so no single direction stands out and the climber
  // does not move.
  EXPECT_EQ(ClimbStep({0.1f, 0.09f, 0}, Mode::SingleDirection, 0.2f), Vector3());
}

class ClimbingGathererTest : public test::GameGathererTest<MetricsGathererClimbing> {
 protected:
  ClimbingGathererTest() : GameGathererTest({input::MotionInputDeclaration::Climb}) {
    // `hands` belongs to this class and is created after the base class, so it can be passed on
    // here but not in the base's constructor call.
    inputs[0]->raw = hands;
    // Without this event the gatherer takes the player to be off the wall and counts no pulls.
    Raise<player::StartClimbingEvent>();
  }

  /// The arm reaches with its elbow at `flexion` degrees, then pulls.
  void Pull(Handedness side, float flexion = 20, float reach = 0.45f, Vector3 way = {0, -0.3f, 0}) {
    // Two reports come before the movement: the stretched arm with its reach, then the bent arm.
    // The gatherer thus knows how far the arm was stretched by the time the hand moves.
    const std::string arm = side == Left ? "Left" : "Right";
    Report({{arm + "ElbowFlexion", flexion * kDegToRad}, {arm + "HandReach", reach}});
    Report({{arm + "ElbowFlexion", 120 * kDegToRad}, {"BilateralCoordination", 0.1f}});
    (side == Left ? hands->leftSideDelta : hands->rightSideDelta) = way;
    Step();
    // The movement is to last a single frame; left in place, it would be applied again on each
    // step of the rest. The half second that follows ends the move.
    hands->Clear();
    RunFor(0.5);
  }

  const std::shared_ptr<input::ClimbingInputData> hands = std::make_shared<input::ClimbingInputData>();
};

TEST_F(ClimbingGathererTest, ScoresAClimbWithBombs) {
  level::LevelTags::Container().AddTag(level::LevelObstaclesAmount{.amount = 4});
  // The left arm stretches properly in 7 of 10 pulls, which gives 0.7, and the right in all of
  // them, which gives 1, so 0.85 together. The right hand reaches half as far as the left: (1 +
  // 0.5) / 2 = 0.75.
  for (int i = 0; i < 10; ++i) {
    Pull(Left, i < 7 ? 20 : 80);
    Pull(Right, 20, 0.225f);
  }
  for (int i = 0; i < 3; ++i) Raise<player::PlayerHitByObstacleEvent>();
  // The left pulls with i = 7, 8 and 9 failed in a row. The good right pulls between them do not
  // break the left arm's count.
  EXPECT_EQ(gatherer->LeftSuccessiveFailedMoveCount(), 3);
  EXPECT_EQ(gatherer->failedMoveCause(), FailedMoveCause::NotStretchedWhileGoingUp);
  // Together with the half second of rest in the last pull this makes 1.9 seconds, enough for the
  // stop to be counted.
  RunFor(1.4);
  EXPECT_EQ(gatherer->CurrentData().stopCount, 1);
  Raise<player::PlayerHitByObstacleEvent>();  // Excused by the stop.
  gatherer->Finish();

  EXPECT_THAT(CardIds(), ElementsAre("climbing_movement_quality", "climbing_inhibition", "climbing_reach_height",
                                     "climbing_endurance", "climbing_bilateral_coordination"));
  // The unnamed pairs are matched by position, so a new metric among these shifts the values
  // expected after it.
  EXPECT_THAT(Scores(),
              ElementsAre(Pair("metric_left", FloatEq(0.7f)), Pair("metric_right", 1), Pair(_, FloatEq(0.85f)),
                          Pair(_, FloatEq(0.4f)), Pair(_, FloatEq(0.75f)), Pair(_, 1), Pair(_, 1)));
  EXPECT_THAT(gatherer->GetDebugMetrics(), SizeIs(17));
}

TEST_F(ClimbingGathererTest, PraisesAStopJustBelowABombAndBlamesOnlyAHitLongAfterAStop) {
  using Change = player::SignificantMetricChangeEvent;
  const Ref<SceneObject> bomb =
      Instantiate([](SceneObject& root) { root.SetPosition({0, 5, 0}).Add<world::DamageDealingObstacle>(); });
  level::LevelTags::Container().AddTag(level::LevelObstaclesAmount{.amount = 1, .items = {bomb}});
  std::vector<Change::Type> said;
  const auto listen = [&](double seconds) {
    // Looks after every single frame, because running the whole time at once would step over
    // frames whose event nobody reads.
    for (int frame = 0; frame < RoundToInt(seconds / kFrame); ++frame) {
      Step();
      if (const auto* change = player::PlayerEventsTrackingSystem::GetEvent<Change>()) said.push_back(change->type);
    }
  };

  // Both arms rest after each pull, so each stop is counted 1.75 s after it. The bomb is 5 m, 3 m and -1 m above.
  for (const float height : {0.0f, 2.0f, 6.0f}) {
    const int stops = gatherer->CurrentData().stopCount;
    hero->Object().SetPosition({0, height, 0});
    Pull(Left);
    // With the rest inside `Pull`, 1.5 seconds have now passed, so the stop is still open. The
    // further half second takes it past 1.75.
    listen(1);
    EXPECT_EQ(gatherer->CurrentData().stopCount, stops) << height;
    listen(0.5);
  }
  EXPECT_EQ(gatherer->CurrentData().stopCount, 3);
  // Three stops but one word of praise: at 5 m the bomb is still too far off, and at -1 m it has
  // already been passed.
  EXPECT_THAT(said, ElementsAre(Change::Type::Positive));

  said.clear();
  player::PlayerEventsTrackingSystem::AddEvent(player::PlayerHitByObstacleEvent());
  // The first hit falls right after a stop and stays without comment. The five seconds also carry
  // the climber well away from that stop, so the second hit is blamed.
  listen(5);
  EXPECT_THAT(said, IsEmpty());
  player::PlayerEventsTrackingSystem::AddEvent(player::PlayerHitByObstacleEvent());
  listen(0.1);
  EXPECT_THAT(said, ElementsAre(Change::Type::Negative));
  EXPECT_EQ(gatherer->CurrentData().obstaclesHitAfterStop, 1);
  EXPECT_EQ(gatherer->CurrentMetrics().ObstaclesHitCounter.Count(), 1);
}

class ClimbingInhibitionTest : public ClimbingGathererTest, public WithParamInterface<bool> {};

// Every result is built after measuring has finished, so that alone must not count as having met the bombs.
TEST_P(ClimbingInhibitionTest, IsScoredOnlyOnceABombWasMetOrTheFinishReached) {
  const bool reachedTheFinish = GetParam();
  const Ref<SceneObject> bomb =
      Instantiate([](SceneObject& root) { root.SetPosition({0, 5, 0}).Add<world::DamageDealingObstacle>(); });
  level::LevelTags::Container().AddTag(level::LevelObstaclesAmount{.amount = 1, .items = {bomb}});
  Step();
  EXPECT_FALSE(gatherer->GetLiveMetricScorer("climbing_inhibition")->HasData());
  // The tag has to be there before measuring finishes, since the result is drawn up from what is
  // known then.
  if (reachedTheFinish) level::LevelTags::Container().AddTag<level::LevelIsFinishedTag>();
  gatherer->Finish();  // At the foot of the wall, before any stop could be told.

  EXPECT_THAT(CardIds(), testing::Contains("climbing_inhibition"));
  const auto scores = Scores();
  // The card is listed in both cases; only its score depends on the finish. With no bomb hit, that
  // score is full.
  EXPECT_EQ(scores.Contains("climbing_inhibition"), reachedTheFinish);
  if (reachedTheFinish) EXPECT_EQ(scores.At("climbing_inhibition"), 1);
}

INSTANTIATE_TEST_SUITE_P(LeftOrFinished, ClimbingInhibitionTest, Bool());

TEST_F(ClimbingGathererTest, MeasuresOnlyOnTheWallOrUnderACard) {
  Pull(Left);
  Raise<player::ClimbingDropStaminaEndedEvent>();
  EXPECT_FALSE(gatherer->IsClimbing());
  Pull(Left);
  // Still one: the pull made after the drop was not counted.
  EXPECT_EQ(gatherer->CurrentData().arms.left.upPullCount, 1);

  gatherer->Stash(true);  // A card's practice counts, on the wall or not.
  Pull(Left);
  // Stashing sets the running data aside as the main data and starts afresh, so each of the two
  // holds exactly one pull.
  EXPECT_EQ(gatherer->CurrentData().arms.left.upPullCount, 1);
  EXPECT_EQ(gatherer->MainData().arms.left.upPullCount, 1);
}

TEST_F(ClimbingGathererTest, AChangeOfDirectionForgivesTheMoveBeforeIt) {
  hero->playerGroundBehaviour.climbController.climbMode = Mode::SingleDirection;
  Pull(Left);
  // A poor pull, but not yet confirmed as a failure, because that waits for the next pull.
  Pull(Left, 80);
  EXPECT_EQ(gatherer->CurrentMetrics().ArmsUpProperlyBentMetric.LeftWindowCount(), 1);
  // A right hand moving to negative x pulls inward, so this is a horizontal move and changes the
  // direction. The pending failure is dropped along with the window it stood in.
  Pull(Right, 20, 0, {-0.3f, 0, 0});
  EXPECT_EQ(gatherer->SuccessiveFailedMoveCount(), 0);
  EXPECT_EQ(gatherer->CurrentData().directionSwitchCount, 1);
  EXPECT_EQ(gatherer->CurrentMetrics().ArmsUpProperlyBentMetric.LeftWindowCount(), 0);
  EXPECT_EQ(CardIds().back(), "climbing_dissociated_movement");
}

TEST_F(ClimbingGathererTest, EnduranceFallsWithTheReachAndStaysAScore) {
  const auto endurance = [&] { return Scores().At("climbing_endurance"); };
  for (int i = 0; i < 2; ++i) {
    // Full reach on both sides sets the level that the shorter pull further down is compared with.
    Pull(Left);
    Pull(Right);
  }
  EXPECT_EQ(endurance(), 1);  // One window has no trend.
  Pull(Left, 20, 0.225f);
  EXPECT_FLOAT_EQ(endurance(), 0.65f);
  // Deliberately extreme values: negative reach and a wrist below the hip. However steep the fall,
  // the score must stop at 0.
  Report({{"LeftHandReach", -0.5f}, {"RightHandReach", -0.5f}, {"LeftWristAboveHip", -0.1f}});
  RunFor(10);
  EXPECT_EQ(endurance(), 0);
}

TEST_F(ClimbingGathererTest, CoordinationFallsWithTheSpreadAndDissociationWithTheDrift) {
  for (int i = 0; i < 14; ++i) {
    // `Pull` itself reports 0.1, so the readings alternate between 0 and 0.1, and it is this
    // spread that lowers the score.
    Report({{"BilateralCoordination", 0}});
    Pull(i % 2 ? Left : Right);
  }
  EXPECT_FALSE(Scores().Find("climbing_bilateral_coordination"));  // The run is still open.
  // A rest of two seconds counts as a stop and closes the run, after which it can be scored.
  RunFor(2);
  EXPECT_NEAR(Scores().At("climbing_bilateral_coordination"), 0.5f, 1e-5);

  // Height varies by 0.35 and the sideways position by 0.2; the larger one counts, and the depth
  // of 2 is left out. The score is (0.4 - 0.35) / (0.4 - 0.15) = 0.2.
  const float drift = SteadyWristAnchorMetric::GetXYDisplacement({{0, 1, 0}, {0.1f, 1.35f, 2}, {-0.1f, 1.1f, 0}});
  EXPECT_NEAR(SteadyWristAnchorMetric::GetDisplacementScore(drift, 0.15f, 0.4f), 0.2f, 1e-5);
}

TEST_F(ClimbingGathererTest, FluencyWithoutBombsOrTimeInventsNothing) {
  gatherer->gameType = ClimbingGameType::Fluency;
  Step();
  hero->Object().SetPosition({0, 5, 0});
  Step();
  // With no bombs on the level the result shows a full score, while the live scorer shows 0 for
  // the same climb.
  EXPECT_EQ(Scores().At("mg_climbing_metric_fluency"), 1);
  EXPECT_EQ(gatherer->GetLiveMetricScorer("mg_climbing_metric_fluency")->GetScore(), 0);
  gatherer->Reset();
  // After a reset no climbing time has been measured, so no speed is listed at all, rather than
  // one worked out from zero time.
  EXPECT_FALSE(Scores().Contains("climbing_speed_absolute"));
}

TEST_F(ClimbingGathererTest, TheCardShowsAfterFourConfirmedFailuresOfItsKind) {
  auto& card = AddCard<FeedbackClimbingCorrectArms>();
  card.feedbackFailureType = FailedMoveCause::NotStretchedWhileGoingUp;
  card.mirrorOnLeft = true;
  // The first pull only opens a window, and each failure waits for the pull after it.
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(card.IsShown());
    // Pulls 2 to 5 are the failures, confirmed by pulls 3 to 6, so the fourth is confirmed in the
    // last round. The check at the top of that round still sees three.
    Pull(Left, 80);
    card.OnUpdate();
  }
  EXPECT_TRUE(card.IsShown());
  // The failures were on the left arm, and the card was told to mirror itself for that side.
  EXPECT_TRUE(card.mirrorCard);
  // Showing the card uses up the failures, so the next card needs a new series.
  EXPECT_EQ(gatherer->SuccessiveFailedMoveCount(), 0);
}

using SimulatedClimbTest = test::SimulatorTest;

TEST_F(SimulatedClimbTest, HalfHeartedPullsScoreLowerThanFullOnes) {
  content::RegisterSoundEffects();
  Ref<MetricsGathererClimbing> gatherer;
  Instantiate([&](SceneObject& root) {
    content::AddMotionInput(root);
    content::AddPlayer(root).SetEnabled(false);
    gatherer = root.Add<MetricsGathererClimbing>();
  });
  StartEngine(content::BuildBodyController);
  // Runs one gesture and returns its scores by id. Stashing after the first two seconds starts a
  // fresh set of data, so neither the start-up nor the gesture before it colours the result.
  const auto climb = [&](const char* gesture) {
    Move(gesture, 2);
    gatherer->Stash(true);
    RunFor(24);
    std::map<std::string, float> scores;
    for (const auto& entry : gatherer->GetScorersWithLayout()) scores[entry.Scorer->Id()] = entry.Scorer->GetScore();
    // Guards against a hollow pass: with too few moves detected, the scores would say little about
    // the gesture.
    EXPECT_GE(gatherer->CurrentMetrics().TotalMoveCounter.Count(), 14) << gesture;
    return scores;
  };
  // The two runs share one gatherer and take place in this order, the full climb first.
  const auto full = climb("climb"), weak = climb("climb:0.7");
  for (const auto& [id, score] : full) EXPECT_GT(score, 0.7f) << id;
  // Only these two metrics have to tell the gestures apart, and by more than 0.1, so that a small
  // wobble in the simulation cannot pass for a difference.
  for (const char* id : {"climbing_movement_quality", "climbing_reach_height"})
    EXPECT_LT(weak.at(id), full.at(id) - 0.1f) << id;
}

}  // namespace
}  // namespace orvessa::games
