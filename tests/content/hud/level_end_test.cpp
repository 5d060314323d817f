/*
 * Plays short levels through to their end and checks what the player is then offered: the score
 * panel or a badge, the stored result, the logged events and a way back to the menus. Two plain
 * tests first pin down how a performance becomes a headline, without starting a level. The others
 * share one fixture and mostly run the same course: Play uncovers a level, Win or a hand-set
 * status ends it, time runs until the buttons stand, and a tap by object name leaves. Results and
 * events are read after each step, because when something is stored matters as much as what is
 * stored.
 */
#include "level/results/level_interface.h"
#include "level/results/score_panel/game_score_container.h"
#include "level/ui/feedback/score_feedback_ui_system.h"
#include "level/ui/hud/level_exit_prompt.h"
#include "level_ui_test.h"

namespace orvessa::level {
namespace {

using ::testing::ElementsAre;

class LevelEndTest : public test::LevelUiTest {
 protected:
  static GameScoreContainer& Panel() { return *Scene::Find<GameScoreContainer>(); }
  // Panel() dereferences what it finds, so the panel must exist before the condition is first
  // evaluated; Step(3) gives it time to appear. The buttons count as ready once the scale of
  // moreResultBtn is exactly 1. ASSERT_TRUE returns from this helper alone, so a test goes on
  // after a failure here.
  static void AwaitButtons() {
    Step(3);
    ASSERT_TRUE(RunUntil([] { return Panel().moreResultBtn->Object().LocalScale().x == 1; }, 12));
  }
  // Counts images by the name of their object, not by sprite or colour, so renaming the star
  // objects changes the result.
  static size_t ShownChildren(const SceneObject& parent, const char* name) {
    return std::ranges::count(parent.FindAllInChildren<Image>(), name,
                              [](const Ref<Image>& image) { return image->Object().name; });
  }
  void LoseProgression() {
    BecomeTherapist();
    SetRoleList("gameModeAL", {"game"});
    SetRoleList("featureFlagDL", {"UserProgression"});
  }
};

TEST(ScoreTitle, EachBoundBelongsToTheLowerPraise) {
  // 0.4 still earns praise 1 while 0.41 earns 2, and 0.99 stays at 4: the fifth praise takes a
  // full 1.0.
  for (const auto [performance, praise] :
       {std::pair{0.4f, 1}, {0.41f, 2}, {0.6f, 2}, {0.8f, 3}, {0.99f, 4}, {1.0f, 5}}) {
    EXPECT_EQ(GameScoreContainer::TitleKeyFor(performance), fmt::format("mg_score_title_feedback_{}", praise));
  }
}

TEST(ScoreTitle, TheHeadlinePraisesNoMoreThanTheStarsAndThePoints) {
  struct Case {
    // Zero stands for "not measured" and is left out of the comparison, rather than counting as
    // the worst performance.
    float performance;
    int stars, maxStars;
    // May exceed 1 when more points were won than the maximum.
    float pointsShare;
    int praise;
  };
  // Each row fits the least of three shares: the movement if measured, stars over maxStars, and
  // the points capped at 1. In the first row 2 / 3 is about 0.67, above 0.6 and not above 0.8,
  // which is praise 3.
  const Case cases[] = {
      {1.0f, 2, 3, 1, 3},           // a perfect movement in a level two thirds done: "Great", not "Perfect"
      {1.0f, 3, 3, 1, 5},           // and done in full
      {0.5f, 3, 3, 1, 2},           // the movement, when it is the weaker
      {0.0f, 3, 3, 1, 5},           // nothing measured: the stars alone, not "Good start" beside three stars
      {0.0f, 1, 3, 1, 1},           //
      {1.0f, 1, 1, 20.0f / 30, 3},  // a level's only star, won with 20 of its 30 points: "Great", not "Perfect"
      {1.0f, 3, 3, 0.9f, 4},        // three stars at nine tenths of the points
      {0.0f, 1, 1, 0.5f, 2},        // nothing measured, half the points
      {1.0f, 1, 1, 1.5f, 5},        // more points than the most counts as all of them
  };
  for (const Case& each : cases) {
    EXPECT_EQ(GameScoreContainer::TitleKeyFor(ScoreFeedbackUISystem::HeadlinePerformance(
                  each.performance, each.stars, each.maxStars, each.pointsShare)),
              fmt::format("mg_score_title_feedback_{}", each.praise))
        << each.performance << " with " << each.stars << " of " << each.maxStars << " stars and " << each.pointsShare
        << " of the points";
  }
}

TEST_F(LevelEndTest, AWinIsStoredAtOnceAndTheFeelingIsAddedByReplay) {
  Play();
  Win(70);
  AwaitButtons();
  EXPECT_TRUE(Shows("Great playing!") && Shows("70"));
  EXPECT_EQ(ShownChildren(Panel().star3->Object(), "Star"), 2u);
  EXPECT_EQ(ShownChildren(*Panel().extraEffortStars, "Star"), 2u);
  EXPECT_FALSE(Scene::FindObject("Pause") || Scene::FindObject("Done"));
  // The result is there before any button is tapped, with -1 for a feeling not yet chosen.
  ASSERT_EQ(StoredResults().size(), 1u);
  EXPECT_EQ(StoredResults()[0].userFeelingFeedbackSelection, -1);

  // Child(2) is the third face. The event counts from one and reports 3, while the stored
  // selection counts from zero and becomes 2.
  test::TapAt(test::ScreenCenterOf(Panel().userFeedbackTransform->Child(2)));
  EXPECT_EQ(Events("result-screen-user-feeling").at(0).at("value"), cloud::Value(3));
  TapNamed("Replay");
  AwaitLevel();
  EXPECT_EQ(Session().Level(), &FirstLevel());
  // Still one result: the feeling went into the entry already stored, and its stars are unchanged.
  ASSERT_EQ(StoredResults().size(), 1u);
  EXPECT_EQ(StoredResults()[0].userFeelingFeedbackSelection, 2);
  EXPECT_EQ(StoredResults()[0].stars, 2);
}

TEST_F(LevelEndTest, ALevelThatAwardsNoPointsShowsNone) {
  Play();
  // The level is ended by hand because Win would set a maximum score and add points, which this
  // case must do without.
  LevelTags::Container().AddTag<LevelIsFinishedTag>();
  Session().SetStatus(LevelStatus::ResultScreen);
  AwaitButtons();
  EXPECT_TRUE(Shows("Great playing!"));
  EXPECT_EQ(ShownChildren(Panel().star3->Object(), "Star"), 3u);
  EXPECT_FALSE(Shows("0") || Shows("points"));
}

TEST_F(LevelEndTest, ThePanelOfAFocusLevelShowsTheFinalScore) {
  Play({.parameterOverrides = app::LevelParameters{
            {"key-mgsetting-focus-level-config", R"({"metricId":"quality","scoreInterval":60})"}}});
  // The points stand at 50 before the finish, so the 87 below can't be a value that was already
  // there.
  ASSERT_EQ(Player().GetPoints(), 50);
  Gatherer().quality = 0.876f;
  LevelTags::Container().AddTag<LevelIsFinishedTag>();
  Step(3);
  // 0.876 is 87.6 percent and shows as 87: the fraction is cut off, as rounding would give 88.
  EXPECT_EQ(Scene::Find<GameScoreContainer>()->scoreTMP->GetText(), "87");
}

TEST_F(LevelEndTest, NextLeadsOnAndAfterTheLastLevelCloseTakesItsPlace) {
  Play();
  Win(100);
  AwaitButtons();
  // All 100 points are won, so there is no extra effort to show, unlike after the 70 points of the
  // first test.
  EXPECT_FALSE(Panel().extraEffortContainer->IsActive());
  TapNamed("Next");
  EXPECT_EQ(AwaitLevel().Level()->id, "second");

  // Next has already started the second level, so BeginPlay is called without Play, which would
  // start a level anew.
  BeginPlay();
  Win(10);
  AwaitButtons();
  EXPECT_FALSE(Shows("Next"));
  EXPECT_EQ(Panel().closeBtnImage->sprite, Panel().nextBtnImage->sprite);
  TapNamed("Close");
  EXPECT_TRUE(RunUntil([&] { return screens.isShowing; }, 2));
}

TEST_F(LevelEndTest, QuittingFromTheOpenPanelCancelsAndLeavesTimeRunning) {
  Play();
  TapNamed("Pause");
  RunFor(0.5);
  EXPECT_TRUE(Session().IsPaused() && Settings().SettingsActive());
  EXPECT_EQ(Time::Scale(), 0);
  TapNamed("Resume");
  EXPECT_TRUE(Session().IsInGameplay());
  EXPECT_EQ(Time::Scale(), 1);

  RunFor(0.5);
  // Taken before the second Pause, so that the slice compared below starts with the event of the
  // panel opening and leaves out the first pause.
  const size_t before = EventNames().size();
  TapNamed("Pause");
  RunFor(0.5);
  TapNamed("Quit");
  EXPECT_TRUE(RunUntil([&] { return screens.isShowing; }, 2));
  const std::vector<std::string> events = EventNames();
  // ElementsAre wants exactly these events in this order: the experience is finished before the
  // settings report that they are hidden.
  EXPECT_THAT(
      std::vector(events.begin() + before, events.end()),
      ElementsAre("game-settings-show", "game-settings-close-level", "finish_experience", "game-settings-hide"));
  EXPECT_EQ(StoredResults().at(0).status, LevelFinishStatus::Cancelled);
  EXPECT_EQ(Time::Scale(), 1);
  // Leaves time for a fade to end; 0 decibels is full volume, so quitting from the pause must not
  // leave the master muted.
  RunFor(3);
  EXPECT_EQ(AudioMixer::Decibels(MixerGroup::Master), 0);
}

TEST_F(LevelEndTest, WithoutProgressionABadgeShowsAndDoneStoresTheWin) {
  LoseProgression();
  // One point short of the maximum already loses "Perfect!". With 0 points there is no praise at
  // all, so that row looks for "Done" instead.
  for (const auto& [points, badge] : {std::pair{100, "Perfect!"}, {99, "Great!"}, {0, "Done"}}) {
    Play();
    Win(points);
    RunFor(3);
    EXPECT_TRUE(Shows(badge)) << points;
    EXPECT_EQ(Shows("Great!") || Shows("Perfect!"), points > 0);
    TapNamed("Results");
    RunFor(1);
    TapNamed("Close results");
    TapNamed("Done");
    ASSERT_TRUE(RunUntil([&] { return screens.isShowing; }, 2));
    // The loop plays three levels in one test, so the latest result is the one to look at. Even
    // the win without points is a Success.
    EXPECT_EQ(StoredResults().back().status, LevelFinishStatus::Success);
  }
}

TEST_F(LevelEndTest, AFailedLevelThatDoesNotRestartOffersAWayOut) {
  Play();
  Hud().ShowGameOverScreenWithReason("hud_log_low_oxygen");
  Session().ExportResultsEarly(LevelFinishStatus::Failed);
  RunFor(3);
  EXPECT_FALSE(Shows("My results"));
  TapNamed("Done");
  EXPECT_TRUE(RunUntil([&] { return screens.isShowing; }, 2));
  // Leaving through Done must not add a second result to the one exported early.
  ASSERT_EQ(StoredResults().size(), 1u);
  EXPECT_EQ(StoredResults()[0].status, LevelFinishStatus::Failed);
}

TEST_F(LevelEndTest, ALevelLeftWithoutAWayOutBringsBackItsPauseButton) {
  // Each entry takes the way out off the screen by a different route. The helpers they call are
  // static, so the lambdas need no capture.
  const std::vector<std::pair<const char*, std::function<void()>>> strandings = {
      {"the interface cleared for a result that never came", [] { HideLevelInterface(); }},
      {"a score panel that went away",
       [] {
         Win(70);
         RunFor(LevelExitPrompt().delay + 1);  // Past the time at which the prompt would stand in for it.
         Scene::Find<GameScoreContainer>()->Object().DestroyNow();
       }},
      {"detailed results closed over no panel",
       [] {
         ResultScreenController::ShowResults({});
         RunFor(1);
         ResultScreenController::Exit();
       }},
  };
  for (const auto& [stranding, strand] : strandings) {
    Play();
    strand();
    EXPECT_FALSE(Scene::FindObject("Pause")) << stranding;
    // The wait is counted from the stranding, with half a second to spare. Exactly one error is
    // expected each round, so a repeated report fails as well.
    RunFor(LevelStatusController::kMostSecondsWithoutAWayOut + 0.5);
    EXPECT_EQ(log.TakeErrors("showed no way out"), 1) << stranding;
    TapNamed("Pause");
    RunFor(0.5);
    TapNamed("Quit");
    EXPECT_TRUE(RunUntil([&] { return screens.isShowing; }, 2)) << stranding;
  }
}

}  // namespace
}  // namespace orvessa::level
