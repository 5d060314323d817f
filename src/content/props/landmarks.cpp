/*
 * Builds the large set pieces of a level as templates: a finish gate, a lava pool, an updraft and
 * an island to land on. Each template holds its sizes by value and, when run on an object, adds a
 * mesh, trigger volumes and the world component that gives them meaning. Effects and sounds are
 * passed to those components or started from a trigger. LandingIsland adds the ground and then
 * runs LandingTarget on the same object. There an animator moves children by name, while
 * LegibleSign fits the sign to the camera each frame.
 */
#include "content/props/landmarks.h"

#include <fmt/format.h>

#include "content/audio/sound_effects.h"
#include "content/props/effects.h"
#include "content/props/idle_motion.h"
#include "content/props/island_signs.h"
#include "content/props/scenery.h"
#include "level/physics/trigger_controller.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_collision.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"
#include "player/core/player_controller.h"
#include "world/builders/hover_course/finish_line.h"
#include "world/objects/effects.h"
#include "world/objects/hazards/negative_effect_volumes.h"
#include "world/objects/landing/upwards_airflow_object.h"
#include "world/scene/audio_source_volume_by_y_distance.h"

namespace orvessa::content {

namespace {

constexpr Color kInk = Color::Hex(0x2A3060), kGold = Color::Hex(0xFFC820), kLava = Color::Hex(0xFF6A20);
constexpr float kGateHeight = 5.5f;

/// Two rows of squares in the x-y plane, centred.
MeshBuilder Chequers(float width, float depth) {
  // The squares are resized to fill the width exactly: 7 m gives 12 columns of 0.583 m. At least
  // two columns are kept for a very narrow gate.
  const int columns = std::max(2, RoundToInt(width / 0.6f));
  const float side = width / columns;
  MeshBuilder board;
  for (int i = 0; i < columns * 2; ++i) {
    const int column = i / 2, row = i % 2;
    board.Add(shapes::Box({side, side, depth})
                  .Move({(column + 0.5f) * side - width / 2, (row - 0.5f) * side, 0})
                  .Paint((column + row) % 2 ? kInk : Color::White()));
  }
  return board;
}

MeshPtr GateMesh(float width) {
  MeshBuilder post = shapes::Frustum(0.7f, 0.5f, 0.4f, 8).Ground().Flat().Paint(kInk);
  for (int i = 0; i < 7; ++i)
    post.Add(shapes::Cylinder(0.3f, 0.75f, 10)
                 .Move({0, 0.75f * (i + 1), 0})
                 .Paint(i % 2 ? Color::White() : Color::Hex(0xFF5A5F)));
  post.Add(shapes::Sphere(0.45f, 10).Move({0, kGateHeight + 0.4f, 0}).Paint(kGold).Glow(0.5f));
  MeshBuilder gate = post.Move({width / 2, 0, 0}).MirrorX();
  gate.Add(Chequers(width, 0.15f).Move({0, kGateHeight - 0.6f, 0}));
  // The same board again, laid flat just above the ground as the line to cross.
  gate.Add(Chequers(width, 0.06f).Rotate({90, 0, 0}).Move({0, 0.02f, 0}));
  return gate.Add(shapes::Star(0.95f, 0.5f).Move({0, kGateHeight + 0.7f, 0}).Paint(kGold).Glow(0.5f)).Build();
}

MeshPtr LavaMesh(Vector2 size) {
  // Holds the grid to roughly 2000 cells however large the pool: 100 by 100 m gives cells of 2.24
  // m. Below 4500 square metres the least size of 1.5 m applies.
  const float cell = std::max(1.5f, std::sqrt(size.x * size.y / 2000));
  // The noise is scaled by the cell, so its swells stay wider than the grid and do not break up
  // when the cells grow.
  const auto swell = [cell](float x, float z) { return 0.25f * Noise3D(Vector3{x, 0, z} / cell * 0.6f) - 0.1f; };
  const auto heat = [cell](const Vertex& vertex) {
    // The noise changes sign along winding lines, and its absolute value is near 0 there, which
    // draws the first, brightest colours as thin veins. Dropping y keeps the swell out of the
    // pattern.
    const float vein = std::abs(Noise3D(vertex.position.WithY(0) / cell * 0.22f, 3, 2));
    return Ramp<Color>{Color::Hex(0xFFD040), Color::Hex(0xFF8A20), Color::Hex(0xF2501E), Color::Hex(0xD03424)}.At(vein *
                                                                                                                  2.6f);
  };
  return shapes::Terrain(size, cell, swell).Paint(heat).Speckle(0.04f).Build();
}

/// A ribbon that winds up round the y axis and fades at both ends.
MeshPtr SwirlMesh(float radius, float height) {
  constexpr int kSteps = 40;
  const auto at = [&](int step, float lift) {
    const float share = static_cast<float>(step) / kSteps;
    // Turns by 26 degrees for each metre of height, so the ribbon has the same steepness in a low
    // column as in a tall one. It widens from 0.7 of the radius to all of it, like the cone of
    // mist below.
    return Quaternion::Euler(0, share * height * 26, 0) *
           Vector3{0, share * height + lift, radius * (0.7f + 0.3f * share)};
  };
  MeshBuilder ribbon;
  for (int i = 0; i < kSteps; ++i) ribbon.AddQuad(at(i, 0), at(i, 0.55f), at(i + 1, 0.55f), at(i + 1, 0));
  ribbon.Paint([&](const Vertex& vertex) {
    // The ribbon's upper edge ends 0.55 above `height`; without the clamp the sine would go
    // negative there, and the alpha with it.
    return Color::Hex(0xF0FFFF, 0.6f * std::sin(kPi * Clamp01(vertex.position.y / height)));
  });
  ribbon.RepeatAround(3);
  const Color mist = Color::Hex(0x9CF0FF);
  ribbon.Add(
      shapes::Lathe({{radius * 0.7f, 0}, {radius, height}}).PaintByHeight(mist.WithAlpha(0.25f), mist.WithAlpha(0)));
  return ribbon.Add(shapes::Disc(radius * 0.8f, radius * 0.62f).Move({0, 0.1f, 0}).Paint(mist)).Build();
}

/// An upright, convex trigger volume on the object's origin.
void AddColumnTrigger(SceneObject& root, float radius, float height) {
  root.Add<MeshCollider>({.mesh = ToCollisionMesh(*shapes::Cylinder(radius, height, 12).Ground().Build()),
                          .convex = true,
                          .isTrigger = true});
}

/// Lies flat to the screen, so that a shape keeps its form. It grows with its distance from the camera, to be read
/// across the sea, and shrinks out of the way of a close one.
class LegibleSign : public Component {
 public:
  /// Metres of the sign's parent above what the sign must never sink into.
  float heightAboveGround = 5.2f;

 private:
  /// The highest share of the view's height that the sign's top may reach.
  static constexpr float kTopOfView = 0.96f;
  /// Metres kept between the sign's lower edge and the ground.
  static constexpr float kLeastClearance = 1.2f;

  void OnFrame() override {
    constexpr float kSize = 4, kLargest = 12;
    const auto camera = Camera::Main();
    if (!camera) return;
    // Measured to the parent, because the sign's own position is changed below and would feed back
    // into its size.
    const float distance = Distance(camera->Object().Position(), Object().Parent()->Position());
    // Aims for 4 m, but no less than a tenth of the distance (up to 12 m) and no more than three
    // tenths of it. At 10 m the size is 3, at 20 m it is 4, at 80 m it is 8, and from 120 m on it
    // stays at 12.
    const float size = Clamp(kSize, std::min(distance * 0.1f, kLargest), distance * 0.3f);
    Object().SetRotation(camera->Object().Rotation());
    // Lifts the sign by 0.4 m for each metre of growth, so that at 12 m its lower edge is just 0.8
    // m lower than at 4 m. This also clears last frame's drop before the view is measured.
    Object().SetLocalScale(size).SetLocalPosition({0, std::max(size - kSize, 0.0f) * 0.4f, 0});
    // Close by, as when the hero stands on the island, the sign comes down to stay whole in view.
    const Vector3 centre = camera->WorldToViewportPoint(Object().Position());
    const Vector3 top = camera->WorldToViewportPoint(Object().Position() + camera->Object().Up() * (size / 2));
    // Viewport heights mean nothing for points behind the camera, and the last test keeps the
    // divisor of `drop` above 0.
    if (!(centre.z > 0 && top.z > 0 && top.y > kTopOfView && top.y > centre.y)) return;
    // The local height at which the lower edge is still 1.2 m above the ground: for a size of 3,
    // 1.2 + 1.5 - 5.2 = -2.5.
    const float lowest = kLeastClearance + size / 2 - heightAboveGround;
    // Turns the overshoot from viewport units into metres, using the sign's upper half as the
    // scale. With a size of 3, centre at 0.9 and top at 1.1, it is 0.14 * 1.5 / 0.2 = 1.05 m.
    const float drop = (top.y - kTopOfView) * (size / 2) / (top.y - centre.y);
    const float height = Object().LocalPosition().y;
    // The inner minimum stops the clearance from pushing the sign up when it is already below
    // `lowest`.
    Object().SetLocalPosition({0, std::max(height - drop, std::min(lowest, height)), 0});
  }
};

/// An open treasure chest whose lid is the joint "Lid".
void AddChest(SceneObject& parent) {
  constexpr Color kWood = Color::Hex(0x6B6DFF);
  AddMeshChild(
      parent, "Chest", SharedMesh("props/chest", [&] {
        MeshBuilder chest = shapes::RoundedBox({1.4f, 0.7f, 1}, 0.08f, 1).Ground().Paint(kWood);
        chest.Add(shapes::Box({0.16f, 0.72f, 1.04f}).Move({0.45f, 0.35f, 0}).MirrorX().Paint(kGold));
        return chest
            .Add(shapes::Icosphere(0.2f, 0).Move({-0.36f, 0.72f, 0}).Repeat(4, {0.24f, 0, 0}).Paint(kGold).Glow(0.7f))
            .Build();
      }));
  const MeshPtr lid = SharedMesh("props/chest_lid", [&] {
    MeshBuilder top = shapes::RoundedBox({1.44f, 0.34f, 1.04f}, 0.12f, 1).Paint(kWood);
    // Shifted so that the origin lies on the back edge, which makes the joint a hinge on the
    // chest's rim. The 75 degrees given to it below are what the closed pose in LandingTarget
    // takes back, so the two must change together.
    return top.Add(shapes::Box({0.16f, 0.37f, 1.08f}).Move({0.45f, 0, 0}).MirrorX().Paint(kGold))
        .Move({0, 0.15f, -0.5f})
        .Build();
  });
  AddMeshChild(parent, "Lid", lid, {0, 0.7f, 0.5f}).Object().SetLocalEulerAngles({75, 0, 0});
}

}  // namespace

Template FinishGate(float width, int score) {
  return [=](SceneObject& root) {
    root.name = "FinishGate";
    AddMesh(root, SharedMesh(fmt::format("props/finish/{}", width), [width] { return GateMesh(width); }));
    root.Add<BoxCollider>({.size = {width, kGateHeight, 1}, .center = {0, kGateHeight / 2, 0.5f}, .isTrigger = true});
    if (score > 0) {
      root.Add<world::FinishLineComponent>().score = score;
    } else {
      root.Add<world::FinishLineObject>();
    }
    root.Add<level::TriggerController>().Init([gate = Ref(root), width, thrown = false](Collider& other) mutable {
      // The hero is tested first, so that another collider does not use up the single throw. After
      // that `thrown` stays set for the life of the gate.
      if (!other.Object().Find<player::IPlayerController>() || std::exchange(thrown, true)) return;
      world::SpawnEffect(Confetti("game/collect_big"), gate->TransformPoint({-width / 3, 2, 2}));
      // Silent, so that the sound of the pair is heard once.
      world::SpawnEffect(Confetti(""), gate->TransformPoint({width / 3, 2, 2}));
    });
  };
}

Template Lava(Vector2 size) {
  return [=](SceneObject& root) {
    root.name = "Lava";
    MeshRenderer& surface = AddMeshChild(root, "Surface", LavaMesh(size), {}, materials::Unlit());
    surface.castsShadows = false;
    surface.Object().Add<IdleMotion>({.spin = 0, .bob = 0.08f, .period = 4});
    root.AddChild("Bed").Add<BoxCollider>({.size = {size.x, 2, size.y}, .center = {0, -3, 0}});
    // Reaches from the surface down to 4 m, while the solid bed begins at 2 m. A hero can
    // therefore sink 2 m and still be inside the trigger when the bed stops the fall.
    root.Add<BoxCollider>({.size = {size.x, 4, size.y}, .center = {0, -2, 0}, .isTrigger = true});
    auto& lava = root.Add<world::LavaVolumeEffect>();
    // Both calls replace the default sound: here the drops sizzle, and below the smoke splashes.
    lava.hitEffect = Splash(kLava, "game/sizzle");
    lava.drownEffect = SmokePuff("game/splash");

    auto& embers = root.AddChild("Embers").Add<ParticleSystem>();
    embers.SetMaterial(materials::Spark());
    embers.prewarm = true;
    embers.shape = EmitterShape::Box;
    embers.boxSize = {size.x, 0, size.y};
    // One ember a second for every 150 square metres, between 3 and 60: a pool of 60 by 60 m gets
    // 24.
    embers.rateOverTime = Clamp(size.x * size.y / 150, 3, 60);
    embers.startLifetime = {2, 4};
    embers.startSpeed = {0.8f, 2.2f};
    embers.startSize = {0.3f, 0.7f};
    embers.startColor = {kLava, kGold};
  };
}

Template Updraft(float radius, float height) {
  return [=](SceneObject& root) {
    root.name = "Updraft";
    AddColumnTrigger(root, radius, height);
    root.Add<world::UpwardsAirflowObject>();
    const MeshPtr swirl =
        SharedMesh(fmt::format("props/updraft/{}/{}", radius, height), [=] { return SwirlMesh(radius, height); });
    // The ribbons wind the positive way as they rise, so a negative spin makes them seem to climb,
    // at 160 / 26 or about 6 m a second. A positive one would make them seem to sink.
    AddMeshChild(root, "Swirl", swirl, {}, materials::Translucent()).Object().Add<IdleMotion>({.spin = -160, .bob = 0});

    auto& streaks = root.AddChild("Streaks").Add<ParticleSystem>();
    streaks.prewarm = true;
    streaks.radius = radius * 0.7f;
    streaks.coneAngle = 2;
    streaks.startSpeed = {8, 11};
    // At 8 to 11 m a second this lets a streak cover 0.8 to 1.1 of the column, whatever its
    // height.
    streaks.startLifetime = height / 10;
    streaks.startSize = 0.2f;
    streaks.stretch = 0.15f;

    SceneObject& wind = root.AddChild("Wind", {0, height / 2, 0});
    wind.Add<AudioSource>({.clip = Sfx("game/wind_loop"), .loop = true});
    auto& ambience = wind.Add<world::AudioSourceVolumeByYDistance>();
    ambience.maxVolume = 0.6f;
    // The source hangs at mid-height, so this distance reaches the foot and the top of the column,
    // and the next one goes half a height beyond each.
    ambience.minYDistance = height / 2;
    ambience.maxYDistance = height;
    ambience.radius = radius + 10;
  };
}

Template LandingIsland(const Palette& palette, float radius, int score, float catchHeight) {
  return [=](SceneObject& root) {
    root.name = "LandingIsland";
    AddSolidIsland(root, palette, {}, radius, 1);
    LandingTarget(radius, score, catchHeight)(root);
  };
}

Template LandingTarget(float radius, int score, float catchHeight) {
  return [=](SceneObject& root) {
    AddColumnTrigger(root, radius, catchHeight);
    const MeshPtr rings = SharedMesh("props/landing_rings", [] {
      return shapes::Disc(1, 0.88f).Add(shapes::Disc(0.62f, 0.52f)).Paint(Color::Hex(0xFFF8E0)).Glow(0.3f).Build();
    });
    MeshRenderer& mark = AddMeshChild(root, "Rings", rings, {0, 0.05f, 0});
    mark.castsShadows = false;
    // The mesh has a radius of 1 and is sized here, which is why its key needs no radius.
    mark.Object().SetLocalScale(radius * 0.6f);
    AddChest(root);
    // Lower than it looks: wings do not open before anything chest high, and a hero who lands facing it must fly on.
    root.AddChild("ChestBody").Add<BoxCollider>({.size = {1.4f, 0.5f, 1}, .center = {0, 0.25f, 0}});

    constexpr float kSignHeight = 5.2f;
    // Two levels, because the animator moves and scales "Sign" while LegibleSign overwrites the
    // position, scale and rotation of "Face" each frame. On one object they would undo each other.
    SceneObject& sign = root.AddChild("Sign", {0, kSignHeight, 0}).AddChild("Face");
    sign.Add<LegibleSign>().heightAboveGround = kSignHeight;
    const auto floating = AnimationClip::Loop(3).Bob("Sign", {0, 0.25f, 0});
    // Clips find their joints by name, so "Lid" and "Sign" must match the children made above. The
    // -75 degrees cancel the angle at which AddChest leaves the lid open.
    const auto closed = AnimationClip::Still(FigurePose().Rotate("Lid", {-75, 0, 0}).Scale("Sign", {}));

    auto& island = root.Add<world::GlidingGameCollectableTarget>();
    island.score = score;
    island.allowRotation = false;  // Being spun round after overshooting the middle loses a child its bearings.
    island.visualsContainer = sign;
    island.availableShapes = IslandShapes();
    island.availableColors = IslandColors();
    // On the side from which the signs are read, 1.3 m clear of the chest's front.
    island.landingPoint = root.AddChild("LandingPoint", {0, 0.05f, -1.8f});
    island.boxAnimator =
        root.Add<Animator>().SetController(AnimatorController::Switch("Closed", floating, closed, 0.6f));
    island.collectEffect = Confetti("");
    island.successClip = Sfx("game/land");  // The lid. The level's event feedback adds the jingle.
    island.failClip = Sfx("game/wrong");
  };
}

}  // namespace orvessa::content
