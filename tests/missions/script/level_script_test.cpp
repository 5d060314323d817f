/*
 * Runs whole levels from framing to result, with a simulated person in front of the simulator's
 * camera. Each test writes its own rules, lessons and endings into a level builder, then moves the
 * body by named gestures and waits for the level to reach a status. A gate at the end of the play
 * section stands for the goal, so a test decides when the level is won. The checks look at what a
 * player would meet: cards, a stopped game, buttons and the stored result.
 */
#include "catalog/parameters/experience_param.h"
#include "content/level/level_builder.h"
#include "level/results/analytics_result_source.h"
#include "level/results/screen/result_screen_controller.h"
#include "platform/ui/visible_texts.h"
#include "requirements/modifiers/failure_rules.h"
#include "support/mission_test.h"
#include "support/touch.h"

namespace orvessa::content {
namespace {

using input::GuidelineType;
using level::LevelFinishStatus;
using level::LevelStatus;

/// A whole level, seen through the simulator's camera. It is won by opening `goal`.
class LevelScriptTest : public test::MissionTest {
 protected:
  void StartWholeLevel(
      std::function<void(LevelBuilder&)> write = [](LevelBuilder&) {},
      app::LevelRuntimeConfiguration configuration = {}) {
    // Only stored here; it runs when the level is built. It therefore holds its own copy of
    // `write` and sets the fixture's `hero` and `goal` at that time.
    levelTemplate = [this, write](SceneObject& root) {
      LevelBuilder level(root);
      level.AddGatherer<test::ScriptedGatherer>();
      // The box is 1 high and centred at -0.5, which puts the surface of the floor at height 0.
      level.World().AddChild("Floor", {0, -0.5f, 0}).Add<BoxCollider>({.size = {50, 1, 50}});
      hero = level.Player();
      write(level);
      // Added after the test's own content, so steps that a test puts into the play section come
      // before the goal.
      goal = level.Play().Then<test::Gate>();
    };
    StartLevel(std::move(configuration));
  }
  // Stops at the first frame with that status, so the caller goes on from the moment of the change
  // and not from the end of the time limit.
  static bool Reaches(LevelStatus status, double seconds) {
    return RunUntil([=] { return Session().Status() == status; }, seconds);
  }
  static void Move(std::string_view gestures, double seconds) {
    simulator::Body& patient = simulator::Simulator::Installed().Patient();
    // Returns to the resting pose first, so gestures do not add up from call to call. An empty
    // string therefore means standing still in view, and zero seconds just sets the pose for
    // whatever runs next.
    patient.Rest();
    if (!gestures.empty()) patient.Set(simulator::ParseGestures(gestures));
    RunFor(seconds);
  }

  // Refers to the gate of the level built last; starting another level replaces it.
  Ref<test::Gate> goal;
};

TEST_F(LevelScriptTest, FramesTeachesMeasuresOnlyThePlayAndStoresAWin) {
  // The body steps out before the level starts, so framing begins with nobody to see.
  Move("step-out", 3);
  StartWholeLevel([](LevelBuilder& level) {
    level.Intro().Teach(GuidelineType::Gliding, input::MotionInputDeclaration::Glide);
    // The condition holds all the time, so the correction is certain to come up during the eight
    // seconds of play.
    level.Play().CorrectWhen([] { return true; }, GuidelineType::GlidingFeedbackKeepArmsStretched);
  });
  RunFor(10);
  // Ten seconds without a person must not end the framing; its card goes once the body is back in
  // view.
  EXPECT_TRUE(Events("hide_fb_player_in_view").empty());
  Move("", 12);
  EXPECT_EQ(Events("hide_fb_player_in_view").size(), 1);
  EXPECT_FALSE(GameRuns()) << "the instruction waits for its movement";
  Move("spread-arms", 0);
  ASSERT_TRUE(Reaches(LevelStatus::Gameplay, 8));

  RunFor(8);
  EXPECT_TRUE(Cards().IsShowing());
  EXPECT_TRUE(GameRuns()) << "a correction does not stop the game";
  goal->isOpen = true;
  ASSERT_TRUE(Reaches(LevelStatus::ResultScreen, 2));
  EXPECT_FALSE(Cards().IsShowing());
  const auto results = StoredResults();
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(results[0].status, LevelFinishStatus::Success);
  // Framing and teaching took more than 20 seconds, but only the 8 seconds of play count as
  // active.
  EXPECT_NEAR(results[0].interference.timeActive, 8, 0.1);

  // The score panel can still open the detailed screen, although the mission has ended.
  Instantiate(AddResultScreen);
  Scene::Find<level::AnalyticsResultSource>()->OnShowAnalyticsScore();
  RunFor(1);
  EXPECT_TRUE(level::ResultScreenController::IsShowing());
  level::ResultScreenController::GetInstance()->OnExitTriggered();
  RunFor(1);
  EXPECT_FALSE(level::ResultScreenController::IsShowing());
  EXPECT_EQ(Events("close_screen").size(), 1);
  log.TakeErrors("key 'quality_");  // The made-up metric has no texts.
}

TEST_F(LevelScriptTest, ACardThatTeachesOneArmWaitsForTheArmPlayedAndShowsIt) {
  Move("", 3);
  StartWholeLevel(
      [](LevelBuilder& level) {
        // Teach returns the card it added, so the test can narrow the movement that the card
        // accepts: a steering value between 0.12 and 2.
        auto& steer =
            level.Intro().Teach(GuidelineType::MidlineCrossing, input::MotionInputDeclaration::SteerSpaceShip);
        steer.motionType = missions::MotionType::AbsValue;
        steer.valueMin = 0.12f;
        steer.valueMax = 2;
      },
      {.parameterOverrides = app::LevelParameters{{catalog::ExperienceParam::KeyMiniGameSettingUseLeftHand, "1"}}});
  ASSERT_TRUE(RunUntil(
      [] {
        // The card is looked up anew on each check, since it may not exist in the first frames.
        const auto card = Scene::Find<missions::FeedbackMotionInstruction>();
        return card && card->IsShown();
      },
      20));
  // Its picture shows the arm that it waits for: the picture of the right arm, mirrored.
  EXPECT_LT(Cards().modelsContainer->LocalScale().x, 0);
  // Six seconds of the right arm's steering would be time enough to close the card if it listened
  // to either arm.
  Move("right-aim+right-steer-left", 6);
  EXPECT_FALSE(GameRuns()) << "the other arm does not close it";
  Move("left-aim+left-steer-right", 0);
  EXPECT_TRUE(Reaches(LevelStatus::Gameplay, 8));
}

TEST_F(LevelScriptTest, TheGameStopsWhileNobodyIsSeen) {
  StartWholeLevel();
  ASSERT_TRUE(Reaches(LevelStatus::Gameplay, 15));
  Move("step-out", 8);
  EXPECT_FALSE(GameRuns());
  const double clock = Gatherer().GetClock();
  RunFor(3);
  // The clock is compared exactly: while nobody is in view it must stand still, not merely run
  // slower.
  EXPECT_EQ(Gatherer().GetClock(), clock);

  Move("", 6);
  EXPECT_TRUE(GameRuns());
  EXPECT_GT(Gatherer().GetClock(), clock);
  EXPECT_TRUE(Events("hide_fb_player_in_view").back().at("gameplayStopped").AsBool());
}

TEST_F(LevelScriptTest, AFailedMissionStepThatMayNotRestartCanBeLeft) {
  // With exitLevel off the failure finishes the level but does not leave it. The mission
  // configuration makes this level a step of a mission, and the player then has to leave by the
  // button.
  StartWholeLevel(
      [](LevelBuilder& level) { level.Rules().Throughout<requirements::FailLevelOnOxygenEnd>().exitLevel = false; },
      {.missionConfiguration = {{"m1", "step1"}}});
  ASSERT_TRUE(Reaches(LevelStatus::Gameplay, 15));
  // Emptying the oxygen directly triggers the failure rule without playing until it runs out.
  hero->oxygenController->currentValue = 0;
  ASSERT_TRUE(Reaches(LevelStatus::Finished, 12));
  RunFor(3);
  ASSERT_THAT(VisibleTexts(), testing::Contains("Done"));
  test::TapAt(test::ScreenCenterOf(*Scene::FindObject("Done")));
  EXPECT_TRUE(RunUntil([&] { return screens.isShowing; }, 2));
  // Leaving by the button must not store a second result beside the failed one.
  ASSERT_EQ(StoredResults().size(), 1u);
  EXPECT_EQ(StoredResults()[0].status, LevelFinishStatus::Failed);
}

TEST_F(LevelScriptTest, WhicheverOfWinAndFailureComesFirstStands) {
  for (const bool failsFirst : {true, false}) {
    StartWholeLevel([](LevelBuilder& level) {
      // The failure takes effect one second after the oxygen is gone, so opening the goal after
      // 1.5 seconds comes too late and after 0.5 seconds comes first.
      level.Rules().Throughout<requirements::FailLevelOnOxygenEnd>().grace = 1;
      // Keeps the won level going for three seconds, well past the end of the grace time, so a
      // late failure would have its chance to overrule the win.
      level.Outro().Wait(3);
    });
    ASSERT_TRUE(Reaches(LevelStatus::Gameplay, 15));
    hero->oxygenController->currentValue = 0;
    RunFor(failsFirst ? 1.5 : 0.5);
    goal->isOpen = true;
    RunFor(8);
    // In this script just the failure leads out to the other screens; a win stays in the level.
    EXPECT_EQ(screens.isShowing, failsFirst);
    // The second round stores its result after the first, so the last entry is the one of this
    // round.
    EXPECT_EQ(StoredResults().back().status, failsFirst ? LevelFinishStatus::Failed : LevelFinishStatus::Success);
  }
}

}  // namespace
}  // namespace orvessa::content
