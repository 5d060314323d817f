/*
 * Assembles scenes in which a figure follows a patient's pose on a small island. Both avatar labs
 * add the engine parts, then the stage, then an avatar under an anchor that carries the pose from
 * the camera's space to the island. The holistic avatar is wired bone by bone to its controller
 * and gets face animators, a smaller sibling that copies it, and a debug view; the skeleton avatar
 * needs far less wiring. RegisterAvatarLabs ties the builders to the names they are loaded by.
 */
#include "content/labs/avatar/avatar_lab.h"

#include "avatar/holistic/avatar_controller.h"
#include "avatar/holistic/face_animators.h"
#include "avatar/holistic/followers.h"
#include "avatar/skeleton/skeleton_avatar_controller.h"
#include "content/input/engine_controllers.h"
#include "content/kit/kit.h"
#include "content/labs/avatar/avatar_figure.h"
#include "engine/tavrin_engine_initializer.h"
#include "platform/device/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/effects/debug_lines.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/scene_loader.h"
#include "pose/descriptors/body_pose_components.h"
#include "util/scene/disable_screen_sleep.h"

namespace orvessa::content {
namespace {

using enum HumanoidBone;

/// The layer of the floor that the avatar stands on.
constexpr int kFloorLayer = 9;
/// Where a patient who stands well in view is, in the camera's space: the avatar's island lies under them.
constexpr Vector3 kStandingPlace{0, -0.85f, 2.8f};
/// The same place as the skeleton avatar's hips receive it.
constexpr Vector3 kSkeletonStandingPlace{0, -0.88f, 2.22f};

/// The rig's debug view, switched by a key: each reference joint's sphere and axes, the hands' larger spheres, and the
/// axes of the last posed rig's wrists, where the anchor puts them.
class RigDebugToggle final : public Component {
 public:
  Key toggleKey = Key::F3;
  Ref<DebugLinesView> view;
  Ref<avatar::TavrinAvatarController> controller;
  Ref<SceneObject> anchor;  ///< Carries the pose's world to the avatar's.

 private:
  void OnFrame() override {
    // The view has an object of its own. Were it on this component's object, switching it off
    // would stop this method too, and the key could not bring it back.
    if (Input::WentDown(toggleKey) && view) view->Object().SetActive(!view->Object().IsActiveSelf());
  }
  void OnLateFrame() override {
    // There is nothing to draw while the view is hidden or before the first pose has arrived.
    if (!view || !view->IsActiveAndEnabled() || !controller || !controller->Latest() || !anchor) return;
    for (const HumanoidBone bone : {LeftHand, RightHand}) {
      const auto joint = controller->Latest()->Joints.find(bone);
      if (joint == controller->Latest()->Joints.end()) continue;
      // A copy, so that moving the joint for display leaves the controller's latest rig as it is.
      avatar::Joint placed = joint->second;
      placed.observedWorldPosition = anchor->TransformPoint(placed.observedWorldPosition);
      placed.DebugVisualize(0);
    }
  }
};

}  // namespace

Camera& AddIslandStage(SceneObject& root) {
  AddSkyAndSun(root, Sky::Day());
  MeshBuilder island = shapes::Island(1.6f, 1.8f, 11, Color::Hex(0x6FD49A), Color::Hex(0x7A64B8));
  island.Add(shapes::Crystal(0.12f, 0.6f).Paint(Color::Hex(0x5CF2E0)).Glow(0.4f).Move({1.1f, 0, 0.8f}).MirrorX());
  SceneObject& ground = AddMeshChild(root, "Island", island.Build()).Object();
  // The box is 1 high and centred at -0.5, so its top is at 0, the height of the island's origin.
  SceneObject& floor = ground.AddChild("Floor", {0, -0.5f, 0});
  floor.Add<BoxCollider>({.size = {4, 1, 4}});
  // The layer that AddHolisticAvatar's floor placement is limited to; on another layer it would
  // not find this floor.
  floor.SetLayer(kFloorLayer);
  SceneObject& eye = root.AddChild("Camera", {0, 1.05f, -3.1f});
  // Looks down a little: over the 3.1 to the island's middle the view drops by about 0.33, to a
  // height of 0.72, near the figure's hips.
  eye.SetLocalEulerAngles({6, 0, 0});
  return eye.Add<Camera>();
}

void AddInstructions(SceneObject& lab, std::string_view title, std::string_view hint) {
  SceneObject& canvas = MakeCanvas(lab.AddChild("Canvas")).Object();
  SceneObject& card = AddCard(canvas);
  // 1080 - 2 * 48 = 984 wide, and as high as its two labels need.
  FixSize(card, 1080 - 2 * Theme::kMargin, 0);
  Float(card, Alignment::Top, {0, -Theme::kMargin});
  AddLabel(card, title, Theme::kTitle);
  AddLabel(card, hint, Theme::kBody);
}

// Gives the controller's object, not the figure. Its parent is the avatar, which carries the
// Humanoid, and the parent of that is the anchor; BuildAvatarLab climbs both steps, so keep this
// nesting.
SceneObject& AddHolisticAvatar(SceneObject& root, Color shirt, bool mirror) {
  // The pose arrives in the camera's space; the anchor brings a patient who stands well in view onto the island.
  SceneObject& anchor = root.AddChild("Anchor", kStandingPlace * -1);
  // The anchor is at {0, 0.85, -2.8}, so a pose at the standing place lands on {0, 0, 0}.
  SceneObject& avatar = anchor.AddChild("Avatar");
  const AvatarFigure figure = BuildAvatarFigure(avatar, shirt);
  for (int index = 0; index < kHumanoidBoneCount; ++index) {
    const auto bone = static_cast<HumanoidBone>(index);
    // Bones that the figure does not have give an empty reference and are skipped.
    if (const Ref<SceneObject> object = figure.humanoid->BoneTransform(bone)) {
      object->Add<avatar::TavrinAvatarReferenceJoint>().bone = bone;
    }
  }

  SceneObject& brain = avatar.AddChild("Controller");
  auto& controller = brain.Add<avatar::TavrinAvatarController>();
  controller.animator = figure.humanoid;
  controller.rigs.referenceRig = figure.armature;
  controller.mirrorPose = mirror;
  const Humanoid& bones = *figure.humanoid;
  auto at = [&](HumanoidBone bone) { return bones.BoneTransform(bone); };
  avatar::BodyKinematicsMapper& body = controller.bodyMapping;
  body.root = at(Hips);
  // The upper chest starts at the same point as the neck bone, but the shoulders hang from it, so
  // the arms turn along with it.
  body.neck = at(UpperChest);
  body.head = at(Head);
  // The figure's shoulder bones start at the middle of the chest; the joint where the arm turns is
  // the start of the upper arm, 0.16 to the side.
  body.leftShoulder = at(LeftUpperArm);
  body.leftElbow = at(LeftLowerArm);
  body.leftHand = at(LeftHand);
  body.rightShoulder = at(RightUpperArm);
  body.rightElbow = at(RightLowerArm);
  body.rightHand = at(RightHand);
  body.leftHip = at(LeftUpperLeg);
  body.leftKnee = at(LeftLowerLeg);
  body.leftFoot = at(LeftFoot);
  body.rightHip = at(RightUpperLeg);
  body.rightKnee = at(RightLowerLeg);
  body.rightFoot = at(RightFoot);
  // Counts on the enum listing the fingers of both hands in one run, left before right.
  for (int index = int(LeftThumbProximal); index <= int(RightLittleDistal); ++index) {
    controller.fingerMapping.targets[static_cast<HumanoidBone>(index)] = at(static_cast<HumanoidBone>(index));
  }
  auto& floor = brain.Add<avatar::FloorPlacementAvatarPreProcessor>();
  // Moves the anchor, not the avatar, so the pose and all that hangs below shift together.
  floor.heightAdjustTransform = anchor;
  floor.physicsLayerMask = LayerMask::Of({kFloorLayer});
  floor.speed = 3;
  // The height of the ankle in the figure: its foot bones start at y = 0.08.
  floor.ankleGroundHeightAdjustment = 0.08f;
  brain.Add<avatar::FingerOrientationRestrictionPostProcessor>();

  // The face: each eye closes with the player's, seen in a mirror when the body is; the mouth opens and smiles.
  auto& face = brain.Add<avatar::AvatarFaceBlendshapeAnimator>();
  face.rules.push_back({.name = "Smile",
                        .renderer = figure.body,
                        .blendShapeIndex = static_cast<int>(FigureShape::Smile),
                        .vertexPair = {5, 6},  // The corners of the mouth, in centimetres.
                        .minMaxDistance = {6, 8},
                        .updateSpeed = 10});
  for (const auto side : {avatar::AvatarEyeAnimator::Eye::Left, avatar::AvatarEyeAnimator::Eye::Right}) {
    auto& eye = brain.Add<avatar::AvatarEyeAnimator>();
    // Swaps the sides when mirrored: with `mirror` true, the player's left eye gives true != true,
    // so false, and drives `RightEyeClosed`.
    const bool left = (side == avatar::AvatarEyeAnimator::Eye::Left) != mirror;
    eye.eye = side;
    eye.meshRenderer = figure.body;
    eye.blendShapeIndex = static_cast<int>(left ? FigureShape::LeftEyeClosed : FigureShape::RightEyeClosed);
    // At 100 this shape is a shut eye, whereas the mouth's shape is an open mouth at 100.
    eye.invertBlendShape = true;
    eye.updateSpeed = 12;
  }
  auto& mouth = brain.Add<avatar::AvatarMouthAnimator>();
  mouth.meshRenderer = figure.body;
  mouth.blendShapeIndex = static_cast<int>(FigureShape::MouthOpen);
  mouth.updateSpeed = 10;
  return brain;
}

/// A little sibling beside the twin that copies each of its bones a moment later.
void AddSibling(SceneObject& lab, const Humanoid& twin) {
  SceneObject& sibling = lab.AddChild("Sibling", {-0.85f, 0, 0.4f});
  sibling.SetLocalScale(0.6f);
  const AvatarFigure figure = BuildAvatarFigure(sibling, Color::Hex(0xFFB020));
  auto& master = sibling.Add<avatar::FollowerMaster>();
  master.updateType = avatar::FollowerMaster::UpdateType::LateFrame;
  master.speed = {2.5f, 0.1f, 3};
  for (int index = 0; index < kHumanoidBoneCount; ++index) {
    const auto bone = static_cast<HumanoidBone>(index);
    const Ref<SceneObject> own = figure.humanoid->BoneTransform(bone), followed = twin.BoneTransform(bone);
    // Both figures come from the same plan, but the loop runs over all humanoid bones, including
    // those that neither has.
    if (!own || !followed) continue;
    auto& follow = own->Add<avatar::FollowTransform>();
    follow.source = followed;
    // Local, because the sibling stands elsewhere and is smaller: what it copies is how each joint
    // is bent against its parent.
    follow.space = avatar::FollowTransform::SpaceType::Local;
    follow.followRotation = true;
  }
}

void BuildAvatarLab(SceneObject& root) {
  SceneObject& lab = root.AddChild("AvatarLab");
  lab.Add<engine::TavrinEngineInitializer>();
  lab.Add<util::DisableScreenSleep>();
  BuildHolisticController(lab.AddChild("Engine"));
  AddIslandStage(lab);
  SceneObject& twin = AddHolisticAvatar(lab, Color::Hex(0xFF8A3D), true);
  // `twin` is the controller's object, so the Humanoid is found on its parent.
  AddSibling(lab, *twin.Parent()->Find<Humanoid>());

  auto& rigView = lab.Add<RigDebugToggle>();
  SceneObject& lines = lab.AddChild("RigLines");
  rigView.view = lines.Add<DebugLinesView>();
  // Hidden until the key is pressed. RigDebugToggle sits on the lab, which stays active.
  lines.SetActive(false);
  rigView.controller = twin.Get<avatar::TavrinAvatarController>();
  rigView.anchor = twin.Parent()->Parent();
  const Humanoid& bones = *twin.Parent()->Find<Humanoid>();
  for (const HumanoidBone hand : {LeftHand, RightHand}) {
    if (const Ref<SceneObject> bone = bones.BoneTransform(hand)) bone->Add<avatar::TavrinAvatarDebugJoint>();
  }

  // Both keys contain an underscore, so AddLabel looks them up as localization keys.
  AddInstructions(lab, "avatar_lab_title", "avatar_lab_hint");
}

SceneObject& AddSkeletonAvatar(SceneObject& root, Color shirt) {
  // The root arrives scaled to the avatar, in the scene's axes: the anchor brings a patient who stands well home.
  SceneObject& anchor = root.AddChild("Anchor", kSkeletonStandingPlace * -1);
  SceneObject& avatar = anchor.AddChild("Avatar");
  // Comes before the controller, which joins the Humanoid on the same object; no bones are passed
  // to it here.
  BuildAvatarFigure(avatar, shirt);
  auto& controller = avatar.Add<avatar::TavrinSkeletonAvatarController>();
  // A function that furnishes the object it is given, in place of a stored prefab. It captures
  // nothing, so it can be kept after this call ends.
  controller.contactIndicatorPrefab = [](SceneObject& ring) {
    ring.name = "Contact";
    // Flat under the sole: the foot's +z points up from it.
    MeshBuilder glow = shapes::Torus(0.11f, 0.012f, 24, 6).Paint(Color::Hex(0x5CF2E0)).Glow(0.8f).Rotate({90, 0, 0});
    // In the foot's axes this is 0.05 toward the toes and 0.07 down from the ankle, which is 0.08
    // above the ground.
    AddMesh(ring.AddChild("Ring", {0, 0.05f, -0.07f}), glow.Build(), materials::Glowing());
  };
  return avatar;
}

void BuildSkeletonAvatarLab(SceneObject& root) {
  SceneObject& lab = root.AddChild("SkeletonAvatarLab");
  lab.Add<engine::TavrinEngineInitializer>();
  lab.Add<util::DisableScreenSleep>();
  SceneObject& engine = lab.AddChild("Engine");
  BuildBodyController(engine);
  // Goes on the object that holds the body controller, which is why the reference is kept.
  engine.Add<pose::SkeletonPose3DAnalytics>();
  AddIslandStage(lab);
  AddSkeletonAvatar(lab, Color::Hex(0x0BB39F));

  AddInstructions(lab, "skeleton_lab_title", "skeleton_lab_hint");
}

void RegisterAvatarLabs() {
  // Passes the builder itself: the scene is not built here.
  SceneLoader::Register("Scenes/AvatarLab", BuildAvatarLab);
  SceneLoader::Register("Scenes/SkeletonAvatarLab", BuildSkeletonAvatarLab);
  SceneLoader::Register("Scenes/PoseViewsLab", BuildPoseViewsLab);
}

}  // namespace orvessa::content
