/*
 * Checks the mission runner itself: which hooks it calls, in what order, and when it stops. Probes
 * write each call into one shared list, which the tests compare frame by frame while they pause
 * the session, change its status or make a hook throw. The later tests play built-in requirements
 * (exit, speech and card animation) over several seconds and look at what the player would see or
 * hear. Hooks are called during Play too, so the list is cleared before a frame is examined.
 */
#include "support/mission_test.h"
#include "missions/builtin/conditions.h"
#include "missions/builtin/level_flow.h"
#include "missions/builtin/play_audio_instruction.h"
#include "missions/builtin/play_card_animation.h"

namespace orvessa::missions {
namespace {

using level::LevelStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

/// Notes each call that it gets, and throws in one of them.
template <class Base>
struct Recording : Base {
  // Borrowed from the fixture and not owned. It must be set, as Label does, before the mission
  // calls a hook, because Note writes through it unchecked.
  Calls* calls = nullptr;
  // An empty failsIn matches no call, so a recorder does not throw unless a test names a hook.
  std::string label, failsIn;

  void Note(const std::string& call) {
    // Written down before the throw, so a failing call still appears in the list.
    calls->push_back(label + "." + call);
    if (call == failsIn) throw std::runtime_error("boom");
  }
  void OnStart() override { Note("OnStart"); }
  void OnUpdate() override { Note("OnUpdate"); }
  void OnEnd() override { Note("OnEnd"); }
};

// Also notes when it is asked whether it is met, and stays unmet until a test says otherwise. It
// thereby holds its objective open.
struct Probe : Recording<ObjectiveRequirement> {
  bool met = false;
  bool IsMet() override {
    Note("IsMet");
    return met;
  }
};

class MissionScriptTest : public test::MissionTest {
 protected:
  // Returns the recorder it was given, so a script line can label a requirement and go on using
  // it, for instance to disable it or keep a reference.
  template <class T>
  T& Label(T& recorder, std::string label) {
    recorder.calls = &calls;
    recorder.label = std::move(label);
    return recorder;
  }
  Calls CallsOfNextFrame() {
    // Drops what earlier frames left behind, so the returned copy holds the calls of exactly one
    // step.
    calls.clear();
    Step();
    return calls;
  }

  Calls calls;
  Ref<Probe> first, last;
};

TEST_F(MissionScriptTest, CallsInOrderAndSkipsDisabledObjectives) {
  Play(
      [&](MissionBuilder& script) {
        script.GetMission().levelStatusAfter = LevelStatus::Cutscene;
        // The rule is added before the modifier, yet the expected lists name the modifier first:
        // modifiers run ahead of rules whatever the order in the script.
        Label(script.Throughout<Probe>(), "rule");
        Label(script.Throughout<Recording<MissionModifier>>(), "modifier");
        Label(script.Throughout<Recording<MissionModifier>>(), "off").disabled = true;
        first = Label(script.Then<Probe>(), "0");
        Label(script.Then<Probe>(), "1");
        // With adds to the objective opened by the last Then, so this skips "1". The second skip
        // belongs to "2" and depends on the "skip" parameter passed below.
        script.With<SkipObjectiveOnPredicate>();
        Label(script.Then<Probe>(), "2");
        script.With<SkipObjectiveOnBoolConfiguration>().configurationKey = "skip";
        last = Label(script.Then<Probe>(), "3");
      },
      {{"skip", "1"}});
  EXPECT_THAT(calls, ElementsAre("modifier.OnStart", "rule.OnStart", "0.OnStart"));

  first->met = true;
  Session().PauseLevel();
  // The first probe is already met, but a paused session asks nobody; the change is noticed after
  // the level resumes.
  EXPECT_THAT(CallsOfNextFrame(), IsEmpty());
  Session().ResumeLevel();
  // Ending one objective and starting the next happen in the same frame, passing over "1" and "2"
  // without a single call. The new objective gets its first update a frame later. The rule is
  // updated but not asked whether it is met.
  EXPECT_THAT(CallsOfNextFrame(),
              ElementsAre("modifier.OnUpdate", "rule.OnUpdate", "0.OnUpdate", "0.IsMet", "0.OnEnd", "3.OnStart"));
  last->met = true;
  // When the last objective ends, the parts that ran throughout are ended in the same frame, again
  // modifier before rule.
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre("modifier.OnUpdate", "rule.OnUpdate", "3.OnUpdate", "3.IsMet", "3.OnEnd",
                                              "modifier.OnEnd", "rule.OnEnd"));
  EXPECT_TRUE(mission->DidEnd());
  EXPECT_EQ(Session().Status(), LevelStatus::Cutscene);
  EXPECT_THAT(CallsOfNextFrame(), IsEmpty());
}

TEST_F(MissionScriptTest, AnErrorStopsNeitherOtherRequirementsNorTheMission) {
  Play([&](MissionBuilder& script) {
    first = Label(script.Then<Probe>(), "bad");
    last = Label(script.With<Probe>(), "good");
    // One met requirement is enough, so "good" alone can finish the objective while "bad" keeps
    // failing.
    script.NeedsOnly(1);
  });
  first->failsIn = "OnUpdate";
  // The error in the update costs "bad" nothing else: its neighbour is still updated, and both are
  // still asked whether they are met.
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre("bad.OnUpdate", "good.OnUpdate", "bad.IsMet", "good.IsMet"));
  EXPECT_EQ(log.TakeErrors("Exception in requirement Script in Script (update)."), 1);

  // An error in IsMet is graver. It breaks off the evaluation for that frame, so the mission does
  // not end although "good" is met, and it is tried again in the next frame.
  first->failsIn = "IsMet";
  last->met = true;
  Step();
  EXPECT_EQ(log.TakeErrors("Level mission crashed in Script - first"), 1);
  EXPECT_FALSE(mission->DidEnd());
  first->failsIn.clear();
  Step();
  EXPECT_TRUE(mission->DidEnd());
}

TEST_F(MissionScriptTest, GameplayOnlyRestsInACutsceneAndEndsAtTheResultWithoutEndingItsObjective) {
  Play([&](MissionBuilder& script) {
    script.GetMission().lifecycle = Mission::Lifecycle::GameplayOnly;
    Label(script.Throughout<Probe>(), "rule");
    Label(script.Then<Probe>(), "0");
  });
  Session().SetStatus(LevelStatus::Cutscene);
  EXPECT_THAT(CallsOfNextFrame(), IsEmpty());
  Session().SetStatus(LevelStatus::ResultScreen);
  // Only the rule gets its OnEnd. The open objective was not completed, so it is dropped without
  // one.
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre("rule.OnEnd"));
}

TEST_F(MissionScriptTest, ExitWaitsForItsEndScreenAndLeavesOnce) {
  Play([&](MissionBuilder& script) {
    auto& exit = script.Then<ExitLevelRequirement>();
    exit.delay = 1;
    exit.showLevelEndScreen = true;
    exit.finishStatus = level::LevelFinishStatus::Failed;
    // Never met, so the objective stays open and the exit goes on being updated after it has
    // fired. The single stored result shows that it leaves once.
    Label(script.With<Probe>(), "after");
  });
  // The delay is one second, yet at 2.9 seconds the level has not been left; the rest of the time
  // belongs to the end screen.
  RunFor(2.9);
  EXPECT_FALSE(screens.isShowing);
  RunFor(1);
  EXPECT_TRUE(screens.isShowing);
  ASSERT_EQ(StoredResults().size(), 1);
  EXPECT_EQ(StoredResults()[0].status, level::LevelFinishStatus::Failed);
}

TEST_F(MissionScriptTest, SpeechHoldsItsObjectiveUntilTheLastClipHasEndedOrFailed) {
  Play([](MissionBuilder& script) {
    auto& plain = script.Then<PlayAudioInstruction>();
    plain.audioClips = {"a", "b"};
    plain.playAfterSeconds = 1;
    plain.playSequence = plain.metOnClipEnd = true;
    auto& advanced = script.Then<PlayAudioInstructionAdvanced>();
    // Two groups played one after the other. The second cannot be loaded, and it must count as
    // ended or the mission would hang here.
    advanced.audioGroups = {{{"c"}}, {{"missing"}}};
    advanced.playSequence = advanced.metOnClipEnd = true;
  });
  std::vector<std::pair<std::string, int>> heard;
  // The waits add up to 0.9, 2.0, 4.0 and 6.5 seconds. They fall before the one-second start
  // delay, then within "a", "b" and "c". CurrentObjective counts from 1 and moves to 2 once both
  // clips of the first objective have ended.
  for (const double wait : {0.9, 1.1, 2.0, 2.5}) {
    RunFor(wait);
    heard.emplace_back(Speaking(), mission->CurrentObjective());
  }
  EXPECT_EQ(heard, (decltype(heard){{"", 1}, {"a", 1}, {"b", 1}, {"c", 2}}));
  EXPECT_TRUE(RunUntil([&] { return mission->DidEnd(); }, 2));
}

TEST_F(MissionScriptTest, ACardAnimationBorrowsTheAvatarAndGivesItBack) {
  AnimatorControllerRef own, borrowed;
  Play([&](MissionBuilder& script) {
    own = hero->characterAnimator->Controller();
    auto& animation = script.Then<PlayCardAnimation>();
    // A copy has the same content but is another object, so comparing the references tells the
    // borrowed controller from the avatar's own.
    animation.animatorController = borrowed = std::make_shared<AnimatorController>(*own);
    animation.duration = 1;
    // Holds the objective open, so the avatar must be given back when the animation is over and
    // not just because its objective ended.
    script.With<test::Gate>();
  });
  RunFor(1.5);
  EXPECT_EQ(hero->characterAnimator->Controller(), borrowed);
  EXPECT_FALSE(hero->IsEnabled());
  RunFor(0.7);
  EXPECT_EQ(hero->characterAnimator->Controller(), own);
  EXPECT_TRUE(hero->IsEnabled());
}

TEST(RequirementTypeInfoTest, ListsAClassUnderItsCategory) {
  // The path is the category and the class name joined by a slash; a class without a category is
  // listed by its name alone.
  EXPECT_EQ(RequirementTypeInfo::Of<ExitLevelRequirement>().path, "LevelFlow/ExitLevelRequirement");
  EXPECT_EQ(RequirementTypeInfo::Of<MissionModifier>().path, "MissionModifier");
}

}  // namespace
}  // namespace orvessa::missions
