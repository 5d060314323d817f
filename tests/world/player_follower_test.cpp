/*
 * Checks a follower that is driven by exchangeable states: idle, following a target, and a second
 * idle form. The following state holds its own pull, offsets and target, so the tests keep one
 * instance and hand it over repeatedly.
 */
#include "world/scene/player_follower.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::world {
namespace {

using test::Near;

class PlayerFollowerTest : public test::SceneTest {
 protected:
  PlayerFollowerTest() {
    target = Scene::Create("Player");
    follower = Scene::Create("Follower").Add<PlayerFollowerBehaviour>();
    // A frame passes so that the follower has entered its first state before a test looks at it.
    Step();
    follow = std::make_shared<PlayerFollowerFollowState>();
    follow->target = target;
  }
  float DistanceToWanted() const {
    // The offset is in the target's space, so the wanted place turns and moves with the target.
    return (target->TransformPoint(follow->offset) - follower->Object().Position()).Length();
  }

  Ref<SceneObject> target;
  Ref<PlayerFollowerBehaviour> follower;
  std::shared_ptr<PlayerFollowerFollowState> follow;
};

TEST_F(PlayerFollowerTest, NeverLagsMoreThanItsLimitAndClosesInAsItsPullGrows) {
  EXPECT_NE(dynamic_cast<PlayerFollowerIdleState*>(follower->stateMachine.state.get()), nullptr) << "idle at first";
  // It starts 12 away, well beyond the limit of 5 that the next frame enforces.
  follower->Object().SetPosition(target->TransformPoint(follow->offset) + Vector3{12, 0, 0});
  follower->ChangeState(follow);
  Step();
  EXPECT_NEAR(DistanceToWanted(), 5, 1e-3f) << "pulled to the limit in the first frame";
  RunFor(1);
  EXPECT_FLOAT_EQ(follow->followPower, 1);
  const float before = DistanceToWanted();
  Step();
  // At a pull of 1 the gap closes by 7 a second, measured over a single frame.
  EXPECT_NEAR(before - DistanceToWanted(), 7 * kFrame, 1e-3f) << "at full pull";
  RunFor(2);
  EXPECT_LT(DistanceToWanted(), 1e-3f);

  // There, it stays and looks at the point above the target.
  const Vector3 rest = follower->Object().Position();
  Step(5);
  EXPECT_THAT(follower->Object().Position(), Near(rest));
  const Vector3 look = target->TransformPoint(follow->lookOffset) - rest;
  EXPECT_THAT(follower->Object().Forward(), Near(look.Normalized(), 1e-3f));

  // Back to idling and to following again: the state keeps its pull.
  follower->ChangeState(std::make_shared<PlayerFollowerIdleForm2State>());
  follower->ChangeState(follow);
  EXPECT_FLOAT_EQ(follow->followPower, 1);
}

}  // namespace
}  // namespace orvessa::world
