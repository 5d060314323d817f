/*
 * Moves a follower object after its targets and checks which target leads and where clamping
 * applies. The objects share a parent at x = 100, so mixing up local and world positions would
 * fail by a wide margin.
 */
#include "player/rig/transform_followers.h"

#include "support/scene_test.h"

namespace orvessa::player {
namespace {

struct FollowersTest : test::SceneTest {
  SceneObject& frame = Scene::Create("Frame").SetPosition({100, 0, 0});
  SceneObject& near = frame.AddChild("Near", {1, -0.5f, 0});
  SceneObject& far = frame.AddChild("Far", {-4, 3, 0});
  SceneObject& follower = frame.AddChild("Follower");
};

TEST_F(FollowersTest, TheFarthestTargetIsFollowedWithinBounds) {
  auto& follow = follower.Add<FollowFarthestTransform>();
  follow.targets = {near, far};
  follow.reference = frame;
  follow.clampMin = {-2, 0, 0};
  follow.clampMax = {2, 5, 0};
  RunFor(3);
  // Far is 5 units from the frame and near about 1.1, so far leads; its x of -4 is clamped to -2
  // while y stays 3.
  EXPECT_LT(Distance(follower.LocalPosition(), {-2, 3, 0}), 0.01f);
}

TEST_F(FollowersTest, OnlyLocalFollowingIsBounded) {
  auto& follow = follower.Add<FollowTargetTransform>();
  follow.targetTransform = far;
  follow.localScale = 0.5f;
  follow.clampMin = {-9, 0, 0};
  Step();
  // Half of (-4, 3, 0) is (-2, 1.5, 0); the default clampMax then brings y down to 0.
  EXPECT_EQ(follower.LocalPosition(), (Vector3{-2, 0, 0}));
  follow.localSpace = false;
  Step();
  EXPECT_EQ(follower.Position(), far.Position());
}

TEST_F(FollowersTest, TheObjectAtTheRightHeightLeads) {
  auto& follow = follower.Add<MultiTransformFollower>();
  follow.transform1 = far;
  follow.transform2 = near;
  RunFor(2);
  EXPECT_NEAR(follower.LocalPosition().x, 1, 0.01);
  // Leaves the height of -0.5 at which near was leading, so the follower stays put.
  near.SetLocalPosition({5, 1, 0});
  RunFor(1);
  EXPECT_NEAR(follower.LocalPosition().x, 1, 0.01) << "neither is near that height";
}

}  // namespace
}  // namespace orvessa::player
