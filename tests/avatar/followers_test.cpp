/*
 * Moves a target and watches how followers under a shared root approach it, by position, by
 * rotation or by twist. Each test builds its followers while the root is inactive and then
 * activates it, which is when the master collects them. After that, stepping frames does the work,
 * and limits, weights and speeds decide how far and how fast a follower goes.
 */
#include "avatar/holistic/followers.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::avatar {
namespace {

using test::Near;

class Followers : public test::SceneTest {
 protected:
  // A turned rest pose, so that limits measured from the world's axes instead of from rest would
  // give visibly wrong results.
  Followers() { follower.SetLocalRotation(rest); }

  // To be called before the root is activated, or the master has already gathered its followers.
  FollowTransform& Follow(bool position, bool rotation) {
    auto& follow = follower.Add<FollowTransform>();
    follow.source = target;
    follow.space = FollowTransform::SpaceType::Local;
    follow.followPosition = position;
    follow.followRotation = rotation;
    return follow;
  }

  const Quaternion rest = Quaternion::AngleAxis(40, Vector3::Up());
  SceneObject& root = []() -> SceneObject& {
    SceneObject& made = Scene::Create("Root");
    made.SetActive(false);  // The master gathers its followers when it is created.
    return made;
  }();
  FollowerMaster& master = root.Add<FollowerMaster>();
  SceneObject& target = root.AddChild("Target");
  SceneObject& follower = root.AddChild("Arm").AddChild("Follower");
};

TEST_F(Followers, LimitsKeepWhatLiesWithinThemAndClampTheRest) {
  auto& follow = Follow(false, true);
  follow.speedOverrideConfig.overrideSpeed = true;  // At its zero speeds: the rotation jumps.
  follow.rotationLimits = {
      .clampRotation = FollowTransform::RotationClampType::DoF1, .rotationMin = {0, 0, 0}, .rotationMax = {30, 0, 0}};
  root.SetActive(true);
  const struct {
    float degrees, shown;
  } cases[] = {{10, 10}, {25, 25}, {45, 30}, {-20, 0}};
  // Angles are relative to the rest pose: 45 degrees stops at the maximum of 30, and -20 at the
  // minimum of 0.
  for (const auto& [degrees, shown] : cases) {
    target.SetLocalRotation(rest * Quaternion::AngleAxis(degrees, Vector3::Right()));
    Step();
    EXPECT_THAT(follower.LocalRotation(), Near(rest * Quaternion::AngleAxis(shown, Vector3::Right())))
        << degrees << " degrees about x";
  }
}

TEST_F(Followers, AHalfWeightSettlesHalfwayUnderASpeedLimit) {
  auto& follow = Follow(true, false);
  // Half of the target's 2 makes 1 the point to settle at. The long run and the loose tolerance
  // allow for damping, which slows the last stretch.
  follow.weight = 0.5f;
  target.SetLocalPosition({2, 0, 0});
  root.SetActive(true);
  RunFor(10);
  EXPECT_THAT(follower.LocalPosition(), Near(Vector3{1, 0, 0}, 0.01f)) << "halfway, as damping lets it close";
}

TEST_F(Followers, TheNearestOverrideGivesTheSpeeds) {
  // Placed on the parent, not on the follower, so the speeds have to be found by looking up the
  // hierarchy. Its values are left at their defaults, which are the ones expected below.
  follower.Parent()->Add<FollowerSpeedOverride>();
  auto& follow = Follow(false, true);
  root.SetActive(true);
  ASSERT_EQ(master.followers.size(), 1u);
  const auto speed = ChooseSpeed(follow, follow.speedOverrideConfig);
  ASSERT_TRUE(speed);
  EXPECT_EQ(speed->updateSpeed, 2.5f);
  EXPECT_EQ(speed->dampingThreshold, 0.2f);
  // Rotation damping: a gap of half the threshold slows the turn by 1 - 0.5^3.
  const FollowerSpeed damped{1, 0.15f, 3};
  // Speeds and thresholds scale by 180 degrees here: the threshold of 0.15 is 27 degrees, of which
  // 13.5 is half, and speed 1 over 0.01 s allows 1.8 degrees. Damping leaves 0.875 of that, or
  // 1.575 degrees.
  const Quaternion to = Quaternion::AngleAxis(13.5f, Vector3::Up());
  EXPECT_NEAR(Angle(LimitRotation({}, to, damped, 0.01f), {}), 1.8f * (1 - 0.125f), 1e-3f);
}

TEST_F(Followers, ATwistClosesItsGapFrameByFrame) {
  // The offset along y makes up the twist axis, so a turn about up counts in full as twist.
  SceneObject& source = root.AddChild("Upper").AddChild("Source", {0, 1, 0});
  source.SetLocalRotation(Quaternion::AngleAxis(40, Vector3::Up()));
  SceneObject& twisted = root.AddChild("Twisted");
  auto& twist = twisted.Add<FollowTwist>();
  twist.twistSource = source;  // Measured against its parent, toward itself.
  // Applied anew in each frame to the gap that remains: 40 shrinks to 20, 10 and 5. Unlike the
  // half weight on a followed position, it therefore arrives at the source in the end.
  twist.weight = 0.5f;
  twist.speedOverrideConfig.overrideSpeed = true;
  root.SetActive(true);
  for (float shown : {20.0f, 30.0f, 35.0f}) {
    Step();
    EXPECT_THAT(twisted.LocalRotation(), Near(Quaternion::AngleAxis(shown, Vector3::Up()))) << "half the gap left";
  }
  source.SetLocalRotation(Quaternion::AngleAxis(-40, Vector3::Up()));
  RunFor(1);
  EXPECT_THAT(twisted.LocalRotation(), Near(Quaternion::AngleAxis(-40, Vector3::Up()))) << "the other way round";
}

}  // namespace
}  // namespace orvessa::avatar
