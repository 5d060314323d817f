#include "content/games/drawing/drawing_world.h"

#include "content/audio/sound_effects.h"
#include "content/props/effects.h"
#include "content/props/scenery.h"
#include "platform/animation/feedbacks.h"
#include "platform/audio/audio_source.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content::drawing {
namespace {

constexpr Color kSteel = Color::Hex(0x5A6385), kWhite = Color::Hex(0xF2F5FF), kAccent = Color::Hex(0x4B4DED);
constexpr Color kEmber = Color::Hex(0xFF8A3D), kBolt = Color::Hex(0x7DF0DC);
/// The cannon stands a little to the player's left, its barrel to the sky ahead.
constexpr Vector3 kCannonPlace{-1.6f, 0, 0.8f};

MeshPtr CannonBaseMesh() {
  return SharedMesh("drawing/cannon_base", [] {
    MeshBuilder base = shapes::Frustum(0.9f, 0.7f, 0.5f, 10).Flat().Paint(kSteel).Move({0, 0.25f, 0});
    base.Add(shapes::Cylinder(0.55f, 0.5f, 10).Paint(kWhite).Move({0, 0.75f, 0}));
    base.Add(shapes::Torus(0.58f, 0.06f, 16, 4).Paint(kAccent).Glow(0.4f).Move({0, 0.55f, 0}));
    return base.Build();
  });
}

/// Along -x, which the head's turn of 90 degrees about the vertical points along its look.
MeshPtr CannonHeadMesh() {
  return SharedMesh("drawing/cannon_head", [] {
    MeshBuilder head = shapes::Sphere(0.5f, 12).Flat().PaintByHeight(kSteel, kWhite);
    head.Add(shapes::Cylinder(0.2f, 1.5f, 10).Paint(kWhite).Rotate({0, 0, 90}).Move({-0.8f, 0, 0}));
    head.Add(shapes::Torus(0.22f, 0.07f, 12, 4).Paint(kAccent).Glow(0.5f).Rotate({0, 0, 90}).Move({-1.5f, 0, 0}));
    return head.Build();
  });
}

MeshPtr DomeMesh() {
  return SharedMesh("drawing/dome", [] {
    MeshBuilder dome = shapes::Dome(2.4f, 14).Flat().PaintByHeight(Color::Hex(0xC8D0F0), kWhite);
    dome.Add(shapes::Box({1.1f, 1.4f, 0.6f}).Paint(kSteel).Move({0, 0.7f, -2.25f}));
    dome.Add(shapes::Disc(0.3f, 0, 10).Paint(kAccent).Glow(0.6f).Rotate({90, 0, 0}).Move({0, 1.6f, -2.3f}));
    return dome.Build();
  });
}

MeshPtr MeteorMesh() {
  return SharedMesh("drawing/meteor", [] {
    MeshBuilder rock = shapes::Rock(1.1f, 7, 0.3f).PaintByHeight(Color::Hex(0x6B3A2E), Color::Hex(0xB0573A));
    rock.Add(shapes::Cone(0.9f, 3.2f, 8).Paint(kEmber).Glow(0.9f).Rotate({-90, 0, 0}).Move({0, 0, -2.2f}));
    return rock.Build();
  });
}

void Burst(FeedbackPlayer& player, Template effect) { player.Add(SpawnFeedback(std::move(effect), 2)); }

Template Sound(std::string key) {
  return [key](SceneObject& root) { root.Add<AudioSource>({.clip = Sfx(key), .volume = 0.8f, .playOnEnable = true}); };
}

}  // namespace

Template Meteor() {
  return [](SceneObject& root) {
    AddMeshChild(root, "Rock", MeteorMesh(), {}, materials::Glowing());
    auto& hit = root.AddChild("OnHit").Add<FeedbackPlayer>();
    Burst(hit, Explosion());
    hit.Add(ActivateFeedback(root.FindChild("Rock"), false));
    root.Add<games::MeteorBehaviour>().onHitFeedback = hit;
  };
}

Template Projectile() {
  return [](SceneObject& root) {
    AddMeshChild(
        root, "Bolt",
        SharedMesh("drawing/bolt",
                   [] { return shapes::Capsule(0.25f, 1.4f, 8).Paint(kBolt).Glow(1).Rotate({90, 0, 0}).Build(); }),
        {}, materials::Glowing());
  };
}

DrawingWorld AddDrawingWorld(SceneObject& world, const Palette& palette) {
  DrawingWorld result;
  AddGround(world, palette, {160, 160});
  AddMountainRing(world, palette, {}, 90);
  ScatterProps(world, palette,
               {.props = {Prop::Rock, Prop::Crystals, Prop::Rock, Prop::Grass},
                .count = 60,
                .center = {0, 0, 20},
                .size = {70, 0, 60},
                .keepClear = [](Vector3 place) { return Distance(place, Vector3{}) < 7; },
                .seed = 5});
  AddMeshChild(world, "Dome", DomeMesh(), {-5.5f, 0, 7}).Object().SetLocalEulerAngles({0, 150, 0});

  SceneObject& cannon = world.AddChild("Cannon", kCannonPlace);
  AddMesh(cannon, CannonBaseMesh());
  SceneObject& head = cannon.AddChild("Head", {0, 1.3f, 0});
  AddMesh(head, CannonHeadMesh());
  SceneObject& muzzle = head.AddChild("Muzzle", {-1.6f, 0, 0});
  auto& controller = cannon.Add<games::GraphMotorCannonController>();
  controller.cannonHead = head;
  controller.projectileSpawnPoint = muzzle;
  controller.projectileContainer = world;
  controller.projectilePrefab = Projectile();
  controller.projectileSpeed = 45;
  auto& shot = cannon.AddChild("Shot").Add<FeedbackPlayer>();
  shot.Add(PunchScaleFeedback(head, {0.2f, 0.2f, 0.2f}, 0.3f));
  shot.Add(SpawnFeedback(Sound("game/whoosh"), 2));
  controller.shotFeedback = shot;
  result.cannon = controller;

  result.meteorSpawn = world.AddChild("Meteor spawn", {-7, 15, 42});
  result.meteorTarget = world.AddChild("Meteor target", kCannonPlace + Vector3{0, 1, 0});
  result.cameraTarget = world.AddChild("Sky", {-7, 15, 42});
  return result;
}

games::MeteorFeedbackController& AddMeteorFeedback(SceneObject& parent, const DrawingWorld& world) {
  auto& feedback = parent.AddChild("Meteor").Add<games::MeteorFeedbackController>();
  feedback.cannon = world.cannon;
  feedback.meteorPrefab = Meteor();
  feedback.meteorSpawnPoint = world.meteorSpawn;
  feedback.meteorTarget = world.meteorTarget;
  feedback.spawnOffsetScale = 0.04f;
  return feedback;
}

games::MultiMeteorFeedbackSystem& AddMeteorRing(SceneObject& parent, const DrawingWorld& world) {
  auto& ring = parent.AddChild("Meteor ring").Add<games::MultiMeteorFeedbackSystem>();
  ring.cannon = world.cannon;
  ring.meteorPrefab = Meteor();
  ring.meteorSpawnPoint = world.meteorSpawn;
  // Near enough to the sky point that the ring hangs in the open sky, beside the board rather than behind it.
  ring.meteorsDistance = 8;
  ring.additionalFeedbacks = {AddEffectsFeedback(parent, world)};
  return ring;
}

games::GraphMotorMMFeedbackController& AddEffectsFeedback(SceneObject& parent, const DrawingWorld& world) {
  SceneObject& object = parent.AddChild("Effects");
  auto& effects = object.Add<games::GraphMotorMMFeedbackController>();
  const auto add = [&](const char* name, Template burst) {
    auto& player = object.AddChild(name, kCannonPlace + Vector3{0, 3, 0}).Add<FeedbackPlayer>();
    Burst(player, std::move(burst));
    return Ref<FeedbackPlayer>(player);
  };
  effects.successFeedback = add("Success", SparkleBurst(kBolt));
  effects.onLevelSuccessFeedback = add("Level success", Confetti());
  effects.failureFeedback = add("Failure", SmokePuff("game/wrong"));
  return effects;
}

}  // namespace orvessa::content::drawing
