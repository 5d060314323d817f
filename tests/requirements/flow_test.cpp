/*
 * Plays small mission scripts frame by frame and checks the order in which nested missions run,
 * when a script moves on, and what delays, countdowns and cut scenes do to the HUD and the level.
 * The fixture keeps its sub-missions in the order they were made, each held open by a gate, so a
 * test can end one by its index and read which are active as a string of digits. A test first
 * hands Play a lambda that builds the script, then opens gates or lets time pass, and checks the
 * state after that.
 */
#include "missions/feedback/objective_feedback.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/ui/graphics/text.h"
#include "requirements/flow/mission_threads_controller.h"
#include "requirements/flow/sub_missions.h"
#include "requirements/staging/cut_scenes.h"
#include "requirements/waits/timers.h"
#include "support/mission_test.h"

namespace orvessa::requirements {
namespace {

using missions::Mission;
using missions::MissionBuilder;
using ::testing::ElementsAre;

/// Chooses by a flag that the test sets.
struct BranchOnFlag : BranchMissionOnCondition {
  bool condition = false;

 protected:
  bool IsConditionMet() override { return condition; }
};

class FlowTest : public test::MissionTest {
 protected:
  /// A mission that lasts until it is finished below.
  Mission& AddSubMission(MissionBuilder& script) {
    // The gate is the sub-mission's one requirement, so it lasts until Finish opens it.
    MissionBuilder sub(script.Object(), "Sub");
    sub.Then<test::Gate>();
    return *subs.emplace_back(sub.GetMission());
  }
  void Finish(int index) {
    // An inactive sub-mission does not end here: its gate stays open and lets it through once its
    // turn comes.
    subs[index]->Object().Get<test::Gate>().isOpen = true;
    // Several frames, because the end has to pass from the sub-mission to the requirement that
    // holds it before the next one can start.
    Step(3);
  }
  /// One digit for each sub-mission.
  std::string Shown() const {
    std::string shown;
    for (const auto& sub : subs) shown += sub->Object().IsActive() ? '1' : '0';
    return shown;
  }

  std::vector<Ref<Mission>> subs;
};

TEST_F(FlowTest, AThreadRunsItsPacksInTurnAndDropsWhatEndsWithOne) {
  Play([&](MissionBuilder& script) {
    // Braced lists are evaluated from left to right, so the sub-missions get the indices 0 to 3 in
    // the order written: 0 and 1 in the first pack, 2 in the disabled one, 3 in the last.
    script.Then<MissionThreadsController>().missionsThreads = {
        {.packs = {
             {.missions = {{AddSubMission(script)},
                           {AddSubMission(script), MissionThreadsController::CompletionMode::EndWithPack}}},
             {.missions = {{AddSubMission(script)}}, .disabled = true},
             {.missions = {{AddSubMission(script)}}},
         }}};
  });
  EXPECT_EQ(Shown(), "1100");
  Finish(0);
  // Sub 1 does not hold the pack: it is switched off with its gate still closed and so never
  // counts as ended. The disabled pack is passed over, which leaves 2 at 0 and starts 3.
  EXPECT_EQ(Shown(), "0001");
  EXPECT_FALSE(subs[1]->DidEnd());
  EXPECT_FALSE(mission->DidEnd());
  Finish(3);
  EXPECT_TRUE(mission->DidEnd());
}

TEST_F(FlowTest, AListRunsInOrderAndAParameterPicksAMission) {
  Play(
      [&](MissionBuilder& script) {
        script.Then<MissionListController>().missions = {AddSubMission(script), AddSubMission(script)};
        auto& choice = script.Then<MissionByConfigRequirement>();
        choice.configurationKey = "difficulty";
        choice.options = {{"easy", AddSubMission(script)}, {"hard", AddSubMission(script)}};
      },
      {{"difficulty", "hard"}});
  // Sub 0 is the list's first mission and sub 3 is the one for "hard", which is active although
  // the list has not finished yet.
  EXPECT_EQ(Shown(), "1001");
  Finish(1);
  EXPECT_FALSE(subs[1]->DidEnd());
  // Gate 1 is open already, so the list's second mission ends as soon as it runs and the script
  // goes on to the choice.
  Finish(0);
  Step();
  EXPECT_EQ(mission->CurrentObjective(), 2);
  Finish(3);
  EXPECT_TRUE(mission->DidEnd());
  EXPECT_EQ(Shown(), "1100");
}

TEST_F(FlowTest, ABranchStepsOnlyTheChosenMissionAndAnotherRequirementCanAwaitIt) {
  Ref<WaitForMission> wait;
  Play([&](MissionBuilder& script) {
    auto& branch = script.Then<BranchOnFlag>();
    for (auto* side : {&branch.onConditionMet, &branch.onConditionFail}) {
      Mission& sub = AddSubMission(script);
      // Without updates of their own, these missions advance only when the branch steps them.
      sub.updateMode = Mission::UpdateMode::Manual;
      sub.Object().SetActive(false);
      *side = sub;
    }
    wait = script.With<WaitForMission>();
    wait->mission = subs[1];
    wait->type = WaitForMission::Type::End;
  });
  EXPECT_EQ(Shown(), "01");
  Finish(0);
  // Its gate is open, yet it stays in its first state, because the flag is false and the branch
  // steps sub 1 instead.
  EXPECT_EQ(subs[0]->CurrentState(), Mission::State::Start);
  EXPECT_FALSE(wait->IsMet());
  Finish(1);
  EXPECT_TRUE(wait->IsMet());
  EXPECT_TRUE(mission->DidEnd());
}

TEST_F(FlowTest, WithTouchControlsAThreadPassesOverTheMissionsThatHoldACard) {
  Play(
      [&](MissionBuilder& script) {
        auto& threads = script.Then<MissionThreadsController>();
        script.Throughout<DisableFeedback>().masterController = threads;
        MissionBuilder card(script.Object(), "Card");
        card.Then<missions::ObjectiveFeedback>();
        // Added by hand so that the card gets index 0. It has no gate, so Finish must not be
        // called for it.
        subs.emplace_back(card.GetMission());
        threads.missionsThreads = {{.packs = {{.missions = {{subs[0]}}}, {.missions = {{AddSubMission(script)}}}}}};
      },
      {{"key-mgsetting-graph-motor-general-use-touch-input-controls", "1"}});
  EXPECT_EQ(Shown(), "10");
  Step();
  EXPECT_EQ(Shown(), "01");
  EXPECT_EQ(subs[0]->CurrentState(), Mission::State::Start);
  Finish(1);
  EXPECT_TRUE(mission->DidEnd());
}

TEST_F(FlowTest, ADelayShowsTheWholeSecondsLeftAndIsMetWhenItHasPassed) {
  Play([](MissionBuilder& script) {
    auto& delay = script.Then<DelayRequirement>();
    delay.delay = 2.5f;
    delay.showTimer = true;
  });
  const auto& timer = Hud().timer->Object();
  EXPECT_TRUE(timer.IsActive());
  const double start = Time::Game();
  std::vector<std::string> shown;
  // The limit of five seconds of game time keeps a delay that never ends from hanging the test.
  while (!mission->DidEnd() && Time::Game() - start < 5) {
    Step();
    // Inactive objects are searched too, since the last step may already have hidden the timer.
    const std::string text(timer.FindInChildren<Text>(Inactive::Include)->GetText());
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  EXPECT_NEAR(Time::Game() - start, 2.5, 0.04);
  // Seconds are rounded up: 2.5 left shows 3, 2.0 shows 2, and 0 appears only at the end.
  EXPECT_THAT(shown, ElementsAre("00:03", "00:02", "00:01", "00:00"));
  EXPECT_FALSE(timer.IsActive());
}

TEST_F(FlowTest, TheCountdownAndCutScenesHoldTheLevelWhileTheyLast) {
  std::string played;
  Play([&](MissionBuilder& script) {
    script.Then<LevelStartCountdownRequirement>();
    auto& scenes = script.Then<PlayMultipleTimelinesRequirement>();
    for (const char name : {'a', 'b'}) {
      Timeline clip;
      clip.AddSignal(1, [&played, name] { played += name; });
      scenes.timelines.emplace_back(
          script.Object().AddChild("Clip").Add<TimelineDirector>().SetTimeline(std::move(clip)));
    }
  });
  RunFor(2.9);
  EXPECT_TRUE(level::LevelTags::Container().HasTag<level::LevelInStartCountDown>());
  // At 4.5 s in all, the first clip has given its signal and the second, which started after it,
  // has not.
  RunFor(1.6);
  EXPECT_EQ(played, "a");
  EXPECT_EQ(Session().Status(), level::LevelStatus::Cutscene);
  EXPECT_TRUE(hero->oxygenController->pauseDrain);
  RunFor(0.8);
  EXPECT_EQ(played, "ab");
  EXPECT_EQ(Session().Status(), level::LevelStatus::Gameplay);
  EXPECT_FALSE(hero->oxygenController->pauseDrain);
  EXPECT_TRUE(level::LevelTags::LevelIsRunning());
}

}  // namespace
}  // namespace orvessa::requirements
