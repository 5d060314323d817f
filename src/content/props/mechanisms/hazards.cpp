/*
 * Builds each hazard as a closure that copies its parameters and, when run on an object, fills it
 * with meshes, colliders and gameplay components. Idle motion goes on mesh children that hold no
 * collider, so swaying or spinning a look does not shift what the player can touch. Shared meshes
 * are looked up by key, so a key has to name whatever value shapes its mesh. `Robot`, `Pendulum`
 * and `Asteroid` take their damage from `Arm`, while the other hazards act through volume or drain
 * components.
 */
#include "content/props/mechanisms/hazards.h"

#include <fmt/format.h>

#include "content/props/effects.h"
#include "content/props/idle_motion.h"
#include "content/props/mechanisms/machine_look.h"
#include "platform/animation/animator/animator.h"
#include "platform/animation/feedbacks.h"
#include "platform/physics/colliders.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/noise.h"
#include "platform/render/meshes/shapes.h"
#include "world/objects/hazards/negative_effect_volumes.h"
#include "world/objects/hazards/stamina_drain.h"
#include "world/objects/obstacles/blocker_component.h"
#include "world/objects/obstacles/jumpable.h"
#include "world/scene/move_with_pattern.h"
#include "world/scene/turning.h"

namespace orvessa::content {

using namespace machine;

namespace {

constexpr Color kWater = Color::Hex(0x38C0F0), kEmber = Color::Hex(0xFF7A28), kVoid = Color::Hex(0xB060FF);

void Arm(world::DamageDealerBase& dealer, world::DamageDealerType type) {
  dealer.type = type;
  dealer.damage = 1.0f / 3;
  dealer.scoreReduction = 10;
}

MeshPtr RobotMesh() {
  MeshBuilder robot = shapes::Sphere(0.55f, 14).Scale({1, 0.85f, 1}).PaintByHeight(kSteel, kShell);
  robot.Add(shapes::RoundedBox({0.74f, 0.32f, 0.4f}, 0.14f, 2).Move({0, 0.08f, -0.36f}).Paint(kCasing));
  MeshBuilder side =
      shapes::Box({0.2f, 0.09f, 0.05f}).Rotate({0, 0, 20}).Move({0.16f, 0.08f, -0.56f}).Paint(kDanger).Glow();
  side.Add(shapes::Cone(0.16f, 0.4f, 8).Rotate({0, 0, -90}).Move({0.68f, -0.05f, 0}).Paint(kDanger));
  robot.Add(side.MirrorX());
  robot.Add(shapes::Dome(0.26f, 10).Move({0, 0.41f, 0}).Paint(kCaution).Glow(0.3f));
  return robot.Add(shapes::Cone(0.2f, 0.3f, 8).Rotate({180, 0, 0}).Move({0, -0.58f, 0}).Paint(kEnergy).Glow()).Build();
}

MeshPtr VortexMesh() {
  std::vector<Vector3> spiral;
  // The bound of 1.01 lets the eleventh point through even if ten float additions of 0.1 do not
  // give exactly 1. The points run from radius 0.45 at 0 degrees to 1.2 at 170.
  for (float share = 0; share < 1.01f; share += 0.1f)
    spiral.push_back(Quaternion::Euler(0, share * 170, 0) * Vector3{0, 0, 0.45f + 0.75f * share});
  MeshBuilder arms = shapes::Tube(spiral, 0.11f, 0.01f, 5).RepeatAround(5).Paint(kVoid).Glow(0.8f);
  return arms.Add(shapes::Sphere(0.55f).Paint(Color::Hex(0x140C30))).Build();
}

}  // namespace

Template Water(Vector2 size) {
  return [=](SceneObject& root) {
    root.name = "Water";
    // Cells stay 1.5 m wide up to 4500 square metres, then grow to keep about 2000 of them: 100 by
    // 80 m gives sqrt(4) = 2 m.
    const float cell = std::max(1.5f, std::sqrt(size.x * size.y / 2000));
    // Dividing by `cell` ties the waves to the grid: neighbouring vertices lie 0.6 apart in the
    // noise whatever the size.
    const auto swell = [cell](float x, float z) { return 0.2f * Noise3D(Vector3{x, 0, z} / cell * 0.6f) - 0.1f; };
    const MeshPtr waves = shapes::Terrain(size, cell, swell).Paint(kWater).Speckle(0.06f).Glow(0.1f).Build();
    MeshRenderer& surface = AddMeshChild(root, "Surface", waves, {}, materials::Glossy());
    surface.castsShadows = false;
    surface.Object().Add<IdleMotion>({.spin = 0, .bob = 0.06f, .period = 4});
    // The bed spans heights -4 to -2 and the trigger on the root -4 to 0, so the trigger holds the
    // player all the way down. `targetDepth` lies 0.15 above the bed's top; move them together.
    root.AddChild("Bed").Add<BoxCollider>({.size = {size.x, 2, size.y}, .center = {0, -3, 0}});
    root.Add<BoxCollider>({.size = {size.x, 4, size.y}, .center = {0, -2, 0}, .isTrigger = true});
    auto& water = root.Add<world::WaterVolumeEffect>();
    water.isEnabled = true;
    water.targetDepth = -1.85f;
    water.hitWaterEffect = Splash(kWater);
  };
}

// The trap on the root ties the parts together: the drain on the `Heat` child, the flames and the
// animator. Its drain volume spans heights 0 to 2.
Template HeatVent(float onSeconds, float offSeconds) {
  return [=](SceneObject& root) {
    root.name = "HeatVent";
    AddMesh(root, SharedMesh("props/vent_grate", [] {
              MeshBuilder spokes = shapes::Box({0.1f, 0.1f, 1.45f}).Move({0, 0.08f, 0.72f}).RepeatAround(10);
              return spokes.Add(shapes::Torus(1.5f, 0.16f)).Add(shapes::Torus(0.75f, 0.11f)).Paint(kCasing).Build();
            }));
    AddMeshChild(root, "Coals", SharedMesh("props/vent_coals", [] { return shapes::Disc(1.5f).Build(); }),
                 {0, 0.04f, 0}, materials::Unlit());
    // Ignores the clip's own time. Each evaluation reads the animator's `Heat` parameter and
    // blends the tint: 0 is steel, 1 is ember, 0.5 is halfway.
    const auto glow = [](FigurePose& pose, const ClipTime& time) {
      const auto paint = [](SceneObject& coals, float heat) {
        coals.Get<Renderer>().tint = Lerp(kSteel, kEmber, heat);
      };
      pose.Set("Coals", paint, time.parameters.Get("Heat"));
    };

    auto& flames = root.AddChild("Flames").Add<ParticleSystem>();
    flames.radius = 1.2f;
    flames.coneAngle = 4;
    flames.startSpeed = {2, 3.5f};
    flames.startLifetime = {0.5f, 0.9f};
    flames.startSize = {0.5f, 1};
    flames.startColor = {kEmber, kCaution};
    flames.sizeOverLifetime = {1, 0.2f};

    SceneObject& heat = root.AddChild("Heat", {0, 1, 0});
    heat.Add<BoxCollider>({.size = {2.4f, 2, 2.4f}, .isTrigger = true});
    auto& trap = root.Add<world::StaminaDrainTrap>();
    trap.drainObject = heat.Add<world::StaminaDrainObject>();
    trap.drainObject->drainPerSecond = 60;
    trap.onTime = onSeconds;
    trap.offTime = offSeconds;
    trap.emissionRateOverTime = 50;
    trap.visualEffect = {flames};
    trap.heatAnimator =
        root.Add<Animator>().SetController(AnimatorController::Playing(AnimationClip::Loop(1).Compute(glow)));
  };
}

// Two triggers tell a touch from a landing. The sphere on the root spans heights 0.2 to 1.2 and
// the box on `Top` 1.0 to 1.6. The box is also wider, 1.2 against 1.0, so whoever falls from above
// meets it first.
Template Robot(float patrol) {
  return [=](SceneObject& root) {
    root.name = "Robot";
    // Takes the punch of the hit feedback, while `Visuals` inside it takes the idle motion, so the
    // two do not write to the same transform.
    SceneObject& body = root.AddChild("Body", {0, 0.8f, 0});
    AddMeshChild(body, "Visuals", SharedMesh("props/robot", RobotMesh), {}, materials::Glossy())
        .Object()
        .Add<IdleMotion>({.spin = 0, .sway = 8, .bob = 0.06f, .period = 1.2f});
    root.Add<SphereCollider>({.radius = 0.5f, .center = {0, 0.7f, 0}, .isTrigger = true});
    SceneObject& top = root.AddChild("Top", {0, 1, 0});
    top.Add<BoxCollider>({.size = {1.2f, 0.6f, 1.2f}, .center = {0, 0.3f, 0}, .isTrigger = true});

    auto& robot = root.Add<world::JumpableDamageDealingObstacle>();
    Arm(robot, world::DamageDealerType::FlyingRobot);
    robot.health = {.maxValue = 1, .currentValue = 1};
    robot.onHitSelfDamage = 0;
    robot.jumpTarget = top.Add<world::JumpableObject>();
    robot.hitEffect = SparkleBurst(kDanger, "game/hit");
    robot.onHitFeedback = root.Add<FeedbackPlayer>().Add(PunchScaleFeedback(body));
    if (patrol <= 0) return;
    auto& path = root.Add<world::MoveWithPattern>();
    // With a patrol of 3 the ends are x = 3 and x = -3, 6 m apart, which takes 3 s at speed 2.
    for (const float x : {patrol, -patrol})
      path.steps.push_back({.position = {x, 0, 0}, .stepMultiplier = Vector3::One(), .speed = 2, .delay = 0.4f});
  };
}

// The pivot carries both the mesh and the `Ball` trigger, so one swing moves both. `kArm` places
// the ball in each of them: at rest its centre is 6 - 4.8 = 1.2 above the ground.
Template Pendulum() {
  return [](SceneObject& root) {
    constexpr float kHeight = 6, kArm = 4.8f;
    root.name = "Pendulum";
    AddMesh(root, SharedMesh("props/pendulum_frame", [=] {
              const std::vector<Vector3> leg{{5.2f, 0, 0}, {5, 3.6f, 0}, {3.4f, 5.7f, 0}, {0, kHeight + 0.2f, 0}};
              MeshBuilder frame = shapes::Tube(leg, 0.34f, 0.2f).PaintByHeight(kCasing, kSteel).MirrorX();
              return frame.Add(shapes::Sphere(0.45f, 10).Move({0, kHeight, 0}).Paint(kCaution)).Build();
            }));
    const MeshPtr weight = SharedMesh("props/pendulum", [=] {
      MeshBuilder ball = shapes::Cone(0.2f, 0.4f, 6).Rotate({90, 0, 0}).Move({0, 0, 0.85f}).RepeatAround(8);
      // The order matters: the first paint reaches the spikes alone, as the sphere is not yet
      // added, and the move then lowers both. The rod is added after it with an offset of its own,
      // to span 0 to -4.8.
      ball.Paint(kCaution).Add(shapes::Sphere(0.72f, 14).Paint(kDanger)).Move({0, -kArm, 0});
      return ball.Add(shapes::Cylinder(0.07f, kArm, 6).Move({0, -kArm / 2, 0}).Paint(kSteel)).Build();
    });
    SceneObject& pivot = AddMeshChild(root, "Pivot", weight, {0, kHeight, 0}, materials::Glossy()).Object();
    auto& swing = pivot.Add<world::SwingAxis>();
    swing.angle = 42;
    swing.speed = 2.5f;
    swing.isActive = true;

    SceneObject& ball = pivot.AddChild("Ball", {0, -kArm, 0});
    ball.Add<SphereCollider>({.radius = 0.8f, .isTrigger = true});
    auto& obstacle = ball.Add<world::DamageDealingObstacle>();
    Arm(obstacle, world::DamageDealerType::LargePropeller);
    obstacle.health = {.maxValue = 1, .currentValue = 1};
    obstacle.onHitSelfDamage = 0;
    obstacle.hitEffect = SparkleBurst(kCaution, "game/hit");
  };
}

Template Asteroid(float radius, int seed) {
  return [=](SceneObject& root) {
    root.name = "Asteroid";
    // The key holds the seed but not the radius, because the rock is built at one size and scaled
    // below. Anything else that comes to shape the mesh must join the key.
    const MeshPtr rock = SharedMesh(fmt::format("props/asteroid/{}", seed), [=] {
      MeshBuilder ore = shapes::Crystal(0.14f, 0.4f).Move({0, 0.8f, 0}).Rotate({55, 0, 0}).RepeatAround(3);
      return shapes::Rock(1, seed)
          .PaintByHeight(Color::Hex(0x5C4F80), Color::Hex(0xA898C0))
          .Speckle(0.1f)
          .Add(ore.Paint(kEmber).Glow(0.7f))
          .Build();
    });
    // Scale and tumble stay on this child. The root is not scaled, so its collider needs the
    // radius itself.
    SceneObject& visuals = AddMeshChild(root, "Visuals", rock).Object().SetLocalScale(radius);
    auto& tumble = visuals.Add<world::RandomRotationMovement>();
    tumble.xRange = tumble.yRange = tumble.zRange = {-50, 50};
    root.Add<SphereCollider>({.radius = radius, .isTrigger = true});
    root.Add<world::BlockerComponent>();
    auto& asteroid = root.Add<world::BlockerAsteroidComponent>();
    Arm(asteroid, world::DamageDealerType::Asteroid);
    asteroid.visuals = visuals;
    asteroid.hitEffect = Explosion();
    asteroid.effectSize = radius;
  };
}

Template BlackHole(float radius) {
  return [=](SceneObject& root) {
    root.name = "BlackHole";
    // The vortex mesh lies flat in x and z, and `Face` turns it upright. The spin goes on the
    // child, where it leaves this tilt alone.
    SceneObject& face = root.AddChild("Face").SetLocalEulerAngles({90, 0, 0}).SetLocalScale(radius);
    AddMeshChild(face, "Vortex", SharedMesh("props/vortex", VortexMesh))
        .Object()
        .Add<IdleMotion>({.spin = -140, .bob = 0});
    // Smaller than the look: at radius 2 the trigger reaches 1.4, while the arms reach 1.2 * 2 =
    // 2.4, so brushing their tips does not set it off.
    root.Add<SphereCollider>({.radius = radius * 0.7f, .isTrigger = true});
    root.Add<world::RestartLevelVolumeEffect>();
  };
}

}  // namespace orvessa::content
