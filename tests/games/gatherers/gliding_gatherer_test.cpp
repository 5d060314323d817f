/*
 * Flies a hero through simulated glides and checks what the gliding gatherer and its feedback
 * cards make of them. Gliding is switched on by writing the wing state directly, while posture
 * arrives as reported metrics in radians and turning through the second input. Time on the ground
 * must leave the posture scores and the arms card untouched, so the tests set a bad posture before
 * take-off as well as after it.
 */
#include "games/gatherers/gliding/gliding_cards.h"
#include "support/gatherer_test.h"
#include "world/objects/collectables/collectable_item.h"

namespace orvessa::games {
namespace {

using namespace ::testing;

class GlidingGathererTest : public test::GameGathererTest<MetricsGathererGliding> {
 protected:
  GlidingGathererTest()
      : GameGathererTest({input::MotionInputDeclaration::Glide, input::MotionInputDeclaration::TurnWhileGlide}) {}

  void SetGliding(bool gliding) {
    auto& wings = hero->playerGroundBehaviour.glideController;
    wings.canOpenWings = true;
    wings.isGliding = gliding;
  }

  /// Announces an island ten metres ahead, waits, and flies there in a straight line.
  void FlyToNextIsland(double thinkingSeconds) {
    // The start is copied because the loop below moves the hero, and each point is worked out from
    // it. The next call begins where this flight ended.
    const Vector3 start = hero->Object().Position(), way{0, 0, 10};
    Ref<world::CollectableItem> island;
    Instantiate([&](SceneObject& root) { island = root.SetPosition(start + way).Add<world::CollectableItem>(); });
    Raise(player::NextTargetForPlayerAvailableEvent{.target = island});
    RunFor(thinkingSeconds);
    SetGliding(true);
    // Eleven steps include both ends: i = 0 is the start and i = 10 the island itself. The island
    // is marked collected only after the last step, while the wings are still open.
    for (int i = 0; i <= 10; ++i) {
      hero->Object().SetPosition(start + way * (i / 10.0f));
      Step();
    }
    island->collected = true;
    SetGliding(false);
  }
};

TEST_F(GlidingGathererTest, ScoresASequenceOfLandings) {
  EXPECT_THAT(CardIds(), ElementsAre("gliding_quality", "gliding_endurance", "gliding_shoulder_angle"));
  EXPECT_FALSE(Scores().Contains("gliding_shoulder_angle"));
  FlyToNextIsland(1);
  Raise<player::CorrectLandingSpotEvent>();
  FlyToNextIsland(1);
  gatherer->Stash(true);  // Landings count for the level even under a card.
  Raise<player::WrongLandingSpotEvent>();
  Raise<player::CorrectLandingSpotEvent>();
  gatherer->Unstash();
  FlyToNextIsland(5);
  Raise<player::CorrectLandingSpotEvent>();

  EXPECT_THAT(CardIds(), ElementsAre("gliding_performance_cognitive", "gliding_quality", "gliding_inhibition",
                                     "gliding_endurance", "gliding_motor_control", "gliding_shoulder_angle"));
  const auto scores = Scores();
  // Three of the four landings were correct, 3 / 4 = 0.75. Without the two raised while stashed it
  // would be 2 / 2.
  EXPECT_EQ(scores.At("gliding_sequencing"), 0.75f);
  EXPECT_NEAR(scores.At("gliding_performance_cognitive"), 0.875f, 1e-5);
  EXPECT_FLOAT_EQ(scores.At("gliding_inhibition"), 2.0f / 3);
  EXPECT_THAT(gatherer->GetDebugMetrics(), SizeIs(11));
}

TEST_F(GlidingGathererTest, JudgesThePostureInTheAirAndTurnsToEitherSide) {
  // Holds one posture for a second, four frames of 0.25. The right elbow stays at 90 degrees, so
  // only the left one differs between holds.
  const auto hold = [&](float abduction, float flexion, float bend, float turn) {
    Report({{"LeftShoulderAbduction", abduction * kDegToRad},
            {"RightShoulderAbduction", abduction * kDegToRad},
            {"LeftElbowFlexion", flexion * kDegToRad},
            {"RightElbowFlexion", 90 * kDegToRad},
            {"TorsoBending", bend * kDegToRad}});
    inputs[1]->value = turn;
    Step(4, 0.25);
  };
  Ref<FeedbackPredicateIsGliding> onGround;
  Instantiate([&](SceneObject& root) {
    onGround = root.Add<FeedbackPredicateIsGliding>();
    // Negated, the predicate is enabled while the hero does not glide.
    onGround->negate = true;
  });
  // A second of bad posture on the ground, which must not enter the shares expected at the end.
  hold(0, 90, 30, 1);
  EXPECT_TRUE(onGround->IsFeedbackEnabled());
  SetGliding(true);
  // A frame of no length lets the predicate see the new state without adding gliding time.
  Step(1, 0);
  EXPECT_FALSE(onGround->IsFeedbackEnabled());
  hold(90, 0, 0, 1);
  hold(90, 0, -11, -1);
  hold(90, 60, 0, 0);
  hold(0, 0, 0, 0.2f);
  // Four seconds were spent in the air. The shoulders were raised to 90 degrees in three of them,
  // which fits 0.75, and the quality is the mean of the first two values: (0.5 + 0.75) / 2 =
  // 0.625.
  EXPECT_THAT(Scores(),
              ElementsAre(Pair("gliding_metric_excessive_bent_time", 0.5f),
                          Pair("mg_gliding_metric_arms_not_stretched", 0.75f), Pair("gliding_quality", 0.625f),
                          Pair("gliding_endurance", 0.5f), Pair("gliding_shoulder_angle", FloatEq(0.75f))));
}

TEST_F(GlidingGathererTest, TheArmsCardWaitsForTwoSecondsOfBentGliding) {
  auto& card = AddCard<KeepArmsStretched>();
  // Time and card state carry over from one call to the next, so the waits add up.
  const auto showsWithin = [&](int quarterSeconds) {
    for (int i = 0; i < quarterSeconds; ++i) {
      Step(1, 0.25);
      card.OnUpdate();
    }
    return card.IsShown();
  };
  Report({{"LeftElbowFlexion", kPi / 2}, {"RightElbowFlexion", kPi / 2}});
  // Five seconds with bent arms on the ground do not count towards the card.
  EXPECT_FALSE(showsWithin(20));
  SetGliding(true);
  // 7 * 0.25 = 1.75 seconds of gliding is just short, and one more quarter makes the two seconds.
  EXPECT_FALSE(showsWithin(7));
  EXPECT_TRUE(showsWithin(1));
}

TEST_F(GlidingGathererTest, TheTrapCardShowsAtOnceOnlyTheFirstTime) {
  auto& card = AddCard<FeedbackEscapeGeysir>();
  // The first trap shows the card after one frame, the second after 29 frames, or 7.25 seconds.
  for (const int framesUntilShown : {1, 29}) {
    hero->OnEnterTrap();
    int frames = 0;
    // The cap of 100 frames makes a card that never shows fail the comparison below instead of
    // looping forever.
    for (; !card.IsShown() && frames < 100; ++frames) {
      Step(1, 0.25);
      card.OnUpdate();
    }
    EXPECT_EQ(frames, framesUntilShown);
    hero->OnExitTrap();
    card.OnUpdate();
    EXPECT_FALSE(card.IsShown());
  }
}

}  // namespace
}  // namespace orvessa::games
