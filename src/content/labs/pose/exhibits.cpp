/*
 * Builds stages on which puppets, lines, lights and stars follow the player's pose. Each builder
 * puts up a sky and a camera, then gives scene objects to a pose component, which moves them as
 * the player moves. Two of them also react to gestures: raised arms add to a counter, and joined
 * hands enlarge the stars. AddStage, AddControls and Lamp supply the parts that several builders
 * share.
 */
#include "content/labs/pose/exhibits.h"

#include "content/kit/kit.h"
#include "content/labs/pose/puppet.h"
#include "engine/camera/tavrin_device_camera_rotation_follower.h"
#include "platform/animation/tween/tweens.h"
#include "platform/render/effects/line_renderer.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "pose/behaviours/action_detectors.h"
#include "pose/behaviours/joints_3d_visualizer.h"
#include "pose/landmarks/body_part.h"
#include "pose/rig/joint_positions.h"
#include "pose/rig/multi_landmark_controller.h"
#include "util/scene/camera_follow_target.h"

namespace orvessa::content {
namespace {

using enum engine::LandmarkDefinition;

constexpr Color kLight = Color::Hex(0x5CF2E0);

/// An island under the origin, seen from -z. Gives the camera.
Camera& AddStage(SceneObject& root, Sky sky) {
  AddSkyAndSun(root, std::move(sky));
  MeshBuilder island = shapes::Island(2.4f, 2.5f, 7, Color::Hex(0x6FD49A), Color::Hex(0x7A64B8));
  // The crystal is moved to x 1.5 before it is mirrored, which gives its twin at -1.5.
  island.Add(shapes::Crystal(0.16f, 0.8f).Paint(kLight).Glow(0.4f).Move({1.5f, 0, 1.2f}).MirrorX());
  AddMeshChild(root, "Island", island.Build());
  return root.AddChild("Camera", {0, 1.3f, -4.2f}).Add<Camera>();
}

/// Gives a row at the foot of the screen.
SceneObject& AddControls(SceneObject& root) {
  SceneObject& row = AddRow(MakeCanvas(root.AddChild("Controls")));
  Float(row, Alignment::Bottom, {0, 2 * Theme::kMargin});
  return row;
}

MeshPtr Lamp(float radius, Color color) { return shapes::Sphere(radius).Paint(color).Glow(0.7f).Build(); }

void AddArmRaiseCounter(SceneObject& root) {
  SceneObject& row = AddControls(root);
  AddLabel(row, "pose_lab_arm_raises", Theme::kHud);
  const Ref count = AddLabel(row, "", Theme::kHud);
  count->SetText("0");

  auto& detector = root.Add<pose::JointAnglesActionDetector>();
  for (const pose::LandmarkPair arm : {pose::LandmarkPair{LeftShoulder, LeftWrist}, {RightShoulder, RightWrist}}) {
    // The angle is between the arm, from shoulder to wrist, and the torso, from hip to neck: near
    // 0 for a raised arm and near 180 for a hanging one. Here false asks for less than 50 and true
    // for more than 120. Arms held level, at about 90, do neither, so wavering there does not
    // count twice.
    detector.ActionAngles.push_back({arm, {Hip, Neck}, 50, false});
    detector.ResetAngles.push_back({arm, {Hip, Neck}, 120, true});
  }
  detector.SetOnActionDetection(
      [count, raises = std::make_shared<int>()] { count->SetText(std::to_string(++*raises)); });
}

/// Enlarges its children for as long as the action posture holds.
class SwellOnAction : public pose::ActivateOnJointDistanceComponent {
  void OnAction() override { Resize(1.8f); }
  void OnReset() override { Resize(1); }
  void Resize(float scale) const {
    // Scaling the children makes each star grow in place; scaling this object would also push the
    // stars apart.
    for (SceneObject* child : Object().ChildList()) TweenScale(*child, scale, 0.25f);
  }
};

}  // namespace

void BuildPuppetExhibit(SceneObject& root) {
  Camera& camera = AddStage(root, Sky::Day());
  SceneObject& puppet = root.AddChild("Puppet");
  BuildPuppet(puppet);
  // The twin takes the finished puppet, so BuildPuppet has to run first.
  BuildPuppetTwin(root.AddChild("Twin", {0.58f, 0, -0.9f}).SetLocalScale(0.4f), puppet);
  AddArmRaiseCounter(root);

  auto& follow = puppet.Add<util::CameraFollowTarget>();
  follow.theCamera = camera;
  follow.detachFromParent = false;
  follow.portraitParameters = {
      .CameraOffset = {0, 1.5f, -4.2f}, .TargetOffset = {0, 1, 0}, .UpdateSpeed = 2, .TargetViewAngle = 58};
  // Landscape starts as a copy, so the portrait values must be complete by now. Only the view
  // angle differs, 40 instead of 58.
  follow.landscapeParameters = follow.portraitParameters;
  follow.landscapeParameters.TargetViewAngle = 40;
}

void BuildStickFigureExhibit(SceneObject& root) {
  AddStage(root, Sky::Aurora());
  auto& figure = root.AddChild("Figure").Add<pose::Joints3dVisualizer>();
  figure.AutoShow = true;
  figure.YPosition = 0.9f;
  // The meshes are built once, and the builders below hold them by value, so the joints share them
  // after this function has returned.
  const MeshPtr joint = Lamp(0.05f, Color::Hex(0xFF4F9A)), head = Lamp(0.13f, Theme::kStar);
  for (const auto landmark : pose::LandmarksOf(pose::BodyPart::FullBody)) {
    figure.JointsElements.push_back({landmark, [joint](SceneObject& object) { AddMesh(object, joint); }});
  }
  figure.JointsElements.push_back({Head, [head](SceneObject& object) { AddMesh(object, head); }});

  figure.JointPairs = {{LeftShoulder, RightShoulder}, {LeftHip, RightHip}};
  const pose::LandmarkPair leftSide[] = {{LeftShoulder, LeftElbow},
                                         {LeftElbow, LeftWrist},
                                         {LeftShoulder, LeftHip},
                                         {LeftHip, LeftKnee},
                                         {LeftKnee, LeftAnkle}};
  // Each pair of the left side is also added mirrored: left knee to ankle gives right knee to
  // ankle. With the two pairs across the body that makes 12 lines.
  for (const auto& [from, to] : leftSide) {
    figure.JointPairs.push_back({from, to});
    figure.JointPairs.push_back({pose::MirrorHandedness(from), pose::MirrorHandedness(to)});
  }
  figure.connectionRendererTemplate = [](SceneObject& object) {
    auto& line = object.Add<LineRenderer>();
    line.width = 0.04f;
    object.Add<pose::JointsConnectorRenderer>().line = line;
  };

  Button& toggle = AddButton(AddControls(root), "HIDE POSE", {.kind = ButtonKind::Overlay});
  // The pose is shown from the start through AutoShow, which is why the label begins as "HIDE
  // POSE".
  figure.ButtonText = LabelOf(toggle);
  // The lambda refers to the figure, so the figure, not the button, keeps the subscription.
  figure.Keep(toggle.onClick.Add([&figure] { figure.SwitchOnPose(); }));
}

void BuildLightsExhibit(SceneObject& root) {
  AddStage(root, Sky::Space()).Object().Add<engine::TavrinDeviceCameraRotationFollower>();
  SceneObject& hips = root.AddChild("Hips", {0, 1, 0});
  auto& controller = hips.Add<pose::MultiLandmarkController>();
  controller.Mirror = true;
  controller.FlipZAxis = false;
  controller.UpdateSpeed = 15;

  for (const auto landmark : {Head, LeftWrist, RightWrist, LeftAnkle, RightAnkle}) {
    // The goals are bare objects under the hips that the controller moves. The lights hang under
    // the root and copy their goals' world location, so mesh and trail stay apart from the rig.
    SceneObject& goal = hips.AddChild("Goal");
    controller.Targets.push_back({landmark, goal});

    const Color color = landmark == Head ? Theme::kStar : kLight;
    SceneObject& light = AddMeshChild(root, "Light", Lamp(landmark == Head ? 0.14f : 0.09f, color)).Object();
    light.Add<pose::LinkObjectsWorldLocation>().Target = goal;
    auto& trail = light.AddChild("Trail").Add<TrailRenderer>();
    trail.minPointDistance = 0.03f;
    trail.tint = color;
    trail.widthMultiplier = 0.4f;
  }
}

void BuildConstellationExhibit(SceneObject& root) {
  AddSkyAndSun(root, Sky::Space());
  SceneObject& stars = root.AddChild("Stars");
  auto& joints = stars.Add<pose::UpdateJoint3D>();
  joints.Camera = root.AddChild("Camera", {0, 1.8f, -3}).Add<Camera>();
  joints.MaxCameraDistance = 4.8f;
  joints.LockedBodyYPosition = 2.3f;

  const MeshPtr star = shapes::Star(0.07f, 0.04f).Paint(Theme::kStar).Glow(0.7f).Build();
  // The stars must be direct children of this object, since SwellOnAction resizes just those.
  joints.JointsElements.push_back({Head, AddMeshChild(stars, "Star", star).Object()});
  for (const auto landmark : pose::LandmarksOf(pose::BodyPart::FullBody)) {
    joints.JointsElements.push_back({landmark, AddMeshChild(stars, "Star", star).Object()});
  }

  auto& swell = stars.Add<SwellOnAction>();
  // Here true asks for less than the distance and false for more, the reverse of the flags in
  // AddArmRaiseCounter. The stars grow below 0.3 and shrink above 0.4, so hands at 0.35 leave them
  // as they are.
  swell.actionConditions = {{{LeftWrist, RightWrist}, 0.3f, true}};
  swell.resetConditions = {{{LeftWrist, RightWrist}, 0.4f, false}};
  // A pose has to hold for three frames, so a single jittery frame does not set it off.
  swell.framesRequired = 3;
}

}  // namespace orvessa::content
