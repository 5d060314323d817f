/*
 * Assembles the player's figure from jointed meshes and records its moving parts for the code that
 * animates it. BuildAstronaut creates the parts holder and the actor, then FigureBuilder adds the
 * joints and fills both in. The body's animator sits on the root, while the wings and the
 * hoverboard have animators of their own. The effects come last and receive the filled holder.
 */
#include "content/player/astronaut.h"

#include "content/player/astronaut_actor.h"
#include "content/player/astronaut_animations.h"
#include "content/player/astronaut_effects.h"
#include "content/player/astronaut_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "player/core/player_character_visual_parameters.h"

namespace orvessa::content {
namespace {

using namespace astronaut;

// The extra 0.02 matches the drop of the thigh below the hips in AddLeg, so the thigh and shin
// lengths end exactly at the root's height.
constexpr float kHipHeight = kThighLength + kShinLength + 0.02f;
/// Of the point about which the whole figure leans and spins.
constexpr float kBalanceHeight = 0.85f;

// The sign multiplies sideways positions: -1 puts a part on the left at negative x, +1 on the
// right.
struct Side {
  std::string name;
  float sign;
};

class FigureBuilder {
 public:
  explicit FigureBuilder(SceneObject& root) : root_(root) {}

  // The free arms controller and the climb rig must be in the holder before the loop, because
  // AddArm uses both.
  void Build(player::GroundBehaviourComponentsHolder& parts, AstronautActor& actor) {
    // The hips take back the height of their parent, so they rest at kHipHeight above the root
    // while the figure can turn about kBalanceHeight.
    SceneObject& hips =
        root_.AddChild("Figure", {0, kBalanceHeight, 0}).AddChild("Hips", {0, kHipHeight - kBalanceHeight, 0});
    SceneObject& torso = AddJoint(hips, "Torso", TorsoMesh(), {});
    SceneObject& wings = torso.AddChild("Wings", {0, 0.33f, -0.27f});
    AddHead(torso);

    parts.freeArmsController = root_.Add<player::FreeArmsControllerBehaviour>();
    parts.freeArmsController->topParent = root_;
    parts.climbRig = AddRig("ClimbRig");
    parts.wingsRig = AddRig("WingsRig");
    parts.glideRig = AddRig("GlideRig");
    for (const Side& side : {Side{"Left", -1}, Side{"Right", 1}}) {
      AddLeg(hips, side);
      AddWing(wings, side);
      (side.sign < 0 ? actor.leftGrip : actor.rightGrip) = AddArm(torso, side, parts);
    }
    parts.wingsAnimator = wings.Add<Animator>().SetController(WingsController());

    SceneObject& board = root_.AddChild("Hoverboard");
    AddJoint(board, "Deck", HoverboardMesh(), {});
    parts.hoverboardAnimator = board.Add<Animator>().SetController(HoverboardController());
    board.SetActive(false);
  }

 private:
  SceneObject& AddJoint(SceneObject& parent, std::string name, MeshPtr mesh, Vector3 position) {
    return AddMeshChild(parent, std::move(name), std::move(mesh), position, suit_).Object();
  }

  // At weight 0 a rig has no influence on the pose until something raises it.
  Rig& AddRig(const char* name) {
    Rig& rig = root_.AddChild(name).Add<Rig>();
    rig.weight = 0;
    return rig;
  }

  void AddHead(SceneObject& torso) {
    SceneObject& head = AddJoint(torso, "Head", HelmetMesh(), {0, 0.42f, 0});
    // Replaces the material at index 1 only; the suit material from AddJoint stays on the rest of
    // the helmet.
    head.Get<MeshRenderer>().SetMaterial(MakeMaterial({.gloss = 0.7f, .rim = Color::Hex(0x2A3FA0)}), 1);
    AddMeshChild(head, "Face", VisorMesh(), {}, FaceMaterial());
    AddJoint(head, "Antenna", AntennaMesh(), {0.38f, 0.36f, -0.02f}).SetLocalEulerAngles({0, 0, -8});
  }

  void AddLeg(SceneObject& hips, const Side& side) {
    SceneObject& thigh = AddJoint(hips, side.name + "Leg", ThighMesh(), {side.sign * 0.115f, -0.02f, 0});
    AddJoint(thigh, side.name + "Shin", BootMesh(), {0, -kThighLength, 0});
  }

  void AddWing(SceneObject& wings, const Side& side) {
    // Both sides use the same meshes, so the left feathers get a half turn about y to point
    // towards negative x. The turn is applied to the feathers alone, which leaves the axes of the
    // wing and tip joints unturned.
    const Vector3 facing{0, side.sign < 0 ? 180.0f : 0.0f, 0};
    SceneObject& wing = wings.AddChild(side.name + "Wing", {side.sign * 0.15f, 0, 0});
    SceneObject& tip = wing.AddChild(side.name + "WingTip", {side.sign * kWingLength, 0, 0});
    AddJoint(wing, "Feathers", WingMesh(), {}).SetLocalEulerAngles(facing);
    AddJoint(tip, "Feathers", WingTipMesh(), {}).SetLocalEulerAngles(facing);
  }

  /// Gives the point that the hand reaches for while climbing.
  SceneObject& AddArm(SceneObject& torso, const Side& side, player::GroundBehaviourComponentsHolder& parts) {
    SceneObject& upper = AddJoint(torso, side.name + "Arm", UpperArmMesh(), {side.sign * 0.255f, 0.32f, 0});
    SceneObject& fore = AddJoint(upper, side.name + "ForeArm", ForeArmMesh(), {0, -kUpperArmLength, 0});

    using enum player::FreeArmsController::TargetType;
    auto& mirrored = parts.freeArmsController->targets;
    mirrored.push_back({side.sign < 0 ? LeftArm : RightArm, upper, player::LookAxis::Down});
    mirrored.push_back({side.sign < 0 ? LeftForeArm : RightForeArm, fore, player::LookAxis::Down});

    SceneObject& rig = parts.climbRig->Object();
    auto& reach = rig.Add<TwoBoneReach>();
    reach.root = upper;
    reach.middle = fore;
    reach.tip = fore.AddChild(side.name + "Hand", {0, -kForeArmLength, 0});
    // The grip and the elbow hint hang from the rig and not from the arm, so solving the arm does
    // not move its own goal. For the left arm they lie at x = -0.44 and -0.9: the hint is further
    // out, which draws the elbow away from the body.
    reach.target = rig.AddChild(side.name + "Grip", {side.sign * 0.44f, 0.95f, 0.28f});
    reach.hint = rig.AddChild(side.name + "ElbowHint", {side.sign * 0.9f, 0.5f, -0.1f});
    return *reach.target;
  }

  SceneObject& root_;
  /// The rim keeps the white suit readable against any sky, and in shadow.
  MaterialPtr suit_ = MakeMaterial({.gloss = 0.25f, .rim = Color::Hex(0x30385C)});
};

}  // namespace

void BuildAstronaut(SceneObject& root) {
  root.Add<player::PlayerCharacterVisualParameters>();
  auto& parts = root.Add<player::GroundBehaviourComponentsHolder>();
  // The actor is added while the arguments are evaluated, so it exists before Build stores the two
  // grips in it.
  FigureBuilder(root).Build(parts, root.Add<AstronautActor>());
  parts.animationController = BodyController();
  parts.mainAnimator = root.Add<Animator>().SetController(parts.animationController);
  AddEffects(root, parts);
}

}  // namespace orvessa::content
