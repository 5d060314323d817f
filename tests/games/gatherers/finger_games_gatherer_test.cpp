/*
 * Checks the gatherers of a puzzle game and a side-jump game from the outside: the tests raise
 * player events, pulse keys and report body metrics, then read scores, card ids and whether
 * feedback cards are shown. The order of the key list that each fixture passes to its base fixes
 * the finger numbers its press helper takes. Simulated time is moved on by Step and RunFor, so the
 * gaps between events are part of each case, and many expected values hold only for exactly that
 * sequence.
 */
#include "catalog/metadata/metadata_service.h"
#include "games/gatherers/puzzle/puzzle_cards.h"
#include "games/gatherers/side_jump/side_jump_cards.h"
#include "support/gatherer_test.h"

namespace orvessa::games {
namespace {

using namespace ::testing;
using PlatformType = world::GridPlatform::GridPlatformType;
namespace Keys = input::MotionInputDeclaration;

class PuzzleGathererTest : public test::GameGathererTest<MetricsGathererPuzzleGame> {
 protected:
  PuzzleGathererTest()
      : GameGathererTest({Keys::PressRightIndex, Keys::PressRightMiddle, Keys::PressRightRing, Keys::PressRightThumb}) {
    // Two platforms seven units apart, so that a test can repeat a failure at one spot or move on
    // to another.
    for (const float x : {0.0f, 7.0f}) {
      Instantiate(
          [&](SceneObject& root) { platforms.push_back(root.SetPosition({x, 0, 0}).Add<world::GridPlatform>()); });
    }
  }

  void Land(PlatformType type = PlatformType::Normal, int platform = 0) {
    // The type is written to the platform as well as to the event, so both sources agree. A later
    // Land on the same platform changes its type again.
    platforms[static_cast<size_t>(platform)]->type = type;
    Raise(player::PlayerLandedOnGridPlatform{.type = type, .platform = platforms[static_cast<size_t>(platform)]});
  }
  /// Fingers by their keys' order: index, middle, ring, thumb.
  void Press(std::initializer_list<int> fingers) {
    // The pulses of one call share a single frame. They are cleared after it, or the next Step
    // would see the same keys pulsed again.
    for (const int finger : fingers) inputs[static_cast<size_t>(finger)]->pulse = true;
    Step();
    for (const int finger : fingers) inputs[static_cast<size_t>(finger)]->pulse = false;
  }

  std::vector<Ref<world::GridPlatform>> platforms;
};

TEST_F(PuzzleGathererTest, AHopEvery0Point8SecondsIsAPaceOf75AMinute) {
  EXPECT_THAT(CardIds(), ElementsAre("puzzlegame_hand_isolation", "puzzlegame_finger_isolation",
                                     "puzzlegame_inhibition", "puzzlegame_monitoring"));
  for (int i = 0; i < 4; ++i) {
    Land();
    // The wait is two frames short to make up for time the loop spends besides it, so that
    // landings come 0.8 seconds apart, as the raw score below confirms.
    RunFor(0.8 - 2 * kFrame);
  }
  const auto pace = gatherer->GetPaceScorer();
  EXPECT_NEAR(pace.GetRawScore(), 0.8f, 1e-3);
  // 60 seconds / 0.8 seconds a hop = 75 hops a minute. The raw score is the interval, the score is
  // the pace.
  EXPECT_NEAR(pace.GetScore(), 75, 0.1f);
  EXPECT_THAT(CardIds(), testing::Contains("puzzlegame_pace_absolute"));

  Instantiate([](SceneObject& root) { root.Add<catalog::MetadataService>(); });
  level::ResultScreenConfiguration screen;
  pace.ConfigureResultScreen(screen);
  // This also checks the kind of widget: std::get throws if the first one holds something other
  // than a number.
  const auto& number = std::get<level::NumberWidgetConfiguration>(screen.WidgetConfigurations().at(0));
  EXPECT_EQ(number.stringValue.value_or(""), "75.00 hops a minute");
  // No press, no hand measured: the two are listed without a score, and stored not at all.
  EXPECT_FALSE(Scores().Contains("puzzlegame_hand_isolation"));
  EXPECT_FALSE(Scores().Contains("puzzlegame_inhibition"));
}

TEST_F(PuzzleGathererTest, FerriesAloneScoreTiming) {
  Land(PlatformType::Moving);
  RunFor(1);
  Land(PlatformType::Normal);
  RunFor(1);
  Raise<player::PlayerMissedMovingPlatform>();
  // Onto the ferry and off it: two good hops, and one missed.
  EXPECT_FLOAT_EQ(gatherer->GetTimingScorer().GetScore(), 2.0f / 3);
  EXPECT_FALSE(gatherer->GetPaceScorer().HasData());
}

TEST_F(PuzzleGathererTest, FailuresRepeatedSoonAtOneSpotAreCounted) {
  Land(PlatformType::Normal, 0);
  Raise<player::PlayerFellIntoWaterEvent>();  // the first is free
  // Two seconds after the first fall the second one counts, and the eight-second wait further down
  // is too long for the third.
  RunFor(2);
  Raise<player::PlayerFellIntoWaterEvent>();
  EXPECT_EQ(gatherer->MonitoringRaw(), 1);
  RunFor(8);
  Raise<player::PlayerFellIntoWaterEvent>();  // too late to count
  EXPECT_EQ(gatherer->MonitoringRaw(), 1);

  // Another platform starts a new spot, so its first failure is free again and only the second
  // raises the total from 1 to 2.
  Land(PlatformType::Sinking, 1);
  Raise<player::PlayerFellIntoWaterEvent>();
  Raise<player::PlayerFellIntoWaterEvent>();
  EXPECT_EQ(gatherer->MonitoringRaw(), 2);  // two from a sinking platform: the first is free

  // Three quick hits after a landing on an invisible platform would add to the total on a normal
  // one, but here it stays at 2.
  Land(PlatformType::Invisible, 1);
  for (int i = 0; i < 3; ++i) Raise(player::PlayerHitByObstacleEvent{.type = world::DamageDealerType::IceSpikes});
  EXPECT_EQ(gatherer->MonitoringRaw(), 2);
  EXPECT_FLOAT_EQ(gatherer->GetMonitoringScorer().GetScore(), 0.6f);
}

TEST_F(PuzzleGathererTest, AFailureSoonAfterAnotherAtAQuickPaceIsHasty) {
  for (int i = 0; i < 4; ++i) {
    Land();
    RunFor(1 - 2 * kFrame);
  }
  Raise<player::PlayerFellIntoWaterEvent>();
  // Four more hops of about a second put the second failure roughly four seconds after the first.
  for (int i = 0; i < 4; ++i) {
    Land();
    RunFor(1 - 2 * kFrame);
  }
  Raise<player::PlayerHitByObstacleEvent>();
  // Two failures give one entry, since the first has no earlier failure to be compared with. The
  // assertion stops the test before the index below could read an empty list.
  ASSERT_THAT(gatherer->CurrentData().InhibitionScores, SizeIs(1));
  EXPECT_NEAR(gatherer->CurrentData().InhibitionScores[0], 1, 0.01f);
  EXPECT_TRUE(Scores().Contains("puzzlegame_inhibition"));
}

TEST_F(PuzzleGathererTest, PressesCloseTogetherAreOneForTheHandAndTheWindowCountsFingersNotThumbs) {
  Press({1});
  RunFor(0.5);
  Press({0, 2});
  RunFor(0.5);
  Press({3});
  RunFor(1);
  // Three moments of pressing, half a second apart, leave one displacement for the hand.
  EXPECT_THAT(gatherer->CurrentMetrics().HandDissociationMetric.DisplacementsPostEvent, SizeIs(1));
  // Four pulses count as 2, which fits the middle finger counting once, index and ring in their
  // shared frame once, and the thumb not at all.
  EXPECT_EQ(gatherer->FingerBendsCountInWindow(), 2);
  // Each call steps its own frame, so six presses of one finger add six: 2 + 6 = 8.
  for (int i = 0; i < 6; ++i) Press({0});
  EXPECT_EQ(gatherer->FingerBendsCountInWindow(), 8);
  RunFor(5.1);
  EXPECT_EQ(gatherer->FingerBendsCountInWindow(), 0);
}

TEST_F(PuzzleGathererTest, AnInvisiblePathWalkedWithoutFailureScoresFull) {
  Raise(player::PlayerTriggeredInvisibleIslandsPresentation{.amount = 3});
  // All three landings use the same platform object, so a path is followed by its landings and not
  // by distinct platforms.
  for (int i = 0; i < 3; ++i) Land(PlatformType::Invisible, 1);
  Land(PlatformType::Normal);
  const auto memory = gatherer->GetWorkingMemoryScorer();
  EXPECT_TRUE(memory.HasData());
  EXPECT_FLOAT_EQ(memory.GetScore(), 1);

  Raise(player::PlayerTriggeredInvisibleIslandsPresentation{.amount = 3});
  Land(PlatformType::Invisible, 1);
  Raise<player::PlayerFellIntoWaterEvent>();
  Raise<player::PlayerFellIntoWaterEvent>();
  for (int i = 0; i < 3; ++i) Land(PlatformType::Invisible, 1);
  Land(PlatformType::Normal);
  // The raw score is an error rate, the reverse of the score: the faultless first path adds 0, and
  // the second adds two falls over three islands shown.
  EXPECT_FLOAT_EQ(gatherer->GetWorkingMemoryScorer().GetRawScore(), 1.0f / 3);  // (0 + 2 / 3) / 2
}

TEST_F(PuzzleGathererTest, TheCardsSeeAFistAndTooManyPresses) {
  auto& fist = AddCard<FeedbackOneFingerOnly>();
  auto& slowly = AddCard<MoveFingersSlowly>();
  // Bends all four fingers alike. 50 degrees is no fist and 110 is one, so the limit lies between
  // them.
  const auto bend = [&](float degrees) {
    Report({{"RightIndexFingerBendingAngleBase", degrees * kDegToRad},
            {"RightMiddleFingerBendingAngleBase", degrees * kDegToRad},
            {"RightRingFingerBendingAngleBase", degrees * kDegToRad},
            {"RightLittleFingerBendingAngleBase", degrees * kDegToRad}});
  };
  bend(50);
  EXPECT_FALSE(gatherer->FistMade());
  bend(110);
  EXPECT_TRUE(gatherer->FistMade());
  for (int i = 0; i < 7; ++i) Press({1});
  slowly.OnUpdate();
  RunFor(2.5);
  slowly.OnUpdate();
  EXPECT_FALSE(slowly.IsShown());
  Press({1});
  // Thirty rounds of 0.1 seconds give both cards three seconds of updates. The bend of 110 degrees
  // is not reported again, so the fist has to last from that one report.
  for (int i = 0; i < 30; ++i) {
    slowly.OnUpdate();
    fist.OnUpdate();
    Step(1, 0.1);
  }
  EXPECT_TRUE(slowly.IsShown());
  EXPECT_TRUE(fist.IsShown());
}

class SideJumpGathererTest : public test::GameGathererTest<MetricsGathererSideJump> {
 protected:
  SideJumpGathererTest() : GameGathererTest({Keys::PinchRightIndex, Keys::PinchRightMiddle}) {}

  void Pinch(std::initializer_list<int> fingers) {
    for (const int finger : fingers) inputs[static_cast<size_t>(finger)]->pulse = true;
    Step();
    for (const int finger : fingers) inputs[static_cast<size_t>(finger)]->pulse = false;
  }
  /// Thumb to tip, thumb to the finger's knuckle, and the thumb's knuckle to the tip, of the middle finger.
  void MiddleDistances(float tips, float toKnuckle, float fromKnuckle) {
    Report({{"RightThumbMiddleFingerDistance", tips},
            {"RightThumbMiddleFingerKnuckleDistance", toKnuckle},
            {"RightThumbKnuckleMiddleFingerDistance", fromKnuckle},
            {"RightThumbIndexFingerDistance", 0.1f}});
  }
};

TEST_F(SideJumpGathererTest, AHandThatPinchedWithTheMiddleFingerAloneIsJudgedByIt) {
  MiddleDistances(0.01f, 0.03f, 0.03f);
  Pinch({1});
  RunFor(1.2);
  // Only the distance between the tips changes, from less than the knuckle distances to more. The
  // good pinch and the poor one together give 0.5.
  MiddleDistances(0.05f, 0.03f, 0.03f);
  Pinch({1});
  const auto quality = gatherer->GetPinchQualityScorer();
  EXPECT_EQ(quality->Id(), "sidejump_pinch_quality");
  EXPECT_FLOAT_EQ(quality->GetScore(), 0.5f);

  // The index finger's distance stays at the 0.1 that the helper reports, and its two pinches
  // score 0, which halves the result.
  Pinch({0});
  RunFor(1.2);
  Pinch({0});
  EXPECT_NEAR(gatherer->GetPinchQualityScorer()->GetScore(), 0.25f, 1e-5);  // half the pinches at 0.5, half at 0
}

TEST_F(SideJumpGathererTest, JumpsNearCollectablesAreJudgedOnceTheyAreFiveOrMore) {
  // Plays one jump near a collectable, and the second of waiting at the end keeps it apart from
  // the next one.
  const auto judge = [&](bool collects) {
    Raise<player::PlayerNearCollectibleEvent>();
    Raise<player::PlayerSideJumpEvent>();
    if (collects) Raise<player::PlayerCollectedItemEvent>();
    RunFor(1);
  };
  for (int i = 0; i < 3; ++i) judge(true);
  // The miss is the fourth judged jump, one too few for a stored score. The fifth brings 4 hits of
  // 5, hence 0.8.
  judge(false);
  EXPECT_EQ(gatherer->TimingJumpCountTotal(), 4);
  EXPECT_FALSE(Scores().Contains("sidejump_timing"));
  judge(true);
  EXPECT_FLOAT_EQ(Scores().At("sidejump_timing"), 0.8f);
}

TEST_F(SideJumpGathererTest, ThePinchWindowEmptiesOnceThePinchesStop) {
  auto& slowly = AddCard<PinchFingerSlowly>();
  Pinch({0, 1});
  EXPECT_EQ(gatherer->PinchCountInWindow(), 2);
  EXPECT_THAT(gatherer->CurrentMetrics().FingerIsolationMetrics.LastRawScores, IsEmpty());  // no bends measured
  // Index and middle finger count separately even in one frame, so four calls make 8.
  for (int i = 0; i < 3; ++i) Pinch({0, 1});
  slowly.OnUpdate();
  EXPECT_EQ(gatherer->PinchCountInWindow(), 8);
  RunFor(5.1);
  EXPECT_EQ(gatherer->PinchCountInWindow(), 0);
  // The card was updated once while the window held 8. Three seconds of updates with an empty
  // window must not bring it up.
  for (int i = 0; i < 30; ++i) {
    slowly.OnUpdate();
    Step(1, 0.1);
  }
  EXPECT_FALSE(slowly.IsShown());
}

TEST_F(SideJumpGathererTest, AnOpenWideCardWaitsForAMeasuredClosedHand) {
  auto& open = AddCard<FeedbackSideJumpOpenWide>();
  const auto run = [&](double seconds) {
    // Rounding keeps the number of rounds exact where the product falls just below a whole number.
    // The card is updated before each step.
    for (int i = 0; i < RoundToInt(seconds * 10); ++i) {
      open.OnUpdate();
      Step(1, 0.1);
    }
  };
  run(8);
  EXPECT_FALSE(open.IsShown());  // nothing measured yet
  Report({{"RightThumbIndexFingerDistance", 0.02f}, {"RightThumbMiddleFingerDistance", 0.03f}});
  // The wait starts with the report, not with the eight seconds before it: four seconds are too
  // few, eight are enough.
  run(4);
  EXPECT_FALSE(open.IsShown());
  run(4);
  EXPECT_TRUE(open.IsShown());
}

}  // namespace
}  // namespace orvessa::games
