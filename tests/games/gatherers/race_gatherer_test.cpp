#include "games/gatherers/race/metrics_gatherer_glidero.h"
#include "player/core/player_tags.h"
#include "support/gatherer_test.h"
#include "world/objects/marked_collider.h"

namespace orvessa::games {
namespace {

using namespace ::testing;

class RaceGathererTest : public test::GameGathererTest<MetricsGathererGlidero> {
 protected:
  RaceGathererTest()
      : GameGathererTest(
            {input::MotionInputDeclaration::HoverbikeMoveForward, input::MotionInputDeclaration::HoverbikeTurn}) {}

  /// As the race's set-up does: the player gets the race's laps, and stands at the start line.
  void LineUp(Vector3 start = {}) {
    hero->AddTag(player::RaceLapsData{.requiredLaps = 1});
    hero->Object().SetPosition(start);
  }

  void Drive(bool driving, float seconds, float metresPerSecond = 0) {
    inputs[0]->value = driving ? 1.0f : 0.0f;
    for (int frame = 0; frame < RoundToInt(seconds / kFrame); ++frame) {
      hero->Object().SetPosition(hero->Object().Position() +
                                 Vector3{0, 0, metresPerSecond * static_cast<float>(kFrame)});
      Step();
    }
  }
  void Hit() {
    Raise(player::PlayerHitMarkedCollider{.ColliderTypes = world::MarkedCollider::ColliderTypes::PlatformBorder});
  }
};

TEST_F(RaceGathererTest, EnduranceIsTheShareOfTimeSpentDrivingBetweenItsCutoffs) {
  LineUp();
  EXPECT_FALSE(gatherer->GetEnduranceScorer().HasData()) << "less than a second";
  Drive(true, 9.9f);
  Drive(false, 0.1f);
  EXPECT_TRUE(gatherer->GetEnduranceScorer().HasData());
  EXPECT_FLOAT_EQ(gatherer->GetEnduranceScorer().GetScore(), 1) << "0.99 of the time";
  Drive(false, 10);
  EXPECT_NEAR(gatherer->GetEnduranceScorer().GetRawScore(), 0.5f, 0.01f);
  EXPECT_NEAR(gatherer->GetEnduranceScorer().GetScore(), 0, 0.03f);
}

TEST_F(RaceGathererTest, MotorControlCountsHitsForTheWayGoneAtMostOneASecond) {
  LineUp();
  // Neither a hit nor a way gone measures nothing.
  EXPECT_FALSE(gatherer->GetMotorControlScorer().HasData());
  EXPECT_THAT(Scores(), IsEmpty());
  // A hit before the bike has gone anywhere scores nothing, and is stored as a number.
  Hit();
  EXPECT_TRUE(gatherer->GetMotorControlScorer().HasData());
  EXPECT_EQ(gatherer->GetMotorControlScorer().GetScore(), 0);
  EXPECT_FLOAT_EQ(gatherer->GetMotorControlScorer().GetRawScore(), 0.5f) << "the cutoff that scores nothing";
  // 300 m with that one hit: 0.1 a weighted metre, between the cutoffs.
  Drive(true, 30, 10);
  EXPECT_NEAR(gatherer->GetMotorControlScorer().GetScore(), 1 - (0.1f - 0.03f) / (0.5f - 0.03f), 0.01f);
  Hit();
  Hit();  // Within the second: counted once.
  EXPECT_EQ(gatherer->CurrentMetrics().CollisionCountMetric.Count(), 2);
}

TEST_F(RaceGathererTest, TheWayToTheStartLineIsNoDriving) {
  // A rider carried to the bike and the bike set at the start line, before the race, then a rider who never moves.
  Drive(true, 2, 4);
  Hit();
  LineUp({0, 0, 30});
  Drive(false, 20);
  EXPECT_EQ(gatherer->CurrentMetrics().GlideroDistanceTravelledMetric.DistanceTravelled(), 0);
  EXPECT_EQ(gatherer->CurrentMetrics().CollisionCountMetric.Count(), 0);
  EXPECT_FLOAT_EQ(gatherer->GetEnduranceScorer().GetRawScore(), 0) << "the driving before the start is left out";
  const auto scores = Scores();
  for (const char* unmeasured : {"hoverbike_motor_control", "hoverbike_fluency"})
    EXPECT_FALSE(scores.Contains(unmeasured)) << unmeasured;
  // From the start line on, the way counts.
  Drive(true, 10, 5);
  EXPECT_NEAR(gatherer->CurrentMetrics().GlideroDistanceTravelledMetric.DistanceTravelled(), 50, 0.5f);
}

TEST_F(RaceGathererTest, WithoutWristMetricsTheBilateralCardSaysNotEnoughDataAndTurnsWithoutBendingScoreOne) {
  LineUp();
  Drive(true, 3, 5);
  EXPECT_THAT(CardIds(), ElementsAre("hoverbike_endurance", "hoverbike_asymmetric_bilateral_coordination",
                                     "hoverbike_movement_dissociation", "hoverbike_motor_control", "hoverbike_fluency",
                                     "hoverbike_body_attention"));
  auto scores = Scores();
  EXPECT_FALSE(scores.Contains("hoverbike_asymmetric_bilateral_coordination"));
  EXPECT_FLOAT_EQ(gatherer->GetMotionDissociationScorer().GetRawScore(), 1) << "no turning at all";
  EXPECT_FALSE(gatherer->GetMotionDissociationScorer().HasData());

  // Bending outside turns does not count; bending in a turn does.
  Report({{"TorsoBending", 30 * kDegToRad}});
  Drive(true, 2, 5);
  inputs[1]->value = 0.8f;
  Report({{"TorsoBending", 0}});
  Drive(true, 2, 5);
  EXPECT_FLOAT_EQ(gatherer->GetMotionDissociationScorer().GetScore(), 1);
  Report({{"TorsoBending", 30 * kDegToRad}});
  Drive(true, 2, 5);
  EXPECT_NEAR(gatherer->GetMotionDissociationScorer().GetScore(), 0.5f, 0.05f);

  // One wrist metric is enough for the card, but not for the scorer.
  Report({{"LeftWristAboveShoulder", -0.1f}, {"RightWristAboveShoulder", -0.2f}});
  Step();
  EXPECT_FALSE(gatherer->GetBilateralScorer().HasData());
  Report({{"LeftWristOutsideShoulder", 0}, {"RightWristOutsideShoulder", 0.1f}});
  Step();
  EXPECT_TRUE(gatherer->GetBilateralScorer().HasData());
  EXPECT_FLOAT_EQ(gatherer->GetBilateralScorer().GetScore(), 1) << "wrists below and inside the shoulders";
  EXPECT_EQ(gatherer->GetLiveMetricScorer("hoverbike_body_attention")->GetScore(), 0) << "the zero scorer";
  EXPECT_THAT(gatherer->GetDebugMetrics(), SizeIs(9));
}

}  // namespace
}  // namespace orvessa::games
