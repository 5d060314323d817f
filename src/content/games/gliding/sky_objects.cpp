/*
 * Furnishes the scene objects met in flight with meshes, triggers and behaviour. Most functions
 * work directly on the object they are given, while StarRing returns a template that remembers its
 * radius and does the work when run on a root. Meshes are shared under a key, so whatever differs
 * between two objects with the same key has to be set on the object and not built into the mesh.
 * Vents and geysers both start from Crater, each with its own colour and scale.
 */
#include "content/games/gliding/sky_objects.h"

#include "content/audio/sound_effects.h"
#include "content/props/effects.h"
#include "content/props/idle_motion.h"
#include "content/props/landmarks.h"
#include "platform/physics/colliders.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/objects/hazards/block_forward_trap.h"
#include "world/objects/landing/upwards_airflow_object.h"

namespace orvessa::content {
namespace {

constexpr Color kGold = Color::Hex(0xFFD028), kHoop = Color::Hex(0x28C8FF), kBasalt = Color::Hex(0x54406C);
constexpr int kRingScore = 10;
/// Brushing a ring with a wing is enough.
constexpr float kWingReach = 0.8f;

/// A low crater of radius 1 with a glowing mouth.
MeshBuilder Crater(Color mouth) {
  // The profile runs from a foot slightly below the ground, over a rim 0.5 high, down into the
  // mouth.
  MeshBuilder crater = shapes::Lathe({{1.5f, -0.1f}, {1, 0.5f}, {0.8f, 0.5f}, {0.7f, 0.3f}}, 9).Roughen(0.05f);
  crater.PaintByHeight(kBasalt, Color::Hex(0x9C80B0)).Speckle();
  // At height 0.36 the inner wall is about 0.73 from the axis, so a disc of 0.8 reaches into it
  // and leaves no gap.
  return crater.Add(shapes::Disc(0.8f, 0, 9).Move({0, 0.36f, 0}).Paint(mouth).Glow(0.8f));
}

}  // namespace

Template StarRing(float radius) {
  return [=](SceneObject& root) {
    // One hoop of radius 1 serves rings of any size, as the radius is applied below as a scale.
    // Built into the mesh, it would need a key for each radius.
    const MeshPtr hoop = SharedMesh("gliding/hoop", [] {
      MeshBuilder ring = shapes::Torus(1, 0.065f, 24, 5).Paint(kHoop).Glow(0.35f);
      ring.Add(shapes::Icosphere(0.11f, 0).Move({0, 0, 1}).RepeatAround(8).Paint(Color::White()).Glow(0.7f));
      // Torus and beads are made lying flat; the turn stands them up across z.
      return ring.Rotate({90, 0, 0}).Build();
    });
    const MeshPtr star =
        SharedMesh("gliding/star", [] { return shapes::Star(1, 0.55f).Paint(kGold).Glow(0.45f).Build(); });
    AddMeshChild(root, "Hoop", hoop)
        .Object()
        .SetLocalScale(radius)
        .Add<IdleMotion>({.spin = 0, .sway = 25, .period = 5});
    // Unlike the hoop, the star is not scaled, so it is the same size in a wide ring as in a
    // narrow one.
    AddMeshChild(root, "Star", star).Object().Add<IdleMotion>({.spin = 110});

    // The root itself is unscaled, so the collider needs the real radius: a ring of 3 is won
    // within 3.8 of its middle.
    root.Add<SphereCollider>({.radius = radius + kWingReach, .isTrigger = true});
    auto& prize = root.Add<world::CollectableSpaceGlow>();
    prize.type = input::CollectableType::SpaceGlow;
    prize.score = kRingScore;
    prize.collectEffect = SparkleBurst(kGold, "");
    prize.effectsScale = 2;
  };
}

void BuildGoalFlag(SceneObject& root) {
  const MeshPtr flag = SharedMesh("gliding/goal_flag", [] {
    // A single polygon goes round both pole and pennant, centred on the origin: the pole is 0.08
    // wide and the pennant's tip is at x 0.5.
    const std::vector<Vector2> outline{{-0.3f, 0.5f},    {-0.22f, 0.5f},  {0.5f, 0.22f},
                                       {-0.22f, -0.06f}, {-0.22f, -0.5f}, {-0.3f, -0.5f}};
    return shapes::Extrusion(outline, 0.08f).Build();
  });
  AddMesh(root, flag).castsShadows = false;
}

void AddLavaVent(SceneObject& place, float height) {
  constexpr float kRadius = 4.5f;
  // The size may be part of this mesh because it is the same for each vent; only the height
  // varies, and that goes to the updraft.
  const MeshPtr crater = SharedMesh("gliding/vent", [] { return Crater(Color::Hex(0x9CF4FF)).Scale(kRadius).Build(); });
  AddMeshChild(place, "Vent", crater);
  // Stronger than the glide, so that nobody flies out of its side on the way up.
  Instantiate(Updraft(kRadius, height), &place).Get<world::UpwardsAirflowObject>().pullPower = 7.5f;
}

void AddGeyser(SceneObject& island) {
  const MeshPtr crater = SharedMesh("gliding/geyser", [] { return Crater(kHoop).Scale({1.5f, 0.6f, 1.5f}).Build(); });
  SceneObject& geyser = AddMeshChild(island, "Geyser", crater).Object();
  // Reaches 3.5 to each side, past the crater's foot at 2.25, but only 1 up, so flying over at a
  // greater height does not set it off.
  geyser.Add<BoxCollider>({.size = {7, 1, 7}, .center = {0, 0.5f, 0}, .isTrigger = true});
  auto& trap = geyser.Add<world::BlockForwardTrap>();
  trap.shouldBlock = true;
  trap.playOnRelease = Sfx("game/whoosh");

  auto& spray = geyser.AddChild("Spray").Add<ParticleSystem>();
  spray.prewarm = true;
  spray.radius = 0.6f;
  spray.coneAngle = 9;
  spray.rateOverTime = 22;
  spray.startLifetime = {1, 1.5f};
  spray.startSpeed = {6, 8};
  spray.startSize = {0.5f, 1.1f};
  // Against this pull, drops starting at 6 to 8 rise about 2.6 to 4.6 and turn after roughly a
  // second, near the end of their life.
  spray.acceleration = {0, -7, 0};
  spray.startColor = {Color::Hex(0xB0F0FF), Color::White()};
}

void AddLaunchPad(SceneObject& island) {
  AddMeshChild(
      island, "LaunchPad", SharedMesh("gliding/launch_pad", [] {
        const Color paint = Color::Hex(0x5B6CFF);
        MeshBuilder pad =
            shapes::Cylinder(2, 0.12f, 20).Paint(paint).Add(shapes::Disc(1.75f, 1.55f, 20).Move({0, 0.07f, 0}));
        MeshBuilder chevron =
            shapes::Extrusion({{0, 0.5f}, {0.8f, 0}, {0.8f, -0.35f}, {0, 0.15f}, {-0.8f, -0.35f}, {-0.8f, 0}}, 0.08f);
        // Drawn upright, the chevron is laid flat with its tip along z. The two copies begin
        // beyond the pad's rim at radius 2.
        pad.Add(chevron.Rotate({90, 0, 0}).Move({0, 0.03f, 2.7f}).Repeat(2, {0, 0, 0.9f}).Paint(kGold).Glow(0.4f));
        MeshBuilder flag = shapes::Cylinder(0.05f, 2.6f, 6).Ground();
        flag.Add(shapes::Extrusion({{0, 2.6f}, {1.1f, 2.25f}, {0, 1.9f}}, 0.04f).Paint(Color::Hex(0xFF5C8A)));
        // MirrorX makes the second flag at x -4.6. The last move shifts everything together, so
        // the pad's centre ends up at z 3 and the flags at z 5.
        return pad.Add(flag.Move({4.6f, 0, 2}).MirrorX()).Move({0, 0, 3}).Build();
      }));
}

}  // namespace orvessa::content
