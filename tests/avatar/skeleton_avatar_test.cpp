/*
 * Feeds a hand-made engine result to the skeleton avatar controller and checks where the hips go
 * and which contact indicators stand. The fixture's constructor builds the figure and a valid
 * result. A test then edits the result, and Send stamps it, hands it over as a public event and
 * steps a frame, after which the hips and indicators are read. The result lives as long as the
 * fixture, so an edit also holds for later sends of the same test.
 */
#include "avatar/skeleton/skeleton_avatar_controller.h"
#include "engine/messages/skeleton_pose3d_result.h"
#include "support/math_matchers.h"
#include "support/pose_results.h"
#include "support/scene_test.h"

namespace orvessa::avatar {
namespace {

using enum HumanoidBone;
using test::Near;

/// Hips and a left leg, and a skeleton of the engine's 34 joints at rest, with the left ankle and the right one as
/// contacts (the figure has no right foot).
class SkeletonAvatar : public test::SceneTest {
 protected:
  SkeletonAvatar() {
    Humanoid& humanoid = figure.Add<Humanoid>();
    SceneObject& hips = figure.AddChild("Hips", {0, 1, 0});
    SceneObject& thigh = hips.AddChild("LeftUpperLeg", {-0.1f, 0, 0});
    SceneObject& shin = thigh.AddChild("LeftLowerLeg", {0, -0.5f, 0});
    shin.AddChild("LeftFoot", {0, -0.5f, 0});
    // Bones are found by object name, so the children must exist, under these names, before this
    // call.
    humanoid.BindByName(figure);
    controller.contactIndicatorPrefab = [](SceneObject& ring) { ring.name = "Ring"; };
    // Filtering and interpolation would spread a change over several frames; with both off, one
    // step shows the exact pose.
    controller.enableOneEuroFilter = false;
    controller.enableFrameInterpolation = false;
    Step();

    result.SetCamera(test::PlainCamera());
    auto& metadata = result.MutableSkeletonModelMetadata();
    for (int joint = 0; joint < 34; ++joint) {
      // Joint 0 is the root, marked by -1, and the other 33 hang directly from it.
      metadata.MutableParents().push_back(joint == 0 ? -1 : 0);
      metadata.MutablePreRotations().insert(metadata.MutablePreRotations().end(), {0, 0, 0, 1});
    }
    // Names joint 2 as the left knee. Its bone offset of -0.25, set below, is then the length of
    // the engine's thigh.
    auto& knee = metadata.MutableLandmarkDefinitionToIndex().emplace_back();
    knee.SetKey(pose::LandmarkDefinition::LeftKnee);
    knee.SetValue(2);
    // Indices, thresholds and the scores below are matched by position: joint 3 goes with the
    // first of each and joint 8 with the second.
    metadata.MutableContactJointIndices() = {3, 8};
    metadata.MutableContactJointsThresholds() = {0.5f, 0.5f};
    auto& skeleton = result.MutableSkeletons().emplace_back();
    skeleton.SetLabel(3);
    skeleton.MutableRootPosition().SetY(0.5f);
    for (int joint = 0; joint < 34; ++joint) {
      // Both lists are flat: four numbers per joint for rotations, three for offsets.
      skeleton.MutableQuaternions().insert(skeleton.MutableQuaternions().end(), {0, 0, 0, 1});
      skeleton.MutableBoneOffsets().insert(skeleton.MutableBoneOffsets().end(), {0, joint == 2 ? -0.25f : 0, 0});
    }
    skeleton.MutableContactScores() = {0.9f, 0.9f};
  }

  void Send(double timestamp) {
    result.SetTimestamp(timestamp);
    engine::PublicEvent& event = result;
    static_cast<engine::TavrinBasePoseBehaviour&>(controller).OnPublicEvent(event);
    Step();
  }
  engine::Skeleton& First() { return result.MutableSkeletons()[0]; }
  Vector3 HipsAt() const { return figure.FindChild("Hips")->LocalPosition(); }

  SceneObject& figure = Scene::Create("Figure");
  // Must be declared after the figure, since members are initialized in this order and the
  // controller is added to it.
  TavrinSkeletonAvatarController& controller = figure.Add<TavrinSkeletonAvatarController>();
  engine::SkeletonPose3dResult result;
};

TEST_F(SkeletonAvatar, ScalesTheRootByTheThighsAndShowsContactsWithBones) {
  // The scale is 0.5 / 0.25 = 2, so the root's height of 0.5 puts the hips at 1.
  Send(1);
  // The avatar's thigh is 0.5 and the engine's 0.25; the plain camera's pose leaves the root's axes.
  EXPECT_THAT(HipsAt(), Near(Vector3{0, 1, 0}));
  ASSERT_EQ(controller.ContactIndicators().size(), 1u) << "the right ankle has no bone";
  EXPECT_TRUE(controller.ContactIndicators().contains(LeftFoot));

  // A contact needs a score above its threshold, and 0.5 against 0.5 is not enough. The second
  // score is high, but its joint has no bone here.
  First().MutableContactScores() = {0.5f, 0.9f};
  Send(2);
  EXPECT_TRUE(controller.ContactIndicators().empty()) << "a score at the threshold stands no more";
  // One score for two contacts: the list is not used at all, although 0.9 would pass the first
  // threshold.
  First().MutableContactScores() = {0.9f};
  Send(3);
  EXPECT_TRUE(controller.ContactIndicators().empty()) << "scores that do not match the contacts";

  // Broken data is refused, logged, and leaves the avatar as it was.
  First().MutableQuaternions().resize(20);
  // 20 numbers are left where 34 joints need 136.
  Send(4);
  EXPECT_EQ(log.TakeErrors("rotations for 34 joints"), 1);
  EXPECT_THAT(HipsAt(), Near(Vector3{0, 1, 0}));

  controller.skeletonLabel = 2;
  First().MutableRootPosition().SetY(0.1f);
  Send(5);
  EXPECT_THAT(HipsAt(), Near(Vector3{0, 1, 0})) << "no skeleton of that person";
}

TEST_F(SkeletonAvatar, AMissingKneeOrAZeroThighScalesByOne) {
  // Without the knee's index the engine's thigh cannot be measured, so the root's height of 0.5 is
  // used unscaled.
  result.MutableSkeletonModelMetadata().MutableLandmarkDefinitionToIndex().clear();
  Send(1);
  EXPECT_THAT(HipsAt(), Near(Vector3{0, 0.5f, 0}));
  First().MutableBoneOffsets().assign(34 * 3, 0);
  First().MutableRootPosition().SetY(0.7f);
  Send(2);
  EXPECT_THAT(HipsAt(), Near(Vector3{0, 0.7f, 0}));
}

TEST_F(SkeletonAvatar, ACyclerWithoutObjectsDoesNothing) {
  // Keeps the figure's controller out of the frames stepped here.
  controller.Object().SetActive(false);
  auto& cycler = Scene::Create("Cycler").Add<ObjectCycler>();
  Step(3);
  EXPECT_TRUE(cycler.objects.empty());
  // With an empty list there is no size to wrap the index by, so it has to stay at 0.
  EXPECT_EQ(cycler.idx, 0);
}

}  // namespace
}  // namespace orvessa::avatar
