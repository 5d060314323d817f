/*
 * Builds a jointed robot from simple shapes and sets pose behaviours on its bones, or makes a
 * second robot that copies the first. AddRobot lays out the bones, and their names tie the parts
 * together: Rigger and MatchLocalRotation find a bone by its name, so a renamed bone must be
 * changed in both builders too. Rigger puts one master behaviour on the root and hands it every
 * behaviour it makes, in order, so a parent bone is set up before its child. The twin needs no
 * landmarks of its own, as it reads the finished rotations of the puppet.
 */
#include "content/labs/pose/puppet.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "pose/behaviours/face_blendshape_animator.h"
#include "pose/behaviours/master_tavrin_behaviour.h"
#include "pose/rig/joint_positions.h"
#include "pose/rig/joint_rotations.h"
#include "pose/rig/match_local_rotation.h"
#include "pose/rig/set_single_axis_bone_rotation.h"

namespace orvessa::content {
namespace {

using engine::Handedness;
using enum engine::LandmarkDefinition;

constexpr Color kShell = Color::Hex(0xF4F6FF), kVisor = Color::Hex(0x1B2240), kLamp = Color::Hex(0x5CF2E0);
constexpr std::pair<Handedness, const char*> kSides[] = {{Handedness::Left, "Left"}, {Handedness::Right, "Right"}};

/// A bone that hangs down from its joint.
SceneObject& AddLimb(SceneObject& parent, std::string name, Vector3 joint, float radius, float length, Color accent) {
  // The capsule is moved down by half its length, so the origin lies at its upper end and a
  // rotation swings the limb about the joint. An upper arm of length 0.3 is centred at -0.15, and
  // the forearm hangs from it at -0.3.
  MeshBuilder limb = shapes::Capsule(radius, length).Paint(kShell).Move({0, -length / 2, 0});
  limb.Add(shapes::Sphere(radius * 1.15f).Paint(accent));
  return AddMeshChild(parent, std::move(name), limb.Build(), joint, materials::Glossy()).Object();
}

void AddHead(SceneObject& spine, Color accent) {
  MeshBuilder head = shapes::RoundedBox({0.42f, 0.34f, 0.34f}, 0.12f, 3).Paint(kShell);
  head.Add(shapes::RoundedBox({0.32f, 0.22f, 0.1f}, 0.045f).Paint(kVisor).Move({0, 0, -0.135f}));
  head.Add(shapes::Sphere(0.03f).Paint(kLamp).Glow().Move({0.075f, 0.03f, -0.18f}).MirrorX());
  head.Add(shapes::Sphere(0.06f).Paint(accent).Move({0.21f, 0, 0}).MirrorX());
  // The shapes are lifted by 0.2 before the mesh is built, which leaves the bone's pivot beneath
  // the head, where it tilts as on a neck.
  SceneObject& bone =
      AddMeshChild(spine, "Head", head.Move({0, 0.2f, 0}).Build(), {0, 0.56f, 0}, materials::Glossy()).Object();

  MeshBuilder mouth = shapes::RoundedBox({0.07f, 0.016f, 0.02f}, 0.007f).Paint(kLamp).Glow();
  // The shape doubles the width and raises a point by 0.4 of its distance from the middle. A
  // corner at x 0.035 goes to 0.07 and rises by 0.014, while the centre keeps its height.
  mouth.AddBlendShape("Smile", [](Vector3 p) { return Vector3{p.x * 2, p.y + std::abs(p.x) * 0.4f, p.z}; });
  AddMeshChild(bone, "Mouth", mouth.Build(), {0, 0.145f, -0.185f});
}

// The arms and the head hang from the spine and follow its tilt. The thighs hang from the root, so
// a leaning trunk leaves the legs where they are.
void AddRobot(SceneObject& root, Color accent) {
  MeshBuilder trunk = shapes::RoundedBox({0.44f, 0.52f, 0.28f}, 0.12f, 3).Paint(kShell).Move({0, 0.29f, 0});
  trunk.Add(shapes::Star(0.1f, 0.05f).Paint(accent).Move({0, 0.36f, -0.14f}));
  trunk.Add(shapes::RoundedBox({0.38f, 0.14f, 0.26f}, 0.06f).Paint(accent));
  SceneObject& spine = AddMeshChild(root, "Spine", trunk.Build(), {0, 0.86f, 0}, materials::Glossy()).Object();
  AddHead(spine, accent);

  // One hand mesh and one foot mesh serve both sides.
  const MeshPtr hand = shapes::Sphere(0.08f).Paint(accent).Build();
  const MeshPtr foot = shapes::RoundedBox({0.16f, 0.1f, 0.26f}, 0.045f).Paint(accent).Build();
  for (const auto& [side, sideName] : kSides) {
    const std::string name = sideName;
    // Left bones take negative x and right bones positive, so the shoulders lie at -0.28 and 0.28
    // and the hips at -0.11 and 0.11.
    const float x = side == Handedness::Left ? -1 : 1;
    SceneObject& arm = AddLimb(spine, name + "Arm", {0.28f * x, 0.47f, 0}, 0.06f, 0.3f, accent);
    SceneObject& forearm = AddLimb(arm, name + "Forearm", {0, -0.3f, 0}, 0.055f, 0.28f, accent);
    AddMeshChild(forearm, name + "Hand", hand, {0, -0.3f, 0});
    SceneObject& thigh = AddLimb(root, name + "Thigh", {0.11f * x, 0.82f, 0}, 0.075f, 0.38f, accent);
    SceneObject& shin = AddLimb(thigh, name + "Shin", {0, -0.38f, 0}, 0.068f, 0.38f, accent);
    AddMeshChild(shin, name + "Foot", foot, {0, -0.39f, -0.04f});
  }
}

/// Adds behaviours to bones behind the puppet's one subscription, which serves them in the order of their making.
class Rigger {
 public:
  explicit Rigger(SceneObject& root) : root_(root), master_(root.Add<pose::MasterTavrinBehaviour>()) {}

  template <class Behaviour>
  Behaviour& Drive(std::string_view bone) {
    // The bone must already exist beneath the root, as the result of the search is used without a
    // check.
    auto& behaviour = root_.FindDescendant(bone)->Add<Behaviour>();
    // Manual mode keeps the behaviour from subscribing by itself; the master passes results on to
    // it.
    behaviour.eventRegistrationMode = engine::RegistrationMode::Manual;
    master_.childBehaviours.push_back(behaviour);
    return behaviour;
  }

  // The pair is given far joint first, such as elbow then shoulder. SwingLeg takes the opposite
  // order, hip then knee, so the two kinds of pair cannot be exchanged.
  void PointArm(std::string_view bone, pose::LandmarkPair endToStart) {
    auto& arm = Drive<pose::RotateToDirection>(bone);
    arm.joints = endToStart;
    arm.lookAxis = pose::RotateToDirection::LookAxis::Down;
    // Down is the direction in which AddLimb's bones hang when they are not rotated.
    arm.targetDirection = Vector3::Down();
    arm.topParent = root_;
    arm.mirror = arm.useHolistic = true;
    arm.updateSpeed = 12;
  }

  /// Legs swing sideways only.
  void SwingLeg(std::string_view bone, pose::LandmarkPair startToEnd) {
    auto& leg = Drive<pose::SetSingleAxisBoneRotation>(bone);
    leg.TheEffectors = {{.RefJoint1 = startToEnd.joint1,
                         .RefJoint2 = startToEnd.joint2,
                         .Mirrored = true,
                         .TargetDirection = Vector3::Down()}};
    leg.UpdateSpeed = 20;
  }

 private:
  SceneObject& root_;
  pose::MasterTavrinBehaviour& master_;
};

}  // namespace

// The robot comes first, because Drive looks its bones up by name.
void BuildPuppet(SceneObject& root) {
  AddRobot(root, Color::Hex(0x4B4DED));
  // Sideways movement alone is tracked, with its sign reversed for the mirror effect.
  root.Add<pose::TavrinCameraSpacePositioningBehaviour>().TrackingVector = {-1, 0, 0};
  Rigger rigger(root);

  auto& spine = rigger.Drive<pose::SetXRotation>("Spine");
  spine.target = spine.Object();
  spine.joints = {Neck, Hip};
  spine.flipX = true;
  spine.targetDirection = Vector3::Up();

  auto& head = rigger.Drive<pose::SingleAxisLocalJointRotation>("Head");
  head.RefJoint1 = RightEar;
  head.RefJoint2 = LeftEar;
  head.Axis.z = head.UseHolisticPose = true;
  head.ZRotVector = {0, 0, -0.5f};  // The spine already carries most of the roll.
  head.UpdateSpeed = 8;

  constexpr int kLeftMouthCornerSlot = 5, kRightMouthCornerSlot = 6;
  auto& face = rigger.Drive<pose::FaceBlendshapeAnimator>("Mouth");
  // The smile follows the distance between the two mouth corners, over the range from 6 to 8. The
  // renderer is that of the mouth itself, whose mesh holds the blend shape of this name.
  face.controllers = {{.name = "Smile",
                       .renderer = face.Object().Get<MeshRenderer>(),
                       .vertx1 = kLeftMouthCornerSlot,
                       .vertx2 = kRightMouthCornerSlot,
                       .minDistance = 6,
                       .maxDistance = 8,
                       .effectorMultiplier = Vector3::One(),
                       .updateSpeed = 6}};

  for (const auto& [side, sideName] : kSides) {
    const std::string name = sideName;
    // Turns a joint without a side into that of the current side, so one set of calls rigs both
    // halves.
    const auto on = [side](engine::LandmarkDefinition joint) { return pose::SetHandedness(joint, side); };
    // The upper limb goes before the lower one, since the forearm and the shin inherit their
    // parents' rotation.
    rigger.PointArm(name + "Arm", {on(UnknownElbow), on(UnknownShoulder)});
    rigger.PointArm(name + "Forearm", {on(UnknownWrist), on(UnknownElbow)});
    rigger.SwingLeg(name + "Thigh", {on(UnknownHip), on(UnknownKnee)});
    rigger.SwingLeg(name + "Shin", {on(UnknownKnee), on(UnknownAnkle)});
  }
}

// Both robots come from AddRobot, so a bone name is found under either root. The thighs and shins
// are not in the list and keep their resting pose.
void BuildPuppetTwin(SceneObject& root, SceneObject& puppet) {
  AddRobot(root, Color::Hex(0xFFB020));
  for (const char* bone : {"Spine", "Head", "LeftArm", "LeftForearm", "RightArm", "RightForearm"}) {
    auto& match = root.Add<pose::MatchLocalRotation>();
    match.rootTarget = root;
    match.rootToMatch = puppet;
    match.boneName = bone;
    match.switchHands = match.clamp = match.flipZAxis = true;
    // With clamping on, each axis is held between -170 and 170 degrees, short of the half turn
    // where an angle changes sign.
    match.MinAngles = Vector3::One() * -170;
    match.MaxAngles = Vector3::One() * 170;
    match.UpdateSpeed = 6;
  }
}

}  // namespace orvessa::content
