#include "content/labs/avatar/avatar_lab.h"
#include "avatar/holistic/avatar_controller.h"
#include "avatar/skeleton/skeleton_avatar_controller.h"
#include "content/labs/avatar/avatar_figure.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/scene/scene_loader.h"
#include "simulator/body/recorded_motion.h"
#include "support/screenshots.h"
#include "support/simulator_test.h"

namespace orvessa::content {
namespace {

using simulator::Joint;
using enum HumanoidBone;

/// A bone of the avatar, and the joints of the patient between which it lies.
struct Limb {
  HumanoidBone bone;
  Joint from, to;
};

constexpr Limb kLimbs[] = {
    {LeftUpperArm, Joint::LeftShoulder, Joint::LeftElbow},    {LeftLowerArm, Joint::LeftElbow, Joint::LeftWrist},
    {RightUpperArm, Joint::RightShoulder, Joint::RightElbow}, {RightLowerArm, Joint::RightElbow, Joint::RightWrist},
    {LeftUpperLeg, Joint::LeftHip, Joint::LeftKnee},          {LeftLowerLeg, Joint::LeftKnee, Joint::LeftAnkle},
    {RightUpperLeg, Joint::RightHip, Joint::RightKnee},       {RightLowerLeg, Joint::RightKnee, Joint::RightAnkle},
};

constexpr const char* kMovements[] = {"rest",   "hands-up", "open-arms", "left-step-forward+lean-right:0.5",
                                      "crouch", "wave",     "twist-left"};

class AvatarLabs : public test::SimulatorTest {
 protected:
  AvatarLabs() { RegisterAvatarLabs(); }

  void Open(const char* scene) {
    SceneLoader::Load(scene);
    Step(3);
  }

  /// The largest angle, in degrees, between a bone of the avatar and the same limb of the patient. A mirroring avatar
  /// shows the patient's right arm as its left.
  float WorstLimbAngle(bool mirrored) { return WorstLimbAngle(mirrored, Patient().People().at(0)); }
  float WorstLimbAngle(bool mirrored, const simulator::Skeleton& body) {
    const Humanoid& figure = *Scene::Find<Humanoid>();
    float worst = 0;
    for (const Limb& limb : kLimbs) {
      // From the camera's space to the scene's, in which z is turned.
      if (!body.Has(limb.to) || !body.Has(limb.from)) continue;
      Vector3 direction = body[limb.to] - body[limb.from];
      direction = {mirrored ? -direction.x : direction.x, direction.y, -direction.z};
      const HumanoidBone shown = mirrored ? avatar::HumanBodyBonesExtension::Mirrored(limb.bone) : limb.bone;
      worst = std::max(worst, Angle(Quaternion::FromToRotation(direction, figure.BoneTransform(shown)->Up()), {}));
    }
    return worst;
  }

  void KeepPicture(const std::string& name) {
    if (test::ScreenshotFolder()) test::KeepScreenshot(screen.Capture(), name.c_str());
  }

  OffscreenScreen screen;
};

TEST_F(AvatarLabs, TheTwinMirrorsThePatientsLimbs) {
  Open("AvatarLab");
  const auto figures = Scene::FindAll<Humanoid>();
  ASSERT_EQ(figures.size(), 2u) << "the twin and its little sibling";
  for (const char* movement : kMovements) {
    Move(movement, 2);
    EXPECT_LT(WorstLimbAngle(true), 10) << movement;
    // The sibling copies the twin's bones a moment later.
    for (HumanoidBone bone : {LeftUpperArm, LeftLowerArm, RightUpperArm, RightUpperLeg}) {
      EXPECT_LT(
          Angle(figures[0]->BoneTransform(bone)->LocalRotation(), figures[1]->BoneTransform(bone)->LocalRotation()), 10)
          << movement;
    }
    KeepPicture(std::string("avatar-lab-") + movement);
  }
}

/// Both avatars follow a recording of a real person, sampled every half second once the poses have settled.
TEST_F(AvatarLabs, BothFollowARecordedMovement) {
  const auto motion = simulator::RecordedMotion::Load("tests/data/motion/m07_s01_e01.csv");
  for (const auto& [scene, mirrored] : {std::pair{"AvatarLab", true}, std::pair{"SkeletonAvatarLab", false}}) {
    Open(scene);
    Simulator().Play(motion);
    RunFor(1);
    float worst = 0;
    for (double t = 1; t + 0.5 < motion.Duration(); t += 0.5) {
      if (const auto body = motion.At(t)) worst = std::max(worst, WorstLimbAngle(mirrored, *body));
      RunFor(0.5);
    }
    EXPECT_LT(worst, 25) << scene;
    RunUntil([&] { return !Simulator().IsPlaying(); });
  }
}

TEST_F(AvatarLabs, TheTwinsFaceSmilesAndOpensItsMouthWithThePatients) {
  Open("AvatarLab");
  const auto& body = *Scene::Find<SkinnedMeshRenderer>();
  auto weight = [&](FigureShape shape) { return body.BlendShapeWeight(static_cast<int>(shape)); };
  Move("rest", 2);
  EXPECT_LT(weight(FigureShape::Smile), 10);
  EXPECT_LT(weight(FigureShape::MouthOpen), 10);
  EXPECT_LT(weight(FigureShape::LeftEyeClosed), 10) << "open eyes";
  Move("smile", 2);
  EXPECT_GT(weight(FigureShape::Smile), 80);
  EXPECT_GT(weight(FigureShape::MouthOpen), 80);
  EXPECT_NEAR(weight(FigureShape::LeftEyeClosed), 40, 10) << "a smile narrows the eyes";
  EXPECT_NEAR(weight(FigureShape::RightEyeClosed), weight(FigureShape::LeftEyeClosed), 1);
  KeepPicture("avatar-lab-smile");
}

TEST_F(AvatarLabs, TheDancerFollowsTheSkeletonAndShowsWhereItStands) {
  Open("SkeletonAvatarLab");
  for (const char* movement : kMovements) {
    Move(movement, 2);
    EXPECT_LT(WorstLimbAngle(false), 10) << movement;
    KeepPicture(std::string("skeleton-lab-") + movement);
  }
  const auto& dancer = *Scene::Find<avatar::TavrinSkeletonAvatarController>();
  Move("rest", 2);
  EXPECT_EQ(dancer.ContactIndicators().size(), 2u) << "both feet stand";
}

}  // namespace
}  // namespace orvessa::content
