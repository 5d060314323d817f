/*
 * Feeds made-up pose results to behaviours and checks what they report or draw. Results are passed
 * straight to OnPublicEvent, so a test decides exactly which frame a behaviour sees and when.
 * Detectors append to a string, which records both the number and the order of their callbacks;
 * the visualiser and the face animator are judged by the scene objects they change.
 */
#include "platform/render/camera.h"
#include "platform/render/effects/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphics/text.h"
#include "pose/behaviours/action_detectors.h"
#include "pose/behaviours/face_blendshape_animator.h"
#include "pose/behaviours/joints_3d_visualizer.h"
#include "pose/behaviours/master_tavrin_behaviour.h"
#include "support/math_matchers.h"
#include "support/pose_results.h"
#include "support/scene_test.h"

namespace orvessa::pose {
namespace {

using enum LandmarkDefinition;
using namespace test;
using ::testing::ElementsAre;

class PoseBehaviours : public SceneTest {
 protected:
  static void Show(engine::TavrinBehaviour& behaviour, const Joints& joints) {
    behaviour.OnPublicEvent(*Delivered(BodyResult(joints)));
  }

  SceneObject& object = Scene::Create("Behaviour");
};

TEST_F(PoseBehaviours, AnAngleActionFiresOnlyAfterEachReset) {
  auto& detector = object.Add<JointAnglesActionDetector>();
  const LandmarkPair upperArm{LeftShoulder, LeftElbow}, forearm{LeftElbow, LeftWrist};
  // With true the angle has to be above the limit, with false below it. The straight arm measures
  // 0 degrees and the bent one 90, so one satisfies the reset and the other the action.
  detector.ActionAngles = {{upperArm, forearm, 80, true}};
  detector.ResetAngle = {upperArm, forearm, 10, false};
  std::string heard;
  detector.SetOnActionDetection([&] { heard += "action "; });
  detector.SetOnResetDetection([&] { heard += "reset "; });

  const Joints straight{{LeftShoulder, {0, 1, 2}}, {LeftElbow, {0, 0, 2}}, {LeftWrist, {0, -1, 2}}};
  const Joints bent{{LeftShoulder, {0, 1, 2}}, {LeftElbow, {0, 0, 2}}, {LeftWrist, {1, 0, 2}}};
  const Joints noWrist{{LeftShoulder, {0, 1, 2}}, {LeftElbow, {0, 0, 2}}};
  // The first bent poses are ignored because no reset has come yet. The first straight pose
  // resets, the second adds nothing, and the next bent pose fires once however long it is held.
  // Frames without a wrist neither fire nor reset.
  for (const Joints& joints : {bent, noWrist, bent, straight, straight, noWrist, bent, bent, straight})
    Show(detector, joints);
  EXPECT_EQ(heard, "reset action reset ");
}

TEST_F(PoseBehaviours, ADistanceActionNeedsItsResultsInARow) {
  struct Clap : ActivateOnJointDistanceComponent {
    std::string heard;
    void OnAction() override { heard += 'A'; }
    void OnReset() override { heard += 'R'; }
  };
  auto& clap = object.Add<Clap>();
  clap.framesRequired = 3;
  // Nose and neck are never sent, yet the action still fires, so a condition on absent joints does
  // not hold it back.
  clap.actionConditions = {{{LeftWrist, RightWrist}, 0.25f, true}, {{Nose, Neck}, 5, false}};
  clap.resetConditions = {{{LeftWrist, RightWrist}, 0.5f, false}};
  for (const float apart : {0.25f, 0.1f, 0.26f, 0.1f, 0.1f, 0.25f, 0.5f, 0.6f, 0.6f, 0.6f}) {
    clap.heard += '.';
    Show(clap, {{LeftWrist, {0, 0, 2}}, {RightWrist, {apart, 0, 2}}});
    // An empty result between two frames must not break the run that is being counted.
    clap.OnPublicEvent(engine::KeyPointPose3dResult());
  }
  // The 0.26 breaks the first run, so the action comes with the sixth frame, after 0.1, 0.1 and
  // 0.25. A distance equal to the action limit counts, but 0.5 does not count for the reset, which
  // therefore needs the three frames of 0.6.
  EXPECT_EQ(clap.heard, "......A....R");
}

TEST_F(PoseBehaviours, AMasterForwardsEveryEventToItsRunningChildren) {
  auto& master = object.Add<MasterTavrinBehaviour>();
  std::string heard;
  for (const char name : {'a', 'b', 'c', 'd'}) {
    auto& child = object.Add<JointAnglesActionDetector>();
    // Without a reset to wait for and with no angles to meet, a child fires on the first body it
    // is shown.
    child.NeedsReset = false;
    child.useHolisticPose = name == 'b';
    child.SetOnActionDetection([&heard, name] { heard += name; });
    master.childBehaviours.push_back(child);
  }
  // Only b uses the holistic pose, so the master has to ask for the union of what its children
  // need.
  EXPECT_EQ(master.RequestedEvents(), (engine::TypesOf<engine::KeyPointPose3dResult, engine::HolisticPose3DResult>()));
  // The destroyed child keeps its slot, so index 2 still means c. The master has to pass over both
  // the dead and the disabled child.
  master.childBehaviours[0]->DestroyNow();
  master.childBehaviours[2]->SetEnabled(false);
  Show(master, {{Nose, {}}});
  EXPECT_EQ(heard, "bd");
}

TEST_F(PoseBehaviours, TheVisualiserDrawsJointsAndLinesBeforeTheCamera) {
  Scene::Create("Camera").SetPosition({0, 1, 0}).Add<Camera>();
  auto& visualiser = object.Add<Joints3dVisualizer>();
  visualiser.ButtonText = Scene::Create("Caption").Add<Text>();
  visualiser.JointsElements = {{Nose, [](SceneObject&) {}}, {Neck, [](SceneObject&) {}}};
  visualiser.JointPairs = {{Neck, Nose}};
  visualiser.connectionRendererTemplate = [](SceneObject& root) {
    root.Add<JointsConnectorRenderer>().line = root.Add<LineRenderer>();
  };

  visualiser.SwitchOnPose();
  Show(visualiser, {{Nose, {0.2f, 0, 1.5f}}});
  EXPECT_EQ(visualiser.ButtonText->GetText(), "HIDE POSE");
  // The camera height of 1 is added to the joint, plus an offset of 0.3 up and 2 forward. The line
  // uses a larger offset, 0.8 up and 3 forward, so it ends elsewhere than the element.
  EXPECT_THAT(object.Child(0).LocalPosition(), Near(Vector3{0.2f, 1.3f, 3.5f}));
  // Child 2 is the connector, after the two joint elements. The neck was not sent, so its end of
  // the line stays at the origin.
  EXPECT_THAT(object.Child(2).Get<LineRenderer>().points, ElementsAre(Vector3{}, Near(Vector3{0.2f, 1.8f, 4.5f})));

  // Showing an already visible pose must not build a second set of children.
  visualiser.Show();
  Step();
  EXPECT_EQ(object.ChildCount(), 3);
  visualiser.SwitchOnPose();
  Step();
  EXPECT_EQ(object.ChildCount(), 0);
  EXPECT_EQ(visualiser.ButtonText->GetText(), "SHOW POSE");
}

TEST_F(PoseBehaviours, ABlendShapeEasesTowardTheMeasuredDistance) {
  auto mesh = std::make_shared<Mesh>();
  mesh->Edit().blendShapes.emplace_back();
  auto& renderer = AddMesh(object, mesh);
  auto& animator = object.Add<FaceBlendshapeAnimator>();
  animator.controllers = {{.renderer = renderer,
                           .vertx1 = 0,
                           .vertx2 = 1,
                           .minDistance = 0.01f,
                           .maxDistance = 0.03f,
                           .effectorMultiplier = {0, 1, 0},
                           .updateSpeed = 10}};
  auto& control = animator.controllers[0];

  auto result = HolisticResult({});
  result.MutablePoseGroupsInCameraCoordinates()[0].SetFaceLandmarks(
      BlockAt({{Nose, {}}, {Mouth, {1, 0.02f, 0}}}).TransformWith(Matrix4x4::Scale({5, 5, 5})));
  animator.OnPublicEvent(*Delivered(result));
  // A result without a face leaves the earlier measurement in force.
  animator.OnPublicEvent(*Delivered(HolisticResult({})));
  Step();
  // The multiplier keeps only y, and 0.02 lies halfway between 0.01 and 0.03, so the goal is 50.
  // One step at speed 10 covers a sixth of the way.
  EXPECT_NEAR(renderer.BlendShapeWeight(0), 50.0 / 6, 1e-3);

  control.mode = FaceBlendshapeAnimator::BlendShapeControlMode::Negative;
  control.invert = true;
  // Negative mode gives 0 for an upward distance, which invert turns into 100; -0.04 is past the
  // maximum and goes from 100 to 0.
  EXPECT_EQ(control.WeightFor({0, 0.04f, 0}), 100);
  EXPECT_EQ(control.WeightFor({0, -0.04f, 0}), 0);
}

}  // namespace
}  // namespace orvessa::pose
