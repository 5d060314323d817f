/*
 * Lays out the course along +z from the character's start: the star at 2.2, the gate at 5, the
 * wall's near face at 9, and on top of the wall the crate at 13 and the beacon at 15.5. AddSolid
 * pairs a look with a box collider for everything that blocks the way, and the ground's top is y =
 * 0, from which the other heights are counted. The caller gets back the four objects whose state
 * can be watched.
 */
#include "content/labs/character/course.h"

#include "content/kit/theme.h"
#include "input/character/capsule_collectable.h"
#include "input/character/climbable_wall.h"
#include "input/transforms/constant_motion.h"
#include "platform/animation/animator/animator.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {
namespace {

constexpr Color kGrass = Color::Hex(0x6FD39A), kRock = Color::Hex(0x8E7CC9), kPath = Color::Hex(0xF7E3B5);
constexpr Color kCoral = Color::Hex(0xFF6B57), kMint = Color::Hex(0x2BE8C8);
constexpr float kTop = CharacterCourse::kWallHeight;

// Gives the collider a size but no centre, so `at` is the middle of the box and the look has to be
// modelled around its own origin. The size is not taken from the mesh; the caller keeps the two in
// step.
SceneObject& AddSolid(SceneObject& parent, std::string name, Vector3 at, Vector3 size, const MeshBuilder& look) {
  SceneObject& solid = AddMeshChild(parent, std::move(name), look.Build(), at).Object();
  solid.Add<BoxCollider>({.size = size});
  return solid;
}

void AddGround(SceneObject& parent) {
  MeshBuilder look = shapes::Island(17, 9, 4, kGrass, kRock).Move({0, 0.5f, 0});
  // The stones run from z -9 to -0.6 on the ground object, which is -1 to 7.4 in the course and
  // ends short of the wall.
  look.Add(shapes::Cylinder(0.62f, 0.04f, 7).Flat().Paint(kPath).Move({0, 0.5f, -9}).Repeat(7, {0, 0, 1.4f}));
  for (int seed = 0; seed < 10; ++seed) {
    // Even seeds go left and odd ones right: seed 4 gives x = -(4.6 + 1) = -5.6. The smallest
    // distance, 4.6, stays clear of the gate, which reaches 3.6. These rocks and crystals are part
    // of the ground's mesh and have no colliders of their own.
    const Vector3 at{(seed % 2 ? 1.0f : -1.0f) * (4.6f + static_cast<float>(seed % 3)), 0.5f,
                     1.7f * static_cast<float>(seed) - 9};
    look.Add(shapes::Rock(0.7f, seed).Paint(kRock).Speckle().Move(at));
    look.Add(
        shapes::Crystal(0.25f, 1.5f).Paint(seed % 3 ? kMint : kCoral).Glow(0.5f).Move(at + Vector3{0.5f, 0, -0.4f}));
  }
  // The box is 1 high and centred at -0.5, which puts its top at 0. The looks above are raised by
  // 0.5 to cancel the same offset.
  AddSolid(parent, "Ground", {0, -0.5f, 8}, {60, 1, 60}, look);
}

SceneObject& AddStar(SceneObject& parent) {
  const MeshPtr look = shapes::Star(0.32f, 0.16f).Paint(Theme::kStar).Build();
  SceneObject& star = AddMeshChild(parent, "Star", look, {0, 1.3f, 2.2f}, materials::Glowing()).Object();
  star.SetLayer(kIgnoreCastsLayer);
  // A trigger reports an overlap without blocking, so the character can walk into the star.
  star.Add<SphereCollider>({.radius = 0.5f, .isTrigger = true});
  star.Add<input::CapsuleCollectable>();
  star.Add<input::SimpleRotateY>();
  return star;
}

input::InteractableDoor& AddDoor(SceneObject& parent) {
  SceneObject& gate = parent.AddChild("Gate", {0, 0, 5});
  // The posts span 1.2 to 3.6 on either side and the leaf -1.2 to 1.2, so the closed door fills
  // the gap exactly.
  constexpr Vector3 kPost{2.4f, 2.2f, 0.6f}, kLeaf{2.4f, 2, 0.25f};
  for (const float side : {-1.0f, 1.0f}) {
    AddSolid(gate, "Post", {2.4f * side, 1.1f, 0}, kPost, shapes::RoundedBox(kPost, 0.15f).Paint(Theme::kBackground));
  }
  MeshBuilder look = shapes::RoundedBox(kLeaf, 0.08f).Paint(Theme::kPrimary);
  look.Add(shapes::Torus(0.45f, 0.06f).Rotate({90, 0, 0}).Move({0, 0.3f, -0.14f}).Paint(kMint).Glow());
  auto& door = AddSolid(gate, "Door", {0, 1, 0}, kLeaf, look).Add<input::InteractableDoor>();
  // The clip finds the leaf by its name, "Door". Slid by 2.35 it spans 1.15 to 3.55, almost wholly
  // inside the thicker right post, and its collider goes with it and clears the way.
  door.doorAnimator = gate.Add<Animator>().SetController(AnimatorController::Switch(
      "IsOpen", AnimationClip::Still(), AnimationClip::Still(FigurePose().Move("Door", {2.35f, 0, 0})), 1));
  return door;
}

void AddWall(SceneObject& parent) {
  constexpr Vector3 kSize{7, kTop, 12};
  MeshBuilder look = shapes::RoundedBox(kSize, 0.12f).Paint(kRock).PaintTops(kGrass);
  // Three rows of six holds on the near face, the middle row shifted by 0.4. Hold 8 is column 2 of
  // row 1: x = 2 - 2.7 + 0.4 = -0.3, y = 0.8 - 0.75 = 0.05 from the wall's centre. They are only
  // looks; the climbing belongs to the whole wall.
  for (int hold = 0; hold < 18; ++hold) {
    const Vector3 at{static_cast<float>(hold % 6) - 2.7f + 0.4f * static_cast<float>(hold / 6 % 2),
                     0.8f * static_cast<float>(hold / 6) - 0.75f, -kSize.z / 2};
    look.Add(shapes::Rock(0.14f, hold).Paint(hold % 2 ? Theme::kStar : kCoral).Move(at));
  }
  AddSolid(parent, "Wall", {0, kTop / 2, 9 + kSize.z / 2}, kSize, look).Add<input::ClimbableWall>();
}

input::PhysicsPickableObject& AddCrate(SceneObject& parent) {
  constexpr Vector3 kSize{0.7f, 0.7f, 0.7f};
  MeshBuilder look = shapes::RoundedBox(kSize, 0.06f).Paint(Theme::kStar);
  // The bands are 0.72 against the crate's 0.7, so they stand out by 0.01 and do not share a
  // surface with it.
  look.Add(shapes::Box({0.16f, 0.72f, 0.72f}).Add(shapes::Box({0.72f, 0.72f, 0.16f})).Paint(kCoral));
  // Half the crate's height above the wall's top, so it starts at rest there and does not drop or
  // overlap.
  SceneObject& crate = AddSolid(parent, "Crate", {0, kTop + 0.35f, 13}, kSize, look);
  crate.Add<Rigidbody>({.mass = 0.7f});
  auto& pickable = crate.Add<input::PhysicsPickableObject>();
  pickable.pickUpPosition = {0, 2.25f, 0};
  return pickable;
}

input::InteractableObject& AddBeacon(SceneObject& parent) {
  SceneObject& post = AddSolid(parent, "Beacon", {0, kTop + 0.7f, 15.5f}, {0.7f, 1.4f, 0.7f},
                               shapes::Frustum(0.5f, 0.3f, 1.4f, 8).Flat().Paint(Theme::kBackground));
  auto& beacon = post.Add<input::InteractableObject>();
  beacon.turnOffWhenNotInteractable = {
      AddMeshChild(post, "Unlit", shapes::Crystal(0.24f, 0.9f).Paint(Theme::kSecondary).Build(), {0, 0.7f, 0})
          .Object()};
  // Places the lit crystal at the post's top, exactly where the unlit one is.
  beacon.interactionEffect = [](SceneObject& light) {
    AddMesh(light.SetLocalPosition({0, 0.7f, 0}), shapes::Crystal(0.32f, 1.3f).Paint(kMint).Build(),
            materials::Glowing());
    light.Add<input::SimpleRotateY>();
    const MeshPtr flare = shapes::Sphere(0.12f).Paint(Theme::kStar).Build();
    SceneObject& rising = AddMeshChild(light, "Flare", flare, {0, 1.3f, 0}, materials::Glowing()).Object();
    // The turn by -90 degrees points the flare's forward direction up, so moving forward makes it
    // rise. It sits on the light's axis, so the light's spin does not carry it sideways.
    rising.SetLocalEulerAngles({-90, 0, 0}).Add<input::SimpleMoveForward>().speed = 1.5f;
  };
  return beacon;
}

}  // namespace

CharacterCourse AddCharacterCourse(SceneObject& parent) {
  AddGround(parent);
  AddWall(parent);
  // The values fill the struct by position, so their order has to match its members. The wall is
  // left out: the prompt judges it by the character's height.
  return {AddStar(parent), AddDoor(parent), AddCrate(parent), AddBeacon(parent)};
}

}  // namespace orvessa::content
