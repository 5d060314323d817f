/*
 * Runs the hover-boots gatherer through its game types, choosing the type or the target first and
 * then feeding it stick values, hero positions and player events. Scores are read as a whole set,
 * so a metric that had nothing to measure must be absent rather than zero. Most steps are frames
 * of 0.25 seconds, which makes the elapsed time and the distance per frame easy to follow.
 */
#include "games/gatherers/hover_boots/metrics_gatherer_boots_hover.h"
#include "platform/physics/colliders.h"
#include "support/gatherer_test.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/scene/object_id.h"

namespace orvessa::games {
namespace {

using namespace ::testing;
using enum MetricsGathererBootsHover::GameType;

class HoverBootsGathererTest : public test::GameGathererTest<MetricsGathererBootsHover> {
 protected:
  HoverBootsGathererTest()
      : GameGathererTest({input::MotionInputDeclaration::MoveForward, input::MotionInputDeclaration::Turn}) {}

  // Puts the hero straight at the position and lets one frame of 0.25 seconds pass, so the
  // gatherer sees the whole distance as one frame's movement.
  void MoveTo(Vector3 position) {
    hero->Object().SetPosition(position);
    Step(1, 0.25);
  }

  // References into the fixture's inputs, so a plain assignment in a test changes what the
  // gatherer reads. The base class is constructed before these members, which is why its list can
  // be indexed here.
  float &forward = inputs[0]->value, &turn = inputs[1]->value;
};

TEST_F(HoverBootsGathererTest, ScoresFlowerSorting) {
  gatherer->gameType = FlowerSorting;
  EXPECT_FALSE(Scores().Contains("bootshover_categorization"));
  level::LevelTags::Container().AddTag<level::LevelCollectablesAmount>().map.Set(input::CollectableType::Shape, 4);
  // Three correct placements and one wrong attempt, in a level of four collectables, end in a
  // categorization of 0.55, lower than the plain share of 3 / 4.
  for (int i = 0; i < 3; ++i) Raise<player::PlayerCorrectPositionUnpack>();
  Raise<player::PlayerWrongPositionUnpackAttempt>();

  forward = 0.1f;
  turn = -1;
  Step(8, 0.25);
  Report(
      {{"LeftAnkleSpeed", 1}, {"RightAnkleSpeed", 1.01f}, {"LeftWristSpeed", 3}, {"HipLineRotation", -15 * kDegToRad}});
  // Asked directly after the report, before a further frame has run.
  EXPECT_FALSE(gatherer->IsExcessiveHipRotation());
  Step(4, 0.25);
  forward = -1;
  turn = 0;
  // Eight, four and four frames of 0.25 seconds make the four seconds that the statistics show as
  // 00:04.
  Step(4, 0.25);

  // The hero stands still and no hips are seen: neither fluency nor attention was measured.
  EXPECT_THAT(
      Scores(),
      ElementsAre(Pair("bootshover_balance", 0.5f), Pair("bootshover_motion_dissociation", FloatEq(2.0f / 3)),
                  Pair("bootshover_categorization", FloatEq(0.55f)), Pair("left", 0.25f), Pair("right", 0.75f)));
  EXPECT_THAT(gatherer->ConfigureResultScreen().GameStatistics(),
              ElementsAre(FieldsAre(_, "00:04", _, false), FieldsAre(_, "0/-1", _, false),
                          FieldsAre(_, "Left 25% / Right 75%", _, false),
                          FieldsAre("game_statistic_label_oxygen", "90", _, true)));
  EXPECT_THAT(gatherer->GetDebugMetrics(), SizeIs(13));
}

TEST_F(HoverBootsGathererTest, AQuitBeforeAnyMovementStoresNoScore) {
  gatherer->gameType = Obstacle;
  // 3.75 seconds pass without input. Time alone must not produce a score, and each of the five
  // widgets has to say that data is lacking.
  Step(15, 0.25);
  EXPECT_THAT(Scores(), IsEmpty());
  const level::ResultScreenConfiguration screen = gatherer->ConfigureResultScreen();
  EXPECT_THAT(screen.WidgetConfigurations(), SizeIs(5));
  for (const auto& card : screen.WidgetConfigurations()) {
    // On failure the index tells which kind of widget was found instead.
    EXPECT_TRUE(std::holds_alternative<level::NotEnoughDataWidgetConfiguration>(card)) << card.index();
  }

  forward = 1;
  // Three moves with the stick forward are enough for balance and fluency. The fluency value is
  // left open, only its presence is checked.
  for (const float z : {1, 2, 3}) MoveTo({0, 0, z});
  EXPECT_THAT(Scores(), ElementsAre(Pair("bootshover_balance", 1), Pair("bootshover_fluency", _), Pair("left", 0),
                                    Pair("right", 1)));
}

TEST_F(HoverBootsGathererTest, FollowsTheTargetThatTheScriptNames) {
  EXPECT_THAT(CardIds(), SizeIs(3));
  // The id sits on the parent and the collectable on its child, so naming the target by id has to
  // work across that split.
  const Ref<SceneObject> tank = Instantiate([](SceneObject& root) {
    root.SetPosition({0, 0, 8}).Add<world::ObjectId>("tank");
    root.AddChild("Item").Add<world::CollectableItem>();
  });
  BootsHoverConfig config;
  config.targetId = "tank";
  gatherer->Reconfigure(config);
  // Applying the same configuration twice must not disturb the target or the scores below.
  gatherer->Reconfigure(config);
  forward = 1;
  // The hero first moves two metres away from the target at z = 8, then towards it until it is
  // reached.
  for (const float z : {0, -2, 4, 8}) MoveTo({0, 0, z});
  tank->DestroyNow();
  // The target is gone by now, so this jump of 42 metres has nothing to be measured against.
  MoveTo({0, 0, 50});

  const auto scores = Scores();
  EXPECT_EQ(scores.At("bootshover_spatial_orientation"), 0.5f);
  EXPECT_EQ(scores.At("bootshover_motor_control_oxygen_mode"), 1);
  EXPECT_EQ(scores.At("bootshover_planning"), 0.5f);
}

TEST_F(HoverBootsGathererTest, SetsCollisionsAgainstDistinctPlatforms) {
  gatherer->gameType = Obstacle;
  gatherer->platformMotorControl_lowCutoff = 0;
  EXPECT_FALSE(Scores().Contains("bootshover_motor_control_platform_mode"));
  for (const float x : {0, 5, 10, 15}) {
    Instantiate([=](SceneObject& root) {
      root.SetPosition({x, -0.7f, 0}).SetLayer(8);
      root.Add<BoxCollider>();
    });
  }
  forward = 1;
  // Seven moves, but only four different platforms, since 0 and 5 are visited twice and 7 lies
  // between two centres. One hit is set against those four, and counting the repeats would make
  // the hit weigh less.
  for (const float x : {0, 5, 0, 5, 7, 10, 15}) MoveTo({x, 0, 0});
  Raise<player::PlayerHitByObstacleEvent>();
  EXPECT_EQ(Scores().At("bootshover_motor_control_platform_mode"), 0.5f);
}

}  // namespace
}  // namespace orvessa::games
