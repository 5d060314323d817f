/*
 * Feeds single measures with scripted movement, poses and collisions, and compares their times,
 * distances and scores with values worked out by hand. Each metric is built directly, switched on
 * with EnableDataGathering and advanced with Tick, by a quarter of a second unless another step is
 * given. Input has to arrive before the tick that is to count it. One test skips the metrics and
 * calls the scoring functions on ready-made targets.
 */
#include "engine/messages/hand_pose_result.h"
#include "missions/metrics/measures/body_based_attention_metric.h"
#include "missions/metrics/measures/condition_metrics.h"
#include "missions/metrics/measures/count_collisions_metric.h"
#include "missions/metrics/measures/distance_travelled_metric.h"
#include "missions/metrics/measures/joint_position_metrics.h"
#include "missions/metrics/measures/reach_target_metric.h"
#include "player/core/player_controller.h"
#include "player/core/player_events.h"
#include "support/metric_results.h"
#include "support/pose_results.h"
#include "support/scene_test.h"
#include "world/objects/collectables/collectable_item.h"

namespace orvessa::missions {
namespace {

using namespace ::testing;
using test::Tick;
using enum engine::LandmarkDefinition;
using MeasuresTest = test::SceneTest;

TEST_F(MeasuresTest, FluencyCountsEachStopAndItsTurnOnce) {
  const Ref<SceneObject> walker = Instantiate([](SceneObject&) {});
  // The mask drops the height, so the first move of (10, 7, 0) counts as a distance of 10.
  DistanceTravelledMetric metric(walker, {.positionMask = {1, 0, 1}});
  metric.EnableDataGathering();
  const auto move = [&](Vector3 step) {
    walker->SetPosition(walker->Position() + step);
    Tick(metric);
  };
  // Standing still before the first move is not a stop.
  Tick(metric, 20);
  EXPECT_EQ(metric.StopCount(), 0);

  move({10, 7, 0});
  // One second of standing is not yet a stop.
  Tick(metric, 4);
  EXPECT_FALSE(metric.HasStopped());
  Tick(metric, 20);
  // Three headings within the same stop make one excessive turn.
  for (const float heading : {30.0f, 45.0f, 170.0f}) {
    walker->SetEulerAngles({0, heading, 0});
    Tick(metric);
  }
  move({0, 0, 5});
  // Steps of 0.005 add no distance, so these two seconds count as the second stop.
  for (int i = 0; i < 8; ++i) move({0.005f, 0, 0});

  const auto record = metric.GetFluencyScorer("id", 0.1f, 0.3f).ToMetricLogs().at(0);
  // (2 stops + 1 turn) / 15 = 0.2, halfway between the cutoffs 0.1 and 0.3, hence the score of
  // 0.5.
  EXPECT_FLOAT_EQ(record.rawScore, 0.2f);
  EXPECT_FLOAT_EQ(record.score, 0.5f);
  const RawDataMap config{{"lowCutoff", 0.1f}, {"highCutoff", 0.3f}, {"stopOffset", 0.0f}};
  EXPECT_EQ(*record.rawData,
            (RawDataMap{{"config", config}, {"distance", 15.0f}, {"stops", 2}, {"excessiveTurns", 1}}));
}

TEST_F(MeasuresTest, AnApproachIsTimedMeasuredAndSampledUntilItsTargetIsCollected) {
  struct Walker : Component, player::IPlayerController {
    player::PlayerTags tags;
    SceneObject& GetTransform() const override { return Object(); }
    Ref<Animator> GetAnimator() const override { return {}; }
    player::PlayerTags& GetTagsObject() override { return tags; }
  };
  auto& walker = Scene::Create("Walker").Add<Walker>();
  auto& item = Scene::Create("Item").SetPosition({0, 2, 10}).Add<world::CollectableItem>();
  walker.AddTag(player::NextTargetTag{.target = item});
  ReachTargetMetric metric(walker, {.restrictDistanceToTargetToXz = true});
  metric.EnableDataGathering();
  metric.SetTarget(item);
  // The last two are at the inner edge of the sampled band, and beyond it.
  for (const auto [z, heading] : {std::pair{0.0f, 0.0f}, {4, 30}, {2, -90}, {2.0005f, 0}, {9.5f, 0}, {9.75f, 45}}) {
    walker.Object().SetPosition({0, 0, z}).SetEulerAngles({0, heading, 0});
    Tick(metric, 1, 0.25);
  }
  const TargetApproach& approach = metric.global().targets.at(0);
  EXPECT_EQ(metric.global().targets.size(), 1u);
  // Six frames of 0.25 s: the one that steps back from z 4 to 2 is away from the target, and the
  // very first counts as towards it.
  EXPECT_EQ(approach.timeTowardsTarget, 1.25f);
  EXPECT_EQ(approach.timeAwayFromTarget, 0.25f);
  // 4 + 2 + 7.4995 + 0.25: the step of 0.0005 is too small to be added.
  EXPECT_NEAR(approach.distanceTravelled, 13.7495f, 1e-4);
  // An offset is the bearing to the target less the walker's heading, so heading 30 gives -30. The
  // sixth frame, 0.25 from the target, gives no sample.
  EXPECT_THAT(approach.steeringOffsets, Pointwise(FloatNear(0.05f), {0, -30, 90, 0, 0}));
  EXPECT_THAT(approach.axisRestrictedDistances, Each(2));
  const float straight = std::sqrt(104.0f);
  // A target not yet collected adds the way still to go, here from z 9.75 to the item: 2 - 15.765
  // / 10.198, about 0.454.
  EXPECT_NEAR(metric.GetPlanningScore(2).score, 2 - (13.7495f + std::hypot(2.0f, 0.25f)) / straight, 1e-4);

  // Collecting ends the approach, so the jump to z 50 adds nothing and no remaining way is added
  // either.
  item.collected = true;
  walker.Object().SetPosition({0, 0, 50});
  Tick(metric, 2, 0.25);
  EXPECT_NEAR(metric.GetPlanningScore(2).score, 2 - 13.7495f / straight, 1e-4);
}

TEST_F(MeasuresTest, TargetsWithoutMeasurementsSpoilNoScore) {
  const std::vector<TargetApproach> targets{
      {.position = {0, 0, 10},
       .collected = true,
       .timeAwayFromTarget = 1,
       .timeTowardsTarget = 3,
       .distanceTravelled = 15,
       .steeringOffsets = {-20, 0, 20}},
      {},
  };
  // 3 s of 4 s towards the target is 0.75, halfway from 0.5 to 1. The target without times is left
  // out of the list instead of pulling the mean down.
  EXPECT_THAT(ScoreSpatialOrientation(targets, {0.5f, 1}), FieldsAre(0.5f, ElementsAre(0.5f), _));
  EXPECT_EQ(ScoreSpatialOrientation(std::span(targets).last(1), {0.5f, 1}).score, 1);
  // 20 degrees between the limits 10 and 50 scores (50 - 20) / 40 = 0.75. The unmeasured target
  // scores 1 and is flagged false.
  EXPECT_THAT(ScoreMotorControl(targets, {10, 50}, MotorControlType::SteeringAngle),
              FieldsAre(0.875f, ElementsAre(0.75f, 1), ElementsAre(true, false)));
  // 15 travelled for a straight 10 gives 2 - 1.5 = 0.5.
  EXPECT_THAT(ScorePlanning(targets, 2), FieldsAre(0.5f, ElementsAre(0.5f), _));
  EXPECT_EQ(ScorePlanning({}, 2).score, 0);
}

TEST_F(MeasuresTest, AttentionIsTheSpreadOfTheHipsInTheGlobalBucket) {
  BodyBasedAttentionMetric metric;
  metric.EnableDataGathering();
  metric.SetMode(MetricMode::Stressed);
  int frames = 0;
  for (; !metric.HasSufficientData(); ++frames) {
    // The middle of the hips alternates between x 0 and 0.1, while their width stays 0.2.
    const float sway = frames % 2 * 0.1f;
    metric.OnEvent(
        *test::Delivered(test::BodyResult({{LeftHip, {sway - 0.1f, 0, 2}}, {RightHip, {sway + 0.1f, 0, 2}}})));
    Tick(metric, 1, 0.02);
  }
  EXPECT_NEAR(frames * 0.02, 11.1, 0.2);
  // (0.2 - 0.1) / (0.2 - 0.02) = 0.556, so a smaller spread scores higher.
  EXPECT_NEAR(metric.GetAttentionScorer("id", 0.02f, 0.2f).GetScore(), 0.556f, 1e-3);
  EXPECT_EQ(metric.GetRawAttentionScore(MetricBucket::Stressed), 0);
}

TEST_F(MeasuresTest, CollisionsAreSpacedAndFilteredByType) {
  using Bus = player::PlayerEventsTrackingSystem;
  using enum world::MarkedCollider::ColliderTypes;
  Instantiate([](SceneObject& root) { root.Add<Bus>(); });
  CountCollisionsMetric metric({.minTimeBetweenCollisions = 1, .colliderTypes = Obstacle, .obstacleValue = 10});
  metric.EnableDataGathering();
  const auto countAfter = [&](auto event) {
    Bus::AddEvent(event);
    Step();
    Tick(metric);
    Step();
    Tick(metric);
    return metric.Count();
  };
  EXPECT_EQ(countAfter(player::PlayerHitByObstacleEvent()), 10);
  EXPECT_EQ(countAfter(player::PlayerHitByObstacleEvent()), 10);
  EXPECT_EQ(countAfter(player::PlayerHitMarkedCollider{.ColliderTypes = Obstacle | Generic}), 10);
  EXPECT_EQ(
      countAfter(player::PlayerHitMarkedCollider{.status = player::CollisionStatus::Exit, .ColliderTypes = Obstacle}),
      10);
  // Long enough after the first hit, a marked obstacle adds 1; the obstacleValue of 10 applied to
  // PlayerHitByObstacleEvent.
  EXPECT_EQ(countAfter(player::PlayerHitMarkedCollider{.ColliderTypes = Obstacle}), 11);
}

TEST_F(MeasuresTest, ACombinationAsksEveryCondition) {
  bool first = false;
  int asked = 0;
  const auto counted = [&] { return ++asked > 0; };
  CombinationMetric metric(
      CombinationMetric::Config{{{{[&] { return first; }, counted}}, {{[] { return false; }, counted}}}});
  metric.EnableDataGathering();
  Tick(metric);
  first = true;
  Tick(metric, 2);
  // Two counted conditions over three ticks: each is asked even when the one beside it is false.
  // One group that is true throughout makes a match, so the two ticks with first set give 0.5 s.
  EXPECT_EQ(asked, 6);
  EXPECT_EQ(metric.TimeMatching(), 0.5f);
}

TEST_F(MeasuresTest, HandHistoriesGiveTheRecentSamplesNewestFirst) {
  TimedPalmPlanePositionMetric palm(Handedness::Left);
  palm.EnableDataGathering();
  for (const float depth : {1.0f, 2.0f, 3.0f}) {
    engine::HandPoseResult result;
    result.SetCamera(test::PlainCamera());
    result.SetHandsLandmarks(test::BlockAt({{LeftIndexFingerBaseKnuckle, {0, 0, depth}},
                                            {LeftLittleFingerBaseKnuckle, {1, 0, depth}},
                                            {LeftWrist, {0, 1, depth}}},
                                           {.handedness = engine::Handedness::Left}));
    palm.OnEvent(*test::Delivered(result));
    Tick(palm, 1, 0.2);
  }
  const auto recent = palm.LastValues(0.5f);
  // Samples are 0.2 s apart, so half a second holds two of the three. The size is asserted because
  // recent[0] is read next.
  ASSERT_THAT(recent, SizeIs(2));
  EXPECT_EQ(recent[0].value.normal, Vector3::Forward());
  // The newest points lie in the plane z = 3; with a forward normal, normal · point + distance = 0
  // gives -3.
  EXPECT_FLOAT_EQ(recent[0].value.distance, -3);
}

}  // namespace
}  // namespace orvessa::missions
