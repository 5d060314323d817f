/*
 * Builds the ship out of code-made meshes, colliders, effects and sound, and wires them to its
 * controller. AddSpaceShip assembles everything under an inactive root and restores the root's
 * state at the end. The lift jets are shared: the launch controller, the landing controller and
 * ShipBurners hold the same ones. In flight, ShipBurners reads the controller's speed and state
 * each late frame and sets the flames to match, without changing the ship itself.
 */
#include "content/games/spaceship/ship.h"

#include "content/audio/sound_effects.h"
#include "content/props/idle_motion.h"
#include "platform/animation/animator/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {
namespace {

using player::SpaceShipController;

constexpr Color kHull = Color::Hex(0xF2F4FA), kTrim = Color::Hex(0xFF7A3C), kPanel = Color::Hex(0x3A4A78);
constexpr Color kFlame = Color::Hex(0x7FE8FF), kDust = Color::Hex(0xC9A78A);

MeshPtr HullMesh() {
  return SharedMesh("spaceship/hull", [] {
    // A rounded body along z, with a pointed nose, seen from behind as a friendly bean.
    MeshBuilder hull =
        shapes::Lathe({{0, -3.4f}, {0.7f, -3.1f}, {1.2f, -1.8f}, {1.35f, 0}, {1.2f, 1.8f}, {0.55f, 3.3f}, {0, 3.7f}},
                      18)
            .Rotate({90, 0, 0})
            .Scale({1, 0.8f, 1})
            .Paint([](const Vertex& v) { return v.position.y > 0.55f ? kHull : kPanel; });
    // A stripe along each flank.
    hull.Add(shapes::Box({0.08f, 0.22f, 4.2f}).Move({1.3f, 0.15f, 0}).Paint(kTrim));
    hull.Add(shapes::Box({0.08f, 0.22f, 4.2f}).Move({-1.3f, 0.15f, 0}).Paint(kTrim));
    // Wings, swept back, with glowing tips.
    const std::vector<Vector2> wing{{0, 0.9f}, {2.6f, -0.6f}, {2.9f, -1.4f}, {0, -1.1f}};
    // The outline is drawn once and mirrored for the other side, so both wings change together.
    // The glowing tips below are placed by hand and must be moved if the outline changes.
    hull.Add(shapes::Extrusion(wing, 0.16f).Rotate({90, 0, 0}).Move({1.05f, -0.1f, -0.4f}).Paint(kHull));
    hull.Add(shapes::Extrusion(wing, 0.16f).Rotate({90, 0, 0}).MirrorX().Move({-1.05f, -0.1f, -0.4f}).Paint(kHull));
    hull.Add(shapes::Icosphere(0.16f, 1).Move({3.9f, -0.1f, -1.6f}).Paint(kTrim).Glow(0.9f));
    hull.Add(shapes::Icosphere(0.16f, 1).Move({-3.9f, -0.1f, -1.6f}).Paint(kTrim).Glow(0.9f));
    // A tail fin.
    const std::vector<Vector2> fin{{0, 0}, {0.9f, 0}, {0.2f, 1.3f}, {-0.2f, 1.3f}};
    hull.Add(shapes::Extrusion(fin, 0.12f).Rotate({0, 90, 0}).Move({0, 0.75f, -2.9f}).Paint(kTrim));
    // Two burners at the back.
    for (const float side : {-0.6f, 0.6f}) {
      hull.Add(shapes::Frustum(0.42f, 0.32f, 0.9f, 12).Rotate({-90, 0, 0}).Move({side, -0.15f, -3.1f}).Paint(kPanel));
      // The burner is 0.9 long around z = -3.1 and ends at -3.55; the glowing disc sits 1 cm
      // behind that, so the burner does not cover it.
      hull.Add(shapes::Disc(0.3f, 0, 12).Rotate({180, 0, 0}).Move({side, -0.15f, -3.56f}).Paint(kFlame).Glow(1));
    }
    // Three landing legs.
    for (const Vector3 foot : {Vector3{1.0f, -1.3f, -1.6f}, Vector3{-1.0f, -1.3f, -1.6f}, Vector3{0, -1.3f, 2.2f}}) {
      // The leg is 1 long and raised by half of that, so it stands on its foot plate.
      hull.Add(shapes::Cylinder(0.09f, 1, 6).Move(foot + Vector3{0, 0.5f, 0}).Paint(kPanel));
      hull.Add(shapes::Cylinder(0.28f, 0.1f, 10).Move(foot).Paint(kPanel));
    }
    // All parts are modelled around the hull's middle and lifted together at the end. The same
    // 2.25 returns in AddSpaceShip for the centre point and the shell, so the three must change
    // together.
    return hull.Move({0, 2.25f, 0}).Smooth().Build();
  });
}

MeshPtr CockpitMesh() {
  return SharedMesh("spaceship/cockpit", [] {
    // An open ring round the pilot, and a glass screen ahead of them.
    MeshBuilder rim = shapes::Torus(0.75f, 0.12f, 20, 6).Paint(kTrim);
    // The screen's transparency is in its paint; AddSpaceShip gives the mesh the glass material to
    // go with it.
    rim.Add(shapes::Dome(0.72f, 16).Scale({1, 0.55f, 1.2f}).Move({0, 0.05f, 0.95f}).Paint(kFlame.WithAlpha(0.35f)));
    return rim.Build();
  });
}

MeshPtr DashboardMesh() {
  return SharedMesh("spaceship/dashboard", [] {
    // A tilted desk with three buttons on a post, facing the pilot who stands before the nose.
    MeshBuilder desk = shapes::RoundedBox({1.1f, 0.25f, 0.45f}, 0.08f).Paint(kPanel);
    for (int i = 0; i < 3; ++i) {
      // The middle button is green and the outer two yellow, at x = -0.3, 0 and 0.3.
      const Color light = i == 1 ? Color::Hex(0x6CFF9A) : Color::Hex(0xFFD23C);
      desk.Add(shapes::Icosphere(0.07f, 0).Move({-0.3f + 0.3f * i, 0.15f, 0}).Paint(light).Glow(1));
    }
    // Tilted before it is raised, so it turns about its own middle, and before the post and foot
    // are added, so those stay upright.
    desk.Rotate({-25, 0, 0}).Move({0, 1.05f, 0});
    desk.Add(shapes::Cylinder(0.07f, 1, 8).Move({0, 0.5f, 0}).Paint(kTrim));
    desk.Add(shapes::Cylinder(0.3f, 0.06f, 12).Paint(kPanel));
    return desk.Build();
  });
}

// The caller's `turn` aims the cone: 180 about x for the rear burners, 90 for the lift jets.
ParticleSystem& AddFlame(SceneObject& parent, const char* name, Vector3 at, Vector3 turn) {
  auto& flame = parent.AddChild(name, at).Add<ParticleSystem>();
  flame.SetMaterial(materials::Spark());
  flame.Object().SetLocalEulerAngles(turn);
  flame.castsShadows = false;
  // Particles live in the ship's own space, so the flame stays attached however fast the ship
  // moves.
  flame.worldSpace = false;
  flame.shape = EmitterShape::Cone;
  flame.radius = 0.18f;
  flame.coneAngle = 6;
  // A starting value; ShipBurners rewrites it each late frame for the rear flames, while the lift
  // jets keep it.
  flame.rateOverTime = 60;
  flame.startLifetime = {0.18f, 0.3f};
  flame.startSpeed = {6, 9};
  flame.startSize = {0.45f, 0.7f};
  flame.startColor = Color::Hex(0xFFE9A8);
  flame.colorOverLifetime = {Color::Hex(0xFFF4C8), Color::Hex(0xFF9A3C), Color::Hex(0xE0406A).WithAlpha(0)};
  flame.sizeOverLifetime = {1, 0.3f};
  return flame;
}

ParticleSystem& AddSmoke(SceneObject& parent, const char* name, Vector3 at, float rate) {
  auto& smoke = parent.AddChild(name, at).Add<ParticleSystem>();
  smoke.SetMaterial(materials::Puff());
  smoke.castsShadows = false;
  smoke.shape = EmitterShape::Ring;
  smoke.radius = 1.2f;
  smoke.rateOverTime = rate;
  smoke.startLifetime = {1.2f, 2};
  smoke.startSpeed = {1.5f, 3};
  smoke.startSize = {1.2f, 2.2f};
  smoke.startColor = kDust;
  // Drag slows the puffs after they burst outwards, so the cloud lingers and spreads as it fades.
  smoke.drag = 1.5f;
  smoke.alphaOverLifetime = {0.7f, 0.5f, 0};
  smoke.sizeOverLifetime = {0.6f, 2.2f};
  return smoke;
}

}  // namespace

void ShipBurners::OnLateFrame() {
  using Landing = player::SpaceShipLandingController::State;
  // A negative speed counts as standing still, which keeps the emission rate from dropping below
  // 30.
  const float speed = std::max(ship->currentSpeed, 0.0f);
  const bool cruising = speed > 0.3f;
  for (const auto& flame : rear) {
    flame->Object().SetActive(cruising);
    // The flame grows with speed: 11 gives 85 particles a second, 14 gives 100.
    flame->rateOverTime = 30 + 5 * speed;
  }
  const auto landing = ship->playerBehaviour.stateControllers.landingController.state;
  // Both states must agree: the landing controller's own state counts only while the ship as a
  // whole is landing.
  const bool sinking =
      ship->playerBehaviour.CurrentState() == player::PlayerSpaceShipDrivingBehaviour::State::Landing &&
      (landing == Landing::Landing || landing == Landing::LandingInside);
  if (sinking) {
    // This only switches the jets on, and repeats it each frame of the descent; nothing in this
    // method turns them off.
    for (const auto& jet : jets) jet->Object().SetActive(true);
  }
}

SpaceShipController& AddSpaceShip(SceneObject& parent, Vector3 position) {
  SceneObject& root = parent.AddChild("Space ship", position);
  const bool wasActive = root.IsActiveSelf();
  // Kept inactive while it is put together, so that no component runs before the references it
  // needs are set.
  root.SetActive(false);

  // The first child carries the animator that the hatch and the wings answer to.
  SceneObject& body = root.AddChild("Body");
  body.Add<Animator>().SetBool("IsOpen", true);
  AddMesh(body, HullMesh(), materials::Glossy());
  AddMeshChild(body, "Cockpit", CockpitMesh(), kShipSeat + Vector3{0, 0.9f, 0}, materials::Glass());

  auto& ship = root.Add<SpaceShipController>();
  ship.drivableHealth = {.maxValue = 3, .currentValue = 3, .autoFillRate = 0.05f};
  ship.playerSeat = root.AddChild("Seat", kShipSeat);
  ship.centerPoint = root.AddChild("Centre", {0, 2.25f, 0});
  ship.sphereCastRadius = 1.9f;
  ship.playerBehaviour.spaceshipAnimator = body.Get<Animator>();
  // Kinematic and without gravity: the ship's movement comes from code, and physics neither pulls
  // nor pushes it.
  root.Add<Rigidbody>({.isKinematic = true, .useGravity = false});

  // Solid to the world, but not to the ship's own casts.
  SceneObject& shell = root.AddChild("Shell", {0, 2.25f, 0});
  // Lies along z around the hull's middle, 3.7 to each end, which is where the nose ends.
  shell.Add<CapsuleCollider>({.radius = 1.6f, .height = 7.4f, .axis = CapsuleCollider::Axis::Z});
  shell.Add<player::SpaceshipDelegate>();
  SceneObject& wings = root.AddChild("Wings", {0, 2.15f, -0.8f});
  // Reaches 3.8 to each side, just short of the glowing tips at 3.9. The capsule alone would leave
  // the wings without a collider.
  wings.Add<BoxCollider>({.size = {7.6f, 0.4f, 2.2f}});
  wings.Add<player::SpaceshipDelegate>();

  // The dashboard stands on a post before the nose, where the pilot boards.
  SceneObject& desk = root.AddChild("Dashboard", kDashboard);
  AddMesh(desk, DashboardMesh());
  desk.Add<BoxCollider>({.size = {1.4f, 1.3f, 0.6f}, .center = {0, 0.9f, 0}});
  ship.dashboard = desk.Add<player::SpaceshipDashboard>();
  // The link goes both ways: the ship knows its dashboard, and the dashboard its ship.
  ship.dashboard->ship = ship;

  auto& launch = ship.playerBehaviour.stateControllers.launchController;
  auto& landing = ship.playerBehaviour.stateControllers.landingController;
  auto& burners = root.Add<ShipBurners>();
  burners.ship = ship;
  for (const float side : {-0.6f, 0.6f}) {
    burners.rear.push_back(AddFlame(root, side < 0 ? "Left burner" : "Right burner", {side, 2.1f, -3.6f}, {180, 0, 0}));
    ParticleSystem& jet =
        AddFlame(root, side < 0 ? "Left lift jet" : "Right lift jet", {side * 1.6f, 1.2f, -0.6f}, {90, 0, 0});
    // The jets start dark; the rear burners need no such line, as ShipBurners sets their activity
    // from the speed.
    jet.Object().SetActive(false);
    launch.thrustEffects.push_back(jet);
    landing.thrustEffects.push_back(jet);
  }
  // Copied once the loop has filled the list; jets added to the launch controller later would not
  // reach the burners.
  burners.jets = launch.thrustEffects;
  // The launch raises a cloud from the pad; the landing stirs up dust where the ship comes down.
  launch.smokeEffects = {AddSmoke(root, "Launch smoke", {0, 0.2f, -1}, 18)};
  launch.smokeEffects.front()->Object().SetActive(false);
  // The landing controller takes an object where the launch takes a list of particle systems, so
  // the dust gets a parent of its own that can be switched as one.
  SceneObject& dust = root.AddChild("Landing dust");
  AddSmoke(dust, "Dust", {0, 0.1f, 0}, 30).startColor = kDust.WithAlpha(0.8f);
  dust.SetActive(false);
  landing.dustEffects = dust;

  // Loops silently from the start; the flight controller gets the source and with it the volume.
  auto& hum = root.Add<AudioSource>({.clip = Sfx("game/engine_loop"), .volume = 0, .loop = true});
  ship.playerBehaviour.stateControllers.flightController.flyingSource = hum;

  // These are the parts that carry colliders; a new solid part has to join the list, or the ship's
  // own casts could meet it.
  for (SceneObject* part : {&shell, &wings, &desk}) part->SetLayer(kShipLayer);
  // Returns to the state noted at the top and not simply to active, so a root that began inactive
  // stays so.
  root.SetActive(wasActive);
  return ship;
}

}  // namespace orvessa::content
