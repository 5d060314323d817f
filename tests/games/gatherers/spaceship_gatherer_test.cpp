/*
 * The tests play a spaceship lane by hand and read back what the metrics gatherer made of it. The
 * fixture puts a ship at full health and fixed speed into the scene, publishes the lane's items
 * through the level's tag container, and then feeds steering values and body measurements frame by
 * frame. Moving the hero along z is what passes targets, and setting a flag on an item is what
 * collects it. Most tests therefore run in one order: lay the lane, step once, steer or move, then
 * ask for scores or metrics.
 */
#include "games/gatherers/spaceship/metrics_gatherer_space_ship.h"
#include "player/vehicles/space_ship_controller.h"
#include "support/gatherer_test.h"

namespace orvessa::games {
namespace {

using namespace ::testing;
using level::LevelTags;
using missions::MetricId::MG_SPACESHIP_METRIC_MIDLINE_QUALITY;

class SpaceShipGathererTest : public test::GameGathererTest<MetricsGathererSpaceShip> {
 protected:
  SpaceShipGathererTest() : GameGathererTest({"SteerSpaceShip", "SteerSpaceShipLeft"}) {
    Instantiate([&](SceneObject& root) {
      ship = root.Add<player::SpaceShipController>();
      ship->drivableHealth = {.maxValue = 3, .currentValue = 3};
    });
    ship->currentSpeed = 30;
  }

  /// Lays a lane of items at (x, z), the bad ones after the good.
  void Lane(std::vector<Vector2> good, std::vector<Vector2> bad = {}) {
    level::LevelCollectablesAmount amounts;
    level::LevelBadCollectables bads;
    // Both lists go through the same loop, and the pointer to the target list also decides which
    // tag gets the item. Each Ref is kept in the order of its places, so goodItems[0] is the first
    // place passed to the call.
    for (auto [places, list] : {std::pair(&good, &goodItems), std::pair(&bad, &badItems)}) {
      for (Vector2 place : *places) {
        Ref<world::CollectableItem> item;
        Instantiate([&](SceneObject& root) {
          // The y of a place is a depth: {-10, 20} becomes x = -10, height 0, z = 20.
          root.SetPosition({place.x, 0, place.y});
          item = root.Add<world::CollectableItem>();
        });
        list->push_back(item);
        (list == &goodItems ? amounts.items : bads.items).push_back(item->Object());
      }
    }
    // The amount covers the good items only; the bad ones are listed in their own tag, which is
    // left out when there are none.
    amounts.map[input::CollectableType::Shape] = static_cast<int>(good.size());
    LevelTags::Container().AddTag(std::move(amounts));
    if (!bad.empty()) LevelTags::Container().AddTag(std::move(bads));
  }
  // The hero stays at x = 0, so a target counts as passed by its depth alone. The frame is needed
  // for the gatherer to notice the new position.
  void MoveTo(float z) {
    hero->Object().SetPosition({0, 0, z});
    Step();
  }
  /// Holds the steering for so many tenths of a second, with the shoulders turned by so many degrees.
  void Steer(float value, int tenths, float rotation = 0) {
    // The value stays set after the loop. A test that wants a crossing to end has to steer back,
    // as Steer(0, 1) does.
    inputs[0]->value = value;
    for (int i = 0; i < tenths; ++i) {
      // The report goes out before the step, in radians, so that each tenth of a second is judged
      // with its own rotation.
      Report({{"ShoulderLineRotation", rotation * kDegToRad}});
      Step(1, 0.1);
    }
  }
  // An unknown id fails the test but still returns, so the remaining expectations run as well; -1
  // is no score that a test here expects.
  float Score(std::string_view id) {
    for (const auto& entry : gatherer->GetScorersWithLayout()) {
      if (entry.Scorer->Id() == id) return entry.Scorer->GetScore();
    }
    ADD_FAILURE() << id;
    return -1;
  }
  const SpaceShipMetrics& Metrics() { return gatherer->CurrentMetrics(); }

  Ref<player::SpaceShipController> ship;
  std::vector<Ref<world::CollectableItem>> goodItems, badItems;
};

TEST_F(SpaceShipGathererTest, ACrossingIsAStayBeyondTheMidlineJudgedByHowLongTheTrunkTurned) {
  Steer(-0.5f, 2);  // 0.2 s: too short for either metric
  Steer(0.1f, 1);   // 0.1 counts as the dead zone
  EXPECT_EQ(Metrics().MidlineCrossingQualityMetric.TotalWindowCount(), 0);
  Steer(0.6f, 5);  // the right arm's own side is no crossing
  EXPECT_FALSE(Metrics().MidlineCrossingQualityMetric.IsWindowOpen());

  // The two calls form one stay of 1 s, as the input does not return to the middle between them.
  // Its mean turn is (6 x 10 + 4 x 33.75) / 10 = 19.5 degrees.
  Steer(-0.5f, 6, 10);
  Steer(-0.5f, 4, 33.75f);
  // The neutral step closes the window, and only a closed window is counted.
  Steer(0, 1);
  // Held by reference, so the second crossing further down shows up here without asking again.
  const auto& quality = Metrics().MidlineCrossingQualityMetric;
  ASSERT_EQ(quality.TotalWindowCount(), 1);
  // About 0.4 s of 1 s turned, at a mean of 19.5 degrees: half the penalty.
  EXPECT_NEAR(Score(MG_SPACESHIP_METRIC_MIDLINE_QUALITY), 1 - 0.4f * 0.5f, 0.05f);
  EXPECT_EQ(Metrics().MidlineCrossingReachMetric.TotalWindowCount(), 0) << "the guard saw too long a turn";

  Steer(-0.5f, 10, 20);  // turned by 20 degrees throughout: too far for the quality, not for the guard
  Steer(0, 1);
  EXPECT_EQ(quality.TotalWindowCount(), 2);
  EXPECT_EQ(Metrics().MidlineCrossingReachGuardMetric.CountValidCrossings(0.15f), 1) << "20 degrees passes the guard";
}

TEST_F(SpaceShipGathererTest, TwoMissedWideTargetsCostNineTenthsTwice) {
  // Only the first two targets lie wide, at x = -10. The third is on the midline and still ahead
  // when the test ends.
  Lane({{-10, 10}, {-10, 20}, {0, 30}});
  Step();
  // Depth 16 lies between the targets at 10 and 20, and 26 between those at 20 and 30, so each
  // move passes exactly one of them.
  MoveTo(16);
  MoveTo(26);
  EXPECT_EQ(Metrics().MidlineCrossingQualityMetric.MissedMandatoryTargetCount(), 2);
  // A crossing without any turn would score 1 by itself. What is left is the cost of the misses:
  // 0.9 x 0.9 = 0.81.
  Steer(-0.5f, 5);
  Steer(0, 1);
  EXPECT_NEAR(Score(MG_SPACESHIP_METRIC_MIDLINE_QUALITY), 0.81f, 1e-5);
}

TEST_F(SpaceShipGathererTest, AWideTargetMetByACrossingIsNotMissed) {
  Lane({{-10, 10}, {0, 30}});
  Step();
  // The crossing has to come before the move: it is made while the target at depth 10 is still
  // ahead.
  Steer(-0.5f, 5);
  Steer(0, 1);
  MoveTo(16);
  EXPECT_EQ(Metrics().MidlineCrossingQualityMetric.MissedMandatoryTargetCount(), 0);
  EXPECT_NEAR(Score(MG_SPACESHIP_METRIC_MIDLINE_QUALITY), 1, 1e-5);
}

TEST_F(SpaceShipGathererTest, SideChangesOnTheWayToEachTargetScoreMotorControl) {
  // The entry is picked by position, so this test relies on the order of the scorers in the list.
  EXPECT_THAT(gatherer->GetScorersWithLayout()[2].LayoutConfig->levelOfDetail, Eq(level::LevelOfDetail::NotEnoughData))
      << "without a lane";
  Lane({{0, 10}, {0, 20}});
  Step();
  Steer(-0.5f, 1);
  Steer(0.5f, 1);
  Steer(-0.5f, 1);
  goodItems[0]->collected = true;
  Step(2);
  Steer(0.5f, 1);  // the next target's window opens when the first is passed
  MoveTo(16);
  goodItems[1]->collected = true;
  Step(2);
  const auto scorer = gatherer->GetMotorControlScorer();
  // The raw score is the mean number of changes per target, (3 + 0) / 2. The score averages the
  // targets' own scores instead, (0 + 1) / 2, and is not worked out from the raw mean.
  EXPECT_EQ(scorer.GetRawScore(), 1.5f) << "three side changes, then none";
  EXPECT_EQ(scorer.GetScore(), 0.5f) << "scores 0 and 1";
  EXPECT_EQ(gatherer->GetScorersWithLayout()[2].LayoutConfig->levelOfDetail, level::LevelOfDetail::Sparse);
}

TEST_F(SpaceShipGathererTest, TheDiscriminationScoreCountsTakenGoodAndPassedBadItems) {
  Lane({{0, 10}, {0, 11}, {0, 12}, {0, 13}}, {{5, 10}, {5, 12}});
  Step();
  EXPECT_EQ(gatherer->GetDiscriminationScorer().GetScore(), 1) << "nothing passed yet";
  // Three of the four good items are taken, and one of the two bad ones is left alone: 3 + 1 right
  // decisions out of 6 items give 2/3.
  for (int i : {0, 1, 2}) goodItems[i]->collected = true;
  badItems[0]->collected = true;
  Step();
  EXPECT_TRUE(player::PlayerEventsTrackingSystem::HasEvent<player::SignificantMetricChangeEvent>());
  // Depth 14 is just past the last good item at 13, so the fourth one now counts as left behind.
  MoveTo(14);
  Step();
  EXPECT_FLOAT_EQ(Score("spaceship_visual_discrimination"), 2.0f / 3);
  EXPECT_EQ(gatherer->GetDiscriminationScorer().GetSerializedRawData()->at("totalItems"), cloud::Value(6));
  EXPECT_THAT(CardIds(), testing::Contains(std::string("spaceship_visual_discrimination")));

  MoveTo(100);
  Step(4);  // a target a frame
  EXPECT_TRUE(gatherer->AllTargetsPassed());
  // If this late pickup counted, no bad item would have been avoided and the score would drop to
  // 3/6.
  badItems[1]->collected = true;
  Step(2);
  EXPECT_FLOAT_EQ(Score("spaceship_visual_discrimination"), 2.0f / 3) << "frozen once the last target is passed";
}

TEST_F(SpaceShipGathererTest, TheReachOfTheSteeringArmIsItsMeanDistanceToBothShoulders) {
  Lane({{-10, 10}});
  Step();
  // Steer() reports the shoulder rotation alone, so the loop is written out here to send the wrist
  // distances with it.
  inputs[0]->value = -0.5f;
  for (int i = 0; i < 6; ++i) {
    auto result = test::MetricResult({{"ShoulderLineRotation", 0},
                                      {"RightWristRightShoulderDistance", 0.16f},
                                      {"RightWristLeftShoulderDistance", 0.12f},
                                      {"LeftWristLeftShoulderDistance", 0.3f},
                                      {"LeftWristRightShoulderDistance", 0.3f}});
    // The timestamps advance by the same 0.1 s as the frames.
    result.SetTimestamp(i * 0.1);
    gatherer->OnPublicEvent(result);
    Step(1, 0.1);
  }
  Steer(0, 1);
  EXPECT_EQ(Metrics().MidlineCrossingReachMetric.TotalWindowCount(), 1);
  // The right wrist's mean is (0.16 + 0.12) / 2 = 0.14. The left wrist's would be 0.3, so the
  // result also tells which arm was measured.
  EXPECT_NEAR(gatherer->GetMidlineCrossingReachScorer().GetScore(), 0.14f / 0.15f, 1e-4);
}

TEST_F(SpaceShipGathererTest, ATrunkKeptTurnedBringsUpTheRotationCard) {
  auto& card = AddCard<FeedbackSpaceShipUpperBodyRotation>();
  // The turn builds up across calls, because neither the card nor the gatherer is reset between
  // them. The order of the three expectations matters.
  const auto showsWithin = [&](int tenths, float rotation) {
    for (int i = 0; i < tenths; ++i) {
      Report({{"ShoulderLineRotation", rotation * kDegToRad}});
      Step(1, 0.1);
      card.OnUpdate();
    }
    return card.IsShown();
  };
  // Two seconds at 29 degrees are not enough of a turn, and 0.4 s at 31 are too short. Another 0.2
  // s bring the card up, and the sign of the angle makes no difference.
  EXPECT_FALSE(showsWithin(20, 29));
  EXPECT_FALSE(showsWithin(4, -31));
  EXPECT_TRUE(showsWithin(2, -31));
}

}  // namespace
}  // namespace orvessa::games
