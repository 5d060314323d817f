#include "content/labs/avatar/avatar_lab.h"
#include "avatar/holistic/avatar_controller.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/scene/scene_loader.h"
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

class AvatarLab : public test::SimulatorTest {
 protected:
  AvatarLab() {
    RegisterAvatarLabs();
    SceneLoader::Load("AvatarLab");
    Step(3);
  }

  /// The largest angle, in degrees, between a bone of the avatar and the same limb of the patient, whom the avatar
  /// mirrors: the patient's right arm is its left.
  float WorstLimbAngle() {
    const simulator::Skeleton body = Patient().People().at(0);
    const Humanoid& figure = *Scene::Find<Humanoid>();
    float worst = 0;
    for (const Limb& limb : kLimbs) {
      // From the camera's space to the scene's (z flips), then mirrored in x.
      Vector3 direction = body[limb.to] - body[limb.from];
      direction = {-direction.x, direction.y, -direction.z};
      const auto mirrored = avatar::HumanBodyBonesExtension::Mirrored(limb.bone);
      const Vector3 shown = figure.BoneTransform(mirrored)->Up();
      const float angle = Angle(Quaternion::FromToRotation(direction, shown), {});
      worst = std::max(worst, angle);
    }
    return worst;
  }

  void KeepPicture(const char* name) {
    if (test::ScreenshotFolder()) test::KeepScreenshot(screen.Capture(), name);
  }

  OffscreenScreen screen;
};

TEST_F(AvatarLab, TheTwinMirrorsThePatientsLimbs) {
  for (const char* movement : {"rest", "hands-up", "open-arms", "left-step-forward+lean-right:0.5", "crouch", "wave"}) {
    Move(movement, 2);
    EXPECT_LT(WorstLimbAngle(), 10) << movement;
  }
}

}  // namespace
}  // namespace orvessa::content
