/*
 * Builds the landing rocket straight into the object it is given. The flame and two rings of dust
 * are set up here but left to `LandingEffects` on the root, which gets a reference to each.
 */
#include "content/props/mechanisms/rocket.h"

#include "content/props/mechanisms/machine_look.h"
#include "platform/animation/animator/animator.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "world/scene/landing_effects.h"

namespace orvessa::content {

using namespace machine;

namespace {

MeshPtr RocketMesh() {
  MeshBuilder rocket = shapes::Lathe({{0, 1.4f}, {0.9f, 1.4f}, {1.35f, 2.8f}, {1.4f, 4.2f}, {1.1f, 6}}).Paint(kShell);
  rocket.Add(shapes::Lathe({{1.1f, 6}, {0.65f, 7.2f}, {0, 8}}).Paint(kDanger));
  rocket.Add(shapes::Frustum(0.8f, 0.55f, 0.5f).Move({0, 1.2f, 0}).Paint(kCasing));
  const std::vector<Vector2> fin{{1.2f, 3.6f}, {0.9f, 1.7f}, {1.9f, 1.1f}, {2.1f, 0}, {2.45f, 0}, {2.45f, 1.9f}};
  // The turn of 45 degrees puts the four fins between the axes, which keeps them clear of the
  // window on the negative z side.
  rocket.Add(shapes::Extrusion(fin, 0.22f).Rotate({0, 45, 0}).RepeatAround(4).Paint(kDanger));
  MeshBuilder window = shapes::Torus(0.55f, 0.12f).Paint(kCaution);
  window.Add(shapes::Dome(0.55f).Scale({1, 0.4f, 1}).Paint(kEnergy).Glow(0.4f));
  return rocket.Add(window.Rotate({-86, 0, 0}).Move({0, 4.6f, -1.3f})).Build();
}

/// Once its animator is enabled, it stops emitting.
ParticleSystem& AddDust(SceneObject& rocket, float speed, float size) {
  SceneObject& object = rocket.AddChild("Dust", {0, 0.3f, 0});
  // Both clouds start inactive, so no dust shows until something activates them.
  object.SetActive(false);
  auto& dust = object.Add<ParticleSystem>();
  dust.shape = EmitterShape::Ring;
  dust.radius = 1;
  dust.rateOverTime = 25;
  dust.startSpeed = {speed / 2, speed};
  dust.startSize = {size / 2, size};
  dust.startColor = Color::Hex(0xFFF0DC, 0.6f);
  dust.drag = 1;
  const auto setRate = [](SceneObject& joint, float rate) { joint.Get<ParticleSystem>().rateOverTime = rate; };
  // The empty path stands for the object that holds the animator. This one pose sets the rate to
  // 0, and the animator starts disabled so that it does not do so at once; particles already in
  // the air live out their time.
  const auto settled = AnimationClip::Still(FigurePose().Set("", setRate, 0));
  object.Add<Animator>().SetController(AnimatorController::Playing(settled)).SetEnabled(false);
  return dust;
}

}  // namespace

void BuildLandingRocket(SceneObject& root) {
  root.name = "Rocket";
  AddMesh(root, SharedMesh("props/rocket", RocketMesh), materials::Glossy());
  auto& flame = root.AddChild("Flame", {0, 1, 0}).SetLocalEulerAngles({180, 0, 0}).Add<ParticleSystem>();
  flame.loop = false;
  flame.duration = 5.5f;
  flame.rateOverTime = 90;
  flame.radius = 0.4f;
  flame.coneAngle = 6;
  // Particles move with the rocket, so the flame stays at the nozzle while it descends.
  flame.worldSpace = false;
  flame.startSpeed = {6, 9};
  flame.startLifetime = 0.45f;
  flame.startSize = {0.9f, 1.5f};
  flame.startColor = {Color::Hex(0xFF7A28), kCaution};
  flame.sizeOverLifetime = {1, 0.2f};

  auto& effects = root.Add<world::LandingEffects>();
  effects.flameSphere = flame.Object();
  effects.dust1 = AddDust(root, 7, 1.6f);
  effects.dust2 = AddDust(root, 3, 2.6f);
}

}  // namespace orvessa::content
