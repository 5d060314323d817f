/*
 * Drives feedback cards through a running mission and checks who is on screen, who waits and
 * whether the game is stopped. Two cards shown and hidden by hand cover queueing, stacking and
 * vetoes; a single motion card covers the ways in which a movement can close it. The tests advance
 * time by seconds or single frames and then look at card state, game state and stored results.
 * Cards are added for the whole mission, while a closed Gate keeps the mission from finishing
 * underneath them.
 */
#include "missions/builtin/level_flow.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "missions/feedback/cards/simple_cards.h"
#include "missions/feedback/feedback_simple_predicate.h"
#include "support/mission_test.h"

namespace orvessa::missions {
namespace {

using State = ObjectiveFeedback::State;
using FeedbackType = ObjectiveFeedback::FeedbackType;

// Allows its card until a test clears the flag, so permission can be withdrawn while the card is
// already queued.
struct Veto : FeedbackPredicate {
  bool allows = true;
  bool IsFeedbackEnabled() override { return allows; }
};

class FeedbackTest : public test::MissionTest {
 protected:
  // The card is added with Throughout, so it lives beside the objectives and does not hold them
  // up. The Climb guideline is also what the show_instruction event reports in the first test.
  template <class Card = FeedbackCard>
  static Card& AddCard(MissionBuilder& script) {
    Card& card = script.Throughout<Card>();
    card.guideline = input::GuidelineType::Climb;
    return card;
  }
  /// Two instruction cards that the test shows and hides.
  void PlayTwoCards() {
    Play([&](MissionBuilder& script) {
      a = AddCard(script);
      b = AddCard(script);
      // Only the second card gets the predicate; the first can be shown whatever the veto says.
      b->feedbackPredicates = {veto = script.Object().Add<Veto>()};
      script.Then<test::Gate>();
    });
    Gatherer().Resume();
  }
  // Plays one motion card that opens by itself and listens to the scripted "Test" input. The test
  // then moves it through the fixture's motion object and watches it through `a`.
  template <class SetUp>
  void PlayMotionCard(MotionType type, SetUp setUp, app::LevelParameters parameters = {}) {
    Play(
        [&](MissionBuilder& script) {
          auto& card = AddCard<FeedbackMotionInstruction>(script);
          card.showOnStart = true;
          card.motionInput = "Test";
          card.motionType = type;
          // Runs after the defaults are set, so a test may override them, as the flipped-leg test
          // does with motionInput.
          setUp(card);
          a = card;
          script.Then<test::Gate>();
        },
        std::move(parameters));
  }

  // These are filled while Play builds the script, so a test must call one of the Play helpers
  // before it uses them.
  Ref<ObjectiveFeedback> a, b;
  Ref<Veto> veto;
};

// The three seconds under the card must not reach timeActive. Quitting under it leaves the first 2
// seconds; closing it and playing on for 1 more gives 3, not 6.
TEST_F(FeedbackTest, TimeUnderACardIsNotStored) {
  for (const bool quitsUnderCard : {false, true}) {
    PlayTwoCards();
    RunFor(2);
    a->ShowFeedback(false);
    RunFor(3);
    EXPECT_FALSE(GameRuns());
    if (!quitsUnderCard) {
      a->HideFeedback(false, true);
      EXPECT_TRUE(GameRuns());
      RunFor(1);
    }
    Session().ExitLevel(level::LevelFinishStatus::Cancelled);
    EXPECT_NEAR(StoredResults().back().interference.timeActive, quitsUnderCard ? 2 : 3, 0.05);
  }
  EXPECT_EQ(Events("show_instruction").at(0).at("feedbackType").AsString(), "Climb");
}

TEST_F(FeedbackTest, AQueuedCardKeepsTheGameStoppedUntilItsOwnEnd) {
  PlayTwoCards();
  a->ShowFeedback(false);
  b->ShowFeedback(false);
  EXPECT_EQ(b->state, State::Waiting);
  a->HideFeedback(false, true);
  // The second card comes up some time after the first is hidden. The game must still be stopped
  // then, because the stop now belongs to the second card.
  ASSERT_TRUE(RunUntil([&] { return b->IsShown(); }, 2));
  EXPECT_FALSE(GameRuns());
  b->HideFeedback(false, true);
  EXPECT_TRUE(GameRuns());
}

TEST_F(FeedbackTest, AQueuedCardThatIsVetoedAtItsTurnGivesTheGameBack) {
  PlayTwoCards();
  a->ShowFeedback(false);
  b->ShowFeedback(false);
  // The veto comes after the card was queued, so the predicate has to be asked again at its turn.
  // A refused card counts as met without having been shown; otherwise the game would stay stopped
  // for a card that never comes.
  veto->allows = false;
  a->HideFeedback(false, true);
  RunFor(2);
  EXPECT_EQ(b->showCount, 0);
  EXPECT_TRUE(b->IsMet());
  EXPECT_TRUE(GameRuns());
}

TEST_F(FeedbackTest, HidingAWaitingCardLeavesTheOneOnScreenAlone) {
  PlayTwoCards();
  for (const bool stacks : {false, true}) {
    b->cardCanStack = stacks;
    a->ShowFeedback(false);
    b->ShowFeedback(false);
    // Stacking swaps the roles. Without it the second card queues behind the first; with it the
    // second covers the first, which then waits.
    const Ref<ObjectiveFeedback> waiting = stacks ? a : b, shown = stacks ? b : a;
    ASSERT_EQ(waiting->state, State::Waiting);
    waiting->HideFeedback(false, false);
    // Leaves time for a wrongly started change of cards to show itself before the screen is
    // checked.
    RunFor(2);
    EXPECT_TRUE(Cards().IsShowing());
    EXPECT_FALSE(GameRuns());

    shown->HideFeedback(false, false);
    RunFor(2);
    EXPECT_FALSE(Cards().IsShowing());
    EXPECT_TRUE(GameRuns());
  }
}

TEST_F(FeedbackTest, ACoveredCardComesBackOnlyIfItStopsTheGameOrAsksTo) {
  PlayTwoCards();
  b->cardCanStack = true;
  // The three pairs give three outcomes: a card that stops the game returns and stops it again,
  // one with keepCardOnStack returns while the game runs, and one with neither stays away.
  for (const auto [stops, keeps] : {std::pair{true, false}, {false, true}, {false, false}}) {
    a->stopGameplay = stops;
    a->keepCardOnStack = keeps;
    a->ShowFeedback(false);
    b->ShowFeedback(false);
    b->HideFeedback(false, true);
    RunFor(2);
    EXPECT_EQ(a->IsShown(), stops || keeps);
    EXPECT_EQ(GameRuns(), !stops);
    // Clears the screen so that the next pair starts with no card up.
    a->HideFeedback(false, true);
    RunFor(2);
  }
}

TEST_F(FeedbackTest, CorrectionsTakeTurnsAndObeyTheSetting) {
  // Kept as a function because the same script is played twice, the second time with feedback
  // cards switched off.
  const auto write = [&](MissionBuilder& script) {
    script.Object().Add<FeedbackCooldownController>();
    // The loop goes over pointers so that it can assign to the fixture's own references.
    for (auto* ref : {&a, &b}) {
      *ref = AddCard<FeedbackSimplePredicate>(script);
      (*ref)->feedbackType = FeedbackType::Feedback;
      (*ref)->showDuration = 1;
    }
    script.Then<test::Gate>();
  };
  Play(write);
  RunFor(5);
  EXPECT_EQ(a->showCount, 0);
  RunFor(6);
  // Both cards could show, but they take turns: 11 seconds in, the first has had its second on
  // screen and the other none. Two seconds later each has been shown once.
  EXPECT_EQ(std::pair(a->showCount, b->showCount), std::pair(1, 0));
  RunFor(2);
  EXPECT_EQ(std::pair(a->showCount, b->showCount), std::pair(1, 1));

  Session().ExitLevel(level::LevelFinishStatus::Cancelled);
  Settle();
  Play(write, {{"key-app-show-feedback-card", "0"}});
  RunFor(8);
  EXPECT_EQ(a->showCount, 0);
}

TEST_F(FeedbackTest, AHeldMotionStartsOverAfterABreakAndWaitsForTheVoiceOver) {
  PlayMotionCard(MotionType::OnGoing, [](auto& card) {
    // Holding for one second would be enough, but denyHideOnAudio keeps the card up while its clip
    // is still speaking. That is why it is still shown after 1.5 seconds.
    card.timeToSuccess = 1;
    card.voiceOvers = {"a"};
    card.denyHideOnAudio = true;
  });
  motion->onGoing = true;
  RunFor(1.5);
  EXPECT_TRUE(a->IsShown());
  motion->onGoing = false;
  // A single frame without the movement is enough to lose the progress. The fill is then 0.9 after
  // 0.9 seconds, not a full bar carried over from before.
  Step();
  motion->onGoing = true;
  RunFor(0.9);
  EXPECT_NEAR(Cards().GetFillValue(), 0.9, 0.03);
  RunFor(0.2);
  EXPECT_FALSE(a->IsShown());
}

TEST_F(FeedbackTest, TheLastPulseIsMadeInPlay) {
  PlayMotionCard(MotionType::Pulse, [](auto& card) { card.activateGameplayOnLastPulse = true; });
  motion->pulse = true;
  // The game is still stopped after two frames. The third starts it again with the card still up,
  // and the fourth takes the card away, so the final pulse falls into running play.
  Step(2);
  EXPECT_FALSE(GameRuns());
  Step();
  EXPECT_TRUE(GameRuns());
  EXPECT_TRUE(a->IsShown());
  Step();
  EXPECT_FALSE(a->IsShown());
}

TEST_F(FeedbackTest, WithFlippedLegsTheCardWaitsForTheOtherFootAndSaysSo) {
  // A silent two-second clip stands under the left foot's name. Comparing the playing clip with
  // this very object proves which voice-over was chosen.
  const auto left = std::make_shared<AudioClip>(2.0f, [] { return Waveform{}; });
  AudioClips::Register("quarn/voiceover/step_left.mp3", [left] { return left; });
  // Typed more closely than `a`, because the test reads members of the motion card such as
  // motionInput.
  Ref<FeedbackMotionInstruction> card;
  PlayMotionCard(MotionType::OnGoing,
                 [&](auto& added) {
                   card = added;
                   card->motionInput = "MoveForward";
                   card->voiceOvers = {"step_right"};
                 },
                 {{"key-mgsetting-flip-forward-leg", "1"}});
  RunFor(0.5);
  // The card was written for the right foot moving forward. The setting turns round all three
  // parts together: the awaited movement, the picture and the spoken clip.
  EXPECT_EQ(card->motionInput, "MoveBackwards");
  EXPECT_TRUE(card->MirrorAnimation());
  EXPECT_EQ(catalog::AudioLocalizationManager::Instance()->sourceVO->clip, left);
}

TEST_F(FeedbackTest, OnlyAmountsInRangeAccumulate) {
  PlayMotionCard(MotionType::ValueAccumulated, [](auto&) {});
  // Ten frames of 1.5 add nothing, or the card would already be gone. A value of -0.5 does count,
  // and it takes five frames of it to close the card.
  motion->value = 1.5f;
  Step(10);
  motion->value = -0.5f;
  Step(4);
  EXPECT_TRUE(a->IsShown());
  Step();
  EXPECT_FALSE(a->IsShown());
}

}  // namespace
}  // namespace orvessa::missions
