/*
 * Plays levels that have a focus metric and checks their opening and their spoken remarks. The
 * level's JSON configuration is passed in as a level parameter. The opening objective takes the
 * player through tutorial and task cards before scoring begins, and the effect controller then
 * answers score changes and metric events with a positive clip, "a", or a negative one, "b".
 * Remarks are separated by a cooldown, so the tests let time pass before each announcement.
 */
#include "level/focus/focus_level_effect_controller.h"
#include "level/focus/focus_level_opening_objective.h"
#include "player/core/player_events.h"
#include "support/mission_test.h"

namespace orvessa::level {
namespace {

class FocusFeedbackTest : public test::MissionTest {
 protected:
  /// A focus level on the metric "quality", whose configuration also has these JSON fields.
  void PlayFocus(std::string_view fields, app::LevelParameters parameters = {}) {
    // Doubled braces are literal ones for fmt, and the last {} takes the extra fields. These must
    // be empty or begin with a comma. A field that repeats a key comes later in the object and
    // wins, as the "missing" clip below relies on.
    parameters["key-mgsetting-focus-level-config"] = fmt::format(
        R"({{"metricId":"quality","genericOpenLevelAudio":false,"positiveVoiceOvers":["a"],"negativeVoiceOvers":["b"]{}}})",
        fields);
    Play(
        [&](missions::MissionBuilder& script) {
          effects = script.Object().Add<FocusLevelEffectController>();
          script.Then<FocusLevelOpeningObjective>();
          script.Then<test::Gate>();
        },
        parameters);
  }
  /// Announces the scores at once, when any cooldown has passed, and gives what is said about them.
  std::string Announce(std::initializer_list<float> scores) {
    // Must outlast the cooldown of an earlier remark, or silence could mean just that it was too
    // soon to speak.
    RunFor(27);
    // No frame runs between the scores, so they reach the controller as one burst and at most the
    // outcome of the whole burst is heard.
    for (const float score : scores) effects->OnScoreChanged(score, score, true, true);
    RunFor(0.5);
    return Speaking();
  }

  Ref<FocusLevelEffectController> effects;
};

TEST_F(FocusFeedbackTest, TheOpeningTeachesThenShowsTheTaskAndOnlyThenScores) {
  // With the left hand in use the first tutorial card is dropped. Its "Never" input is not
  // performed here, so if it were shown the opening would hang on it.
  PlayFocus(
      R"(,"tutorialConfigs":[{"disabledOnLeftHand":true,"guidelineType":"Gliding","motionInput":"Never","timeToSuccess":1},
                                   {"guidelineType":"Climb","motionInput":"Test","timeToSuccess":1}],
               "taskIntroConfigs":[{"style":"Guideline","guidelineType":"ShakeIt","audioTracksStart":["c"]}])",
      {{"key-mgsetting-use-left-hand", "1"}});
  // The movement is held from the very start, so the card would be gone by 4.5 seconds if the
  // demonstration counted towards the one second needed.
  motion->onGoing = true;
  RunFor(4.5);  // The demonstration's four seconds do not count.
  EXPECT_TRUE(Cards().IsShowing());
  EXPECT_FALSE(hero->IsEnabled());

  ASSERT_TRUE(RunUntil([&] { return Speaking() == "c"; }, 4));
  // The task card has to stay until its speech is over. The player and the tutorial flag are
  // therefore checked just before that moment and the flag again 1.3 seconds later.
  RunFor(4.8);  // Nearly the clip and both delays.
  EXPECT_TRUE(Cards().IsShowing());
  EXPECT_FALSE(hero->IsEnabled());
  EXPECT_FALSE(FocusLevelController::Instance()->TutorialComplete);
  RunFor(1.3);
  EXPECT_TRUE(FocusLevelController::Instance()->TutorialComplete);
  EXPECT_TRUE(GameRuns());
  // One event stands for the second tutorial card; neither the dropped card nor the task card adds
  // another.
  EXPECT_EQ(Events("show_instruction").size(), 1);
}

TEST_F(FocusFeedbackTest, ARemarkThatFailsToLoadCountsAsOneOfNoLength) {
  PlayFocus(R"(,"addGracePeriodVoiceOver":0,"minScoreChangesToVoiceOver":0,"negativeVoiceOvers":["missing"])");
  // Nothing is heard, yet the cooldown has begun, so a broken clip does not make the controller
  // try again at once.
  EXPECT_EQ(Announce({0.4f, 0.2f}), "");
  EXPECT_FALSE(effects->IsCooledDown());
  // The pause varies by a random part, so the longest possible one is waited for.
  RunFor(FocusLevelEffectController::Cooldown + FocusLevelEffectController::CooldownNoise);
  EXPECT_TRUE(effects->IsCooledDown());
}

TEST_F(FocusFeedbackTest, SpeechFollowsZoneAndTrend) {
  PlayFocus("");
  // The controller counts changes over several calls. After 0.1, 0.6 and 0.7 it is still silent,
  // and the fourth score, 0.9, is the first to get a remark.
  EXPECT_EQ(Announce({0.1f}), "");
  EXPECT_EQ(Announce({0.6f, 0.7f}), "") << "too few changes";
  EXPECT_EQ(Announce({0.9f}), "a");
  // Five falling scores down to 0.65 pass in silence. The next one, 0.6, carries on the same fall
  // and brings the negative clip.
  EXPECT_EQ(Announce({0.85f, 0.8f, 0.75f, 0.7f, 0.65f}), "") << "a short fall above the line";
  EXPECT_EQ(Announce({0.6f}), "b");
  EXPECT_EQ(Announce({0.2f}), "b");
  EXPECT_FALSE(effects->IsCooledDown());

  using Change = player::SignificantMetricChangeEvent;
  RunFor(27);
  // The negative event is about another metric and comes first. If it were not filtered out by id,
  // "b" could be heard in place of "a".
  player::PlayerEventsTrackingSystem::AddEvent(Change{.metricId = "other", .type = Change::Type::Negative});
  player::PlayerEventsTrackingSystem::AddEvent(Change{.metricId = "quality", .type = Change::Type::Positive});
  RunFor(0.5);
  EXPECT_EQ(Speaking(), "a");
}

}  // namespace
}  // namespace orvessa::level
