/*
 * Builds the templates for things to catch or dodge. Each factory returns a lambda that holds its
 * arguments by value and, run on a root object, names it, adds the gameplay component and has
 * AddBody attach the trigger, the moving model and its halo. The component is then given its score
 * or damage and the effects to play. Meshes are requested by name through SharedMesh, so a name
 * has to cover everything that its shape and colours depend on.
 */
#include "content/props/pickups.h"

#include <fmt/format.h>

#include "content/hud/art/game_sprites.h"
#include "content/props/effects.h"
#include "content/props/idle_motion.h"
#include "platform/physics/colliders.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "platform/render/sprite_renderer.h"
#include "world/objects/collectables/collectable_convertable_mineral.h"
#include "world/objects/collectables/collectable_mineral.h"
#include "world/objects/collectables/collectable_oxygen_tank.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"

namespace orvessa::content {

namespace {

using input::CollectableType;

constexpr Color kAir = Color::Hex(0x5CD8FF);

// Profile points pair a radius with a height, and a radius of 0 at both ends closes the shape. The
// last two points of Mineral2 share the height 0.38, which gives it a flat top.
MeshBuilder MineralShape(CollectableType type) {
  if (type == CollectableType::Mineral2)
    return shapes::Lathe({{0, -0.48f}, {0.5f, 0.12f}, {0.3f, 0.38f}, {0, 0.38f}}, 7);
  // The negated test makes this shard the shape for every type without one of its own, not just
  // for Mineral1.
  if (type != CollectableType::Mineral3)
    return shapes::Lathe({{0, -0.58f}, {0.32f, -0.2f}, {0.32f, 0.2f}, {0, 0.58f}}, 6);
  // The upright crystal is added after RepeatAround, so it stands once in the middle of the three
  // tilted ones. The final Move lowers the whole cluster to centre it on the origin.
  return shapes::Crystal(0.16f, 0.72f)
      .Rotate({36, 0, 0})
      .RepeatAround(3)
      .Add(shapes::Crystal(0.22f, 1.05f))
      .Move({0, -0.5f, 0});
}

MeshPtr MineralMesh(CollectableType type) {
  // Both shape and colour follow from the type, so its number in the name is enough to keep the
  // meshes apart.
  return SharedMesh(fmt::format("props/mineral/{}", static_cast<int>(type)), [type] {
    const Color color = CollectableColor(type);
    return MineralShape(type)
        .Flat()
        .PaintByHeight(color * 0.8f, Lerp(color, Color::White(), 0.35f))
        .Speckle(0.18f)
        .Build();
  });
}

MeshPtr TankMesh() {
  const Color white = Color::Hex(0xF6F9FF), steel = Color::Hex(0x5A6385);
  MeshBuilder tank = shapes::Capsule(0.34f, 1.25f).PaintByHeight(Color::Hex(0x1E8CF0), kAir).Glow(0.2f);
  tank.Add(shapes::Cylinder(0.355f, 0.42f, 12).Paint(white));
  tank.Add(shapes::Cylinder(0.09f, 0.22f, 8).Move({0, 0.68f, 0}).Paint(steel));
  tank.Add(shapes::Torus(0.16f, 0.05f, 10, 5).Move({0, 0.8f, 0}).Paint(Color::Hex(0xFF5A5F)));
  // A large and a small bubble on the label, front and back.
  MeshBuilder label =
      shapes::Torus(0.11f, 0.035f, 10, 4).Add(shapes::Torus(0.045f, 0.022f, 8, 4).Move({0.19f, 0.05f, 0.1f}));
  // The label is turned upright and pushed out to z = -0.35, where its 0.035 thick ring stands out
  // from the white band of radius 0.355. Repeating it twice around the axis puts the second one on
  // the back. The tilt of 14 degrees comes last, so that all parts lean together.
  return tank.Add(label.Rotate({90, 0, 0}).Move({-0.03f, 0, -0.35f}).RepeatAround(2).Paint(Color::Hex(0x1E6CE0)))
      .Rotate({0, 0, 14})
      .Build();
}

MeshPtr BombMesh() {
  MeshBuilder bomb = shapes::Sphere(0.42f, 14).PaintByHeight(Color::Hex(0x23274A), Color::Hex(0x4A5088));
  const MeshBuilder spike = shapes::Cone(0.11f, 0.22f, 6).Move({0, 0.48f, 0}).Paint(Color::Hex(0xFF4040)).Glow(0.4f);
  // Rotates a copy, since the spike has to stay upright for the next angle. With their mirror
  // images the three angles give six spikes, and the top stays free for the cap and the fuse.
  for (const float angle : {52.0f, 104.0f, 152.0f}) bomb.Add(MeshBuilder(spike).Rotate({0, 0, angle}).MirrorX());
  bomb.Add(shapes::Cylinder(0.12f, 0.14f, 8).Move({0, 0.44f, 0}).Paint(Color::Hex(0xB4B8D8)));
  bomb.Add(
      shapes::Tube({{0, 0.5f, 0}, {0.02f, 0.62f, 0}, {0.12f, 0.72f, 0}}, 0.03f, -1, 5).Paint(Color::Hex(0xF0D8A8)));
  // A grumpy face, front and back.
  MeshBuilder eye = shapes::Sphere(0.11f, 8).Scale({1, 1, 0.5f}).Move({0.14f, 0.02f, -0.37f}).Glow(0.25f);
  eye.Add(shapes::Sphere(0.05f, 6).Move({0.12f, 0, -0.41f}).Paint(Color::Hex(0x14162E)));
  eye.Add(
      shapes::Box({0.24f, 0.06f, 0.1f}).Rotate({0, 0, 24}).Move({0.14f, 0.13f, -0.38f}).Paint(Color::Hex(0xFF4040)));
  // Only one eye with its brow is modelled. MirrorX makes it a pair, and RepeatAround puts the
  // same face on the back.
  return bomb.Add(eye.MirrorX().RepeatAround(2)).Build();
}

/// Gives the root its trigger volume and a moving model with a halo; returns the model.
SceneObject& AddBody(SceneObject& root, float reach, MeshPtr mesh, MaterialPtr material, Color halo,
                     IdleMotion::Settings motion = {}) {
  // The trigger sits on the root and the motion on the child, so the reach stays put while the
  // model bobs and spins.
  root.Add<SphereCollider>({.radius = reach, .isTrigger = true});
  SceneObject& visuals = AddMeshChild(root, "Visuals", std::move(mesh), {}, std::move(material)).Object();
  visuals.Add<IdleMotion>(motion);
  AddHalo(visuals, halo.WithAlpha(0.35f), 2);
  return visuals;
}

// Serves as a template by itself: OxygenTank hands it over as the effect that follows.
void BuildBubbles(SceneObject& root) {
  auto& bubbles = root.Add<ParticleSystem>();
  bubbles.rateOverTime = 30;
  bubbles.shape = EmitterShape::Sphere;
  bubbles.radius = 0.35f;
  bubbles.startSpeed = 0.5f;
  bubbles.startSize = {0.15f, 0.4f};
  bubbles.startColor = {kAir, Color::White()};
  bubbles.acceleration = Vector3::Up();
}

}  // namespace

Template Mineral(CollectableType type, int score, float reach) {
  return [=](SceneObject& root) {
    root.name = "Mineral";
    auto& mineral = root.Add<world::CollectableMineral>();
    mineral.type = type;
    mineral.score = score;
    mineral.visuals = AddBody(root, reach, MineralMesh(type), materials::Glowing(), CollectableColor(type));
    mineral.collectEffect = SparkleBurst(CollectableColor(type), "");
  };
}

Template ConvertibleMineral(CollectableType type, bool isBad, int score) {
  return [=](SceneObject& root) {
    root.name = "ConvertibleMineral";
    auto& mineral = root.Add<world::CollectableConvertableMineral>();
    mineral.type = type;
    mineral.isMarkedBad = isBad;
    mineral.goodScore = score;
    // A score of 10 becomes 10 for a good one and -10 for a bad one, so callers pass a positive
    // score either way.
    mineral.badScore = -score;
    // Without a mesh the model is just a holder for the motion and the halo. The gems below become
    // its children and so move with it.
    mineral.visuals = AddBody(root, 0.8f, nullptr, nullptr, Color::White());
    // All three gems are created at the same spot, and the list pairs each kind with its object.
    for (const auto kind : {CollectableType::Mineral1, CollectableType::Mineral2, CollectableType::Mineral3}) {
      mineral.typeVisualsList.push_back(
          {kind, AddMeshChild(*mineral.visuals, "Gem", MineralMesh(kind), {}, materials::Glowing()).Object()});
    }
    mineral.collectEffect = SparkleBurst(Color::White());
    mineral.badCollectionEffects = {SmokePuff("game/wrong")};
  };
}

Template Star(int score, CollectableType type, float reach) {
  return [=](SceneObject& root) {
    root.name = "Star";
    // Type, score and reach do not change the look, so one fixed name serves all stars.
    const MeshPtr mesh = SharedMesh("props/star", [] {
      return shapes::Star(0.58f, 0.4f).PaintByHeight(Color::Hex(0xFFA010), Color::Hex(0xFFE040)).Build();
    });
    AddBody(root, reach, mesh, materials::Glowing(), kGold, {.spin = 120});
    auto& star = root.Add<world::CollectableSpaceGlow>();
    star.type = type;
    star.score = score;
    star.collectEffect = SparkleBurst(kGold, "");
  };
}

Template OxygenTank(float reach) {
  return [=](SceneObject& root) {
    root.name = "OxygenTank";
    auto& tank = root.Add<world::CollectableOxygenTank>();
    tank.score = 0;
    tank.visuals = AddBody(root, reach, SharedMesh("props/tank", TankMesh), materials::Glossy(), kAir, {.spin = 60});
    tank.collectEffect = SparkleBurst(kAir, "game/refill");
    tank.followEffectPrefab = BuildBubbles;
    tank.followEffectSpeed = 8;
  };
}

Template Bomb(float damage, int scoreReduction, float reach) {
  return [=](SceneObject& root) {
    root.name = "Bomb";
    // With a spin of 0 the bomb does not turn its faces, which are on the front and back only,
    // away from the player.
    SceneObject& visuals = AddBody(root, reach, SharedMesh("props/bomb", BombMesh), materials::Glossy(),
                                   Color::Hex(0x901818), {.spin = 0, .sway = 12, .bob = 0.04f, .period = 0.9f});
    // Sits just past the end of the fuse tube at {0.12, 0.72}. As a child of the model it follows
    // the sway, and local-space particles keep the sparks with it.
    auto& fuse = visuals.AddChild("Fuse", {0.13f, 0.74f, 0}).Add<ParticleSystem>();
    fuse.SetMaterial(materials::Twinkle());
    fuse.rateOverTime = 16;
    fuse.radius = 0.02f;
    fuse.coneAngle = 70;
    fuse.startSpeed = 0.8f;
    fuse.startLifetime = 0.35f;
    fuse.startSize = {0.25f, 0.5f};
    fuse.startColor = {Color::Hex(0xFF9020), kGold};
    fuse.worldSpace = false;

    auto& bomb = root.Add<world::DamageDealingObstacle>();
    bomb.damage = damage;
    bomb.scoreReduction = scoreReduction;
    bomb.health = {.maxValue = 1, .currentValue = 1};
    bomb.hitEffect = Explosion();
  };
}

}  // namespace orvessa::content
