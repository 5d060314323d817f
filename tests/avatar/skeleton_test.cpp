/*
 * Checks the arithmetic behind the skeleton avatar piece by piece: the One Euro filter, the
 * spreading of spine twist, and bind poses with the retargeting that uses them. A filter keeps its
 * last time, value and speed, so the order of its samples matters. The untwister rewrites a frame
 * in place. A bind pose is made from engine metadata, or refused with a logged error, and here
 * serves as both source and target of the retargeting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "avatar/skeleton/one_euro_filter.h"
#include "avatar/skeleton/retargeting.h"
#include "engine/messages/skeleton_model_metadata.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"
#include "util/geometry/quaternion_extensions.h"

namespace orvessa::avatar {
namespace {

using enum HumanoidBone;
using test::Near;
using util::QuaternionExtensions::GetAngleIn;

TEST(OneEuroFilter, ABetaOfZeroIsAFixedLowPass) {
  // Starts at time 0 from zero, with a minimum cutoff of 0.5, a beta of 0 and a derivative cutoff
  // of 1. With beta 0 the speed does not raise the cutoff, so the smoothing factor is the same for
  // equal time steps.
  OneEuroFilterVector3 filter(0, {}, {}, 0.5f, 0, 1);
  // r = 2 * pi * 0.5 / 30 = 0.10472, and the factor is r / (1 + r) = 0.09479.
  EXPECT_NEAR(filter.Filter(1.0 / 30, {1, 0, 0}).x, 0.09479f, 1e-5f);
  // The second sample closes the same share of the remaining gap, which gives about 0.1806.
  EXPECT_NEAR(filter.Filter(2.0 / 30, {1, 0, 0}).x, 0.09479f + (1 - 0.09479f) * 0.09479f, 1e-5f);
  const Vector3 speed = filter.dxPrev;
  // A step of zero would divide by it: the last value stands and the state is untouched.
  EXPECT_THAT(filter.Filter(2.0 / 30, {5, 5, 5}), Near(filter.xPrev));
  EXPECT_THAT(filter.dxPrev, Near(speed));
  EXPECT_TRUE(IsFinite(filter.Filter(3.0 / 30, {1, 0, 0})));

  OneEuroFilterQuaternion rotation(0, {}, {}, 0.5f, 0, 1);
  const Quaternion turned = Quaternion::AngleAxis(90, Vector3::Up());
  const Quaternion first = rotation.Filter(1.0 / 30, turned);
  // The same factor applies to the angle: 90 * 0.09479 is about 8.5 degrees.
  EXPECT_NEAR(Angle(first, {}), 90 * 0.09479f, 0.2f);
  // A repeated time returns the last rotation here too, whatever the new input.
  EXPECT_EQ(rotation.Filter(1.0 / 30, {}), first);
}

TEST(Retargeting, SpineTwistIsSpreadEvenly) {
  const SkeletonBindPose pose({{}, {}, {}, {}}, {{}, {}, {}, {}}, {Hips, Spine, Chest, UpperChest});
  // The twist is taken the short way round and shared by the three joints above the hips: 350
  // counts as -10, so each gets -3.33 and not 116.67.
  const struct {
    float spine, each;
  } cases[] = {{30, 10}, {350, -10.0f / 3}, {-60, -20}};
  for (const auto& [spine, each] : cases) {
    std::vector<Quaternion> frame{{}, Quaternion::AngleAxis(spine, Vector3::Up()), {}, {}};
    SkeletonSpineUntwister::UntwistSpine(pose, frame, Vector3::Up());
    // The same angle may be read as 356.67 or -3.33; the remainder brings both into -180 to 180
    // before comparing.
    for (int joint = 1; joint < 4; ++joint)
      EXPECT_NEAR(std::remainder(GetAngleIn(frame[joint], Vector3::Up()), 360.0f), each, 0.01f) << spine;
    // The joints turn about one axis, so their product must still be the whole twist.
    EXPECT_THAT(frame[1] * frame[2] * frame[3], Near(Quaternion::AngleAxis(spine, Vector3::Up()), 0.01f));
  }
}

class BindPoses : public test::SceneTest {};

TEST_F(BindPoses, TheEnginesModelIsReadWithItsHandAndChecked) {
  engine::SkeletonModelMetadata metadata;
  metadata.MutableParents() = {-1, 0, 1};
  const Quaternion q = Quaternion::AngleAxis(30, Vector3::Forward());
  // Four numbers per joint in the order x, y, z, w; the middle joint's are all zero, which is no
  // rotation.
  metadata.MutablePreRotations() = {q.x, q.y, q.z, q.w, 0, 0, 0, 0, q.x, q.y, q.z, q.w};
  const auto pose = SkeletonBindPose::CreateFrom(metadata);
  ASSERT_TRUE(pose);
  // The bone table has a fixed size, even for metadata of three joints.
  EXPECT_EQ(pose->bones.size(), 34u);
  // The engine's +30 degrees about forward is read as -30, because the handedness changes.
  EXPECT_THAT(pose->globalRotations[0], Near(Quaternion::AngleAxis(-30, Vector3::Forward())));
  EXPECT_EQ(pose->globalRotations[1], Quaternion{}) << "a zero pre-rotation";
  EXPECT_THAT(pose->globalRotations[2], Near(Quaternion::AngleAxis(-30, Vector3::Forward()))) << "under the identity";

  // With equal bind poses a rotation passes as it is; a bone the source lacks, or a broken one, gives the identity.
  const Quaternion bend = Quaternion::Euler(20, 30, 40);
  // The index list names the source bone for each target bone, with -1 for none.
  const auto same = Retargeting::RetargetAnimationFrame(*pose, {bend, bend, {NAN, 0, 0, 1}}, {0, -1, 2}, *pose);
  EXPECT_THAT(same[0], Near(bend));
  EXPECT_EQ(same[1], Quaternion{});
  EXPECT_EQ(same[2], Quaternion{});
  // Only the NaN is logged; the missing bone passes quietly.
  EXPECT_EQ(log.TakeErrors("Source animation contains NaN for source_bone_idx=2"), 1);

  // 8 numbers are too few for three joints, which need 12.
  metadata.MutablePreRotations().resize(8);
  EXPECT_FALSE(SkeletonBindPose::CreateFrom(metadata));
  metadata.MutablePreRotations().resize(12);
  // The count is right again, so this refusal is about the parents: joints 1 and 2 name each
  // other, and neither chain reaches the root.
  metadata.MutableParents() = {-1, 2, 1};
  EXPECT_FALSE(SkeletonBindPose::CreateFrom(metadata));
  EXPECT_EQ(log.TakeErrors("Skeleton metadata"), 2);
}

}  // namespace
}  // namespace orvessa::avatar
