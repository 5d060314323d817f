#include "content/games/spaceship/spaceship_level.h"

#include <cmath>

#include "content/games/spaceship/ship.h"
#include "content/games/spaceship/ship_steps.h"
#include "content/props/effects.h"
#include "content/props/idle_motion.h"
#include "content/props/landmarks.h"
#include "content/props/pickups.h"
#include "content/props/scenery.h"
#include "input/motion/motion_input_declaration.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "requirements/modifiers/failure_rules.h"
#include "requirements/player/player_control.h"
#include "requirements/spaceflight/asteroid_spawners.h"
#include "requirements/spaceflight/ship_states.h"
#include "requirements/waits/place_conditions.h"
#include "world/objects/obstacles/blocker_component.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"
#include "world/scene/can_increase_on_requirement.h"
#include "world/scene/target_flight_height.h"
#include "world/scene/timeline_clips.h"

namespace orvessa::content {
namespace {

using input::CollectableType;
using input::GuidelineType;
using namespace requirements;
using ShipState = player::PlayerSpaceShipDrivingBehaviour::State;
using ElementType = world::LaneBaseConfiguration::ElementType;
namespace Motions = input::MotionInputDeclaration;

/// Every element of a lane is laid at this scale; the templates are built to it.
constexpr float kLaneScale = 2.4f;
constexpr float kRowSpacing = 30, kElementSpace = 7;
constexpr float kShipMiddle = 2.25f;
constexpr float kSight = 520;
/// Where a player on foot stands to board: before the ship's nose, facing the dashboard.
constexpr Vector3 kBoardingSpot = kDashboard + Vector3{0, 0, 1.6f};

/// The launch view's place beside the ship, and round by its nose once the count-down is over.
constexpr Vector3 kLaunchViewFrom{-13, 3, -8}, kLaunchViewTo{-10, 2.4f, 7};
/// The launch scene readies the burners six seconds in; its clip ends then, as the card asks for the launch.
constexpr float kLaunchClipSeconds = 6;

constexpr Color kRock = Color::Hex(0x6B5A7E), kRockLight = Color::Hex(0xB69CC8), kEmber = Color::Hex(0xFF8A4C);

/// Bounces a ship once: after that the asteroid has burst, and the ship flies on through where it was.
class BurstingBlocker : public world::BlockerComponent {
 public:
  void OnHit(player::CanHitBlockers& target) override {
    BlockerComponent::OnHit(target);
    canBlock = false;
  }
};

/// An asteroid of about this radius, in lane units, that bounces the ship back and bursts.
Template Asteroid(float radius, int seed) {
  return [=](SceneObject& root) {
    root.name = "Asteroid";
    const MeshPtr rock = SharedMesh(fmt::format("spaceship/asteroid{}", seed), [seed] {
      MeshBuilder stone = shapes::Rock(1, seed, 0.32f, 1).PaintByHeight(kRock, kRockLight).Speckle(0.08f, seed);
      // Glowing cracks on the side that faces the ship.
      stone.Add(shapes::Icosphere(0.16f, 0).Move({0.35f, 0.2f, -0.9f}).Paint(kEmber).Glow(0.9f));
      stone.Add(shapes::Icosphere(0.12f, 0).Move({-0.4f, -0.3f, -0.88f}).Paint(kEmber).Glow(0.9f));
      return stone.Build();
    });
    SceneObject& visuals = AddMeshChild(root, "Visuals", rock, {}, materials::Glossy()).Object();
    visuals.SetLocalScale(radius);
    visuals.Add<IdleMotion>({.spin = 18.0f + 7 * seed, .bob = 0.05f, .period = 5});
    root.Add<SphereCollider>({.radius = radius * 0.85f, .isTrigger = true});
    root.Add<BurstingBlocker>().blockPower = 1;
    auto& burst = root.Add<world::BlockerAsteroidComponent>();
    burst.visuals = visuals;
    burst.hitEffect = Explosion();
    burst.effectSize = radius;
  };
}

/// A ring that marks where the lane begins, or in gold where it ends.
Template LaneRing(Color color, Color lights) {
  return [=](SceneObject& root) {
    const MeshPtr ring = SharedMesh(fmt::format("spaceship/ring/{}", color.ToHex()), [=] {
      MeshBuilder hoop = shapes::Torus(3.2f, 0.12f, 32, 6).Paint(color).Glow(0.7f);
      hoop.Add(shapes::Icosphere(0.2f, 0).Move({0, 0, 3.2f}).RepeatAround(10).Paint(lights).Glow(1));
      return hoop.Rotate({90, 0, 0}).Build();
    });
    AddMeshChild(root, "Ring", ring, {}, materials::Glowing()).Object().Add<IdleMotion>({.spin = 0, .sway = 12});
  };
}

/// How much the therapist's default mineral size grows the lane's minerals.
constexpr float kDefaultMineralGrowth = 2.5f;

/// A lane mineral that grows by the therapist's mineral size once the flight begins. It is made that much smaller
/// first, so that the default size shows it as drawn, the small size smaller and the large one larger.
Template GrowsWithMineralSize(Template mineral) {
  return [mineral](SceneObject& root) {
    mineral(root);
    root.Add<world::CanIncreaseOnRequirement>();
    if (const auto reach = root.Find<SphereCollider>()) reach->SetRadius(reach->Radius() / kDefaultMineralGrowth);
    SceneObject& body = root.AddChild("Body");
    body.SetLocalScale(1 / kDefaultMineralGrowth);
    while (root.ChildCount() > 1) root.Child(0).SetParent(&body, KeepPose::Local);
  };
}

world::LaneBaseConfiguration LaneKit() {
  world::LaneBaseConfiguration kit;
  kit.availableElements = {
      {ElementType::StartObject, LaneRing(Color::Hex(0x6CF0FF), Color::White())},
      {ElementType::EndObject, LaneRing(Color::Hex(0xFFC83C), Color::Hex(0xFF6A8A))},
      {ElementType::BlockerSmall, Asteroid(0.6f, 1)},
      {ElementType::BlockerSmall, Asteroid(0.6f, 2)},
      {ElementType::BlockerMedium, Asteroid(0.9f, 3)},
      {ElementType::BlockerLarge, Asteroid(1.25f, 4)},
      {ElementType::CollectableSmall, GrowsWithMineralSize(Mineral(CollectableType::Mineral1, 10))},
      {ElementType::CollectableMedium, GrowsWithMineralSize(Mineral(CollectableType::Mineral2, 20))},
      {ElementType::CollectableLarge, GrowsWithMineralSize(Mineral(CollectableType::Mineral3, 30))},
      {ElementType::ConvertableCollectableGood,
       GrowsWithMineralSize(ConvertibleMineral(CollectableType::Mineral1, false, 20))},
      {ElementType::ConvertableCollectableBad,
       GrowsWithMineralSize(ConvertibleMineral(CollectableType::Mineral2, true, 20))},
  };
  return kit;
}

/// The ground: low dunes, level where the ship stands and where it lands.
float DuneHeight(float x, float z, float landingZ) {
  const float dunes =
      1.6f * std::sin(x * 0.045f + 1.3f) * std::cos(z * 0.031f) + 0.8f * std::sin(z * 0.07f + x * 0.02f);
  const float nearPads = std::min(Vector2{x, z}.Length(), Vector2{x, z - landingZ}.Length());
  return dunes * std::clamp((nearPads - 14) / 30, 0.0f, 1.0f) + 1.2f * std::clamp((std::abs(x) - 60) / 100, 0.0f, 1.0f);
}

/// Swings a view round what it follows: its offset eases from one place to another over the clip.
class SwingViewClip : public TimelineClip {
 public:
  SwingViewClip(Vector3 from, Vector3 to) : from_(from), to_(to) {}

 private:
  void OnFrame(const ClipPlayback& playback) override {
    if (const auto camera = playback.Bound<VirtualCamera>())
      camera->followOffset = Lerp(from_, to_, SmoothStep(0, 1, playback.Progress()));
  }

  Vector3 from_, to_;
};

/// The launch's clip: the view swings from beside the ship round to its nose while the count-down is spoken; the
/// launch requirement closes the hatch at 2 s and fires the burners at 6 s, and is met when the clip ends.
Timeline LaunchClip(const world::VirtualCamerasController& cameras) {
  Timeline clip;
  const auto view =
      std::ranges::find(cameras.cameras, "LaunchCamera", &world::VirtualCamerasController::CameraInfo::name);
  if (view != cameras.cameras.end()) {
    const Vector3 from = kLaunchViewFrom, to = kLaunchViewTo;
    clip.AddTrack(view->virtualCameraLandscape).Add(0, kLaunchClipSeconds, SwingViewClip(from, to));
    clip.AddTrack(view->virtualCameraPortrait).Add(0, kLaunchClipSeconds, SwingViewClip(from * 1.15f, to * 1.15f));
  }
  world::TriggerLocalizedAudioTrackClip countdown;
  countdown.tracks = {"spaceship/countdown"};
  clip.AddTrack().Add(0.8f, 1, countdown);
  clip.minDuration = kLaunchClipSeconds;
  return clip;
}

/// A round pad with glowing lights on its rim.
void AddPad(SceneObject& parent, Vector3 at) {
  const MeshPtr pad = SharedMesh("spaceship/pad", [] {
    MeshBuilder disc = shapes::Cylinder(7, 0.3f, 28).Paint(Color::Hex(0x4A4E6E));
    disc.Add(shapes::Torus(6.4f, 0.12f, 28, 4).Move({0, 0.32f, 0}).Paint(Color::Hex(0xFFD23C)).Glow(0.6f));
    disc.Add(shapes::Icosphere(0.22f, 0).Move({0, 0.35f, 6.8f}).RepeatAround(12).Paint(Color::Hex(0x6CF0FF)).Glow(1));
    return disc.Move({0, 0.15f, 0}).Build();
  });
  AddMeshChild(parent, "Pad", pad, at);
}

}  // namespace

SpaceShipLevel::SpaceShipLevel(SceneObject& root, const Options& options)
    : LevelBuilder(root, {.sky = options.sky,
                          .startPosition = options.startAboard ? Vector3{0, kFlightHeight, 0} : kBoardingSpot,
                          .startHeading = 180,
                          .framing = Framing::UpperBody,
                          .ui = {.health = true}}),
      options_(options),
      ship_(AddSpaceShip(World(), options.startAboard ? Vector3{0, kFlightHeight, 0} : Vector3{})),
      gatherer_(AddGatherer<games::MetricsGathererSpaceShip>()) {
  gatherer_.spaceShipController = ship_;
  AddMusic({options.music});

  ship_.flightMode = player::SpaceShipController::FlightMode::HorizontalThrust;
  // Vertical pushes are slow, so that the ship sets down gently; the launch burners push that much harder.
  ship_.thrustParameters = {.horizontalPower = 5, .verticalPower = 0.4f};
  ship_.playerBehaviour.stateControllers.launchController.launchPower = 18;
  ship_.steerParameters = {.horizontalSteerPower = 30, .verticalSteerPower = 20};
  ship_.movementSpeed = options.speed;
  ship_.accelerationSpeed = 0.6f;
  ship_.playerBehaviour.startState = ShipState::None;
  Hud().healthBarType = level::HUDController::HealthBarType::Spaceship;
  Hud().spaceship = ship_;

  Rules().Throughout<ResetTriggerQueries>();
  Rules().Throughout<FailOnSpaceshipHealth>().controller = ship_;
  Rules().Throughout<FailLevelOnRestartLevelTag>();
  // The lane is laid out in the intro, so its minerals take their size as the flight begins.
  Play().Throughout<IncreaseItemsSizeRequirement>();
  Play().Correct<games::FeedbackSpaceShipUpperBodyRotation>(GuidelineType::SpaceshipUpperBodyRotation,
                                                            "correction/spaceship_still_trunk");
  AddCameras();
  if (options.startAboard) Intro().Then<MountPlayerOnDrivable>().drivable = ship_;
}

void SpaceShipLevel::AddCameras() {
  // On foot the dashboard is in view; aloft the views ride behind and above, with the lane ahead and its walls.
  SetView(player::Cameras::PlayCamera, {{-1.2f, 2.2f, -4.5f}, {0.6f, 1.3f, 4}, 55});
  SetView("LaunchCamera", {kLaunchViewFrom, {0, 2, 1}, 55});
  SetView("ShipFlightCamera", {{-4, 6, -14}, {0, 2, 8}, 58});
  SetView("FlightCamera", {{0, 5.5f, -13.5f}, {0, 0.2f, 18}, 62});
  SetView("LandingCamera", {{-9, 2.5f, -11}, {0, -2.5f, 3}, 58});
  for (const auto& view : Cameras().cameras) view.virtualCameraLandscape->lens.farClip = kSight;
  Atmosphere().fogStartDistance = 140;
  Atmosphere().fogEndDistance = kSight;
}

GenerateAsteroidLanesRequirement& SpaceShipLevel::AddLane(const std::vector<RowTypes>& rows) {
  SceneObject& lane = World().AddChild("Lane");
  const float flight = kFlightHeight + kShipMiddle;
  auto& layout = Intro().Then<GenerateAsteroidLanesRequirement>();
  layout.playerObject = ship_.Object();
  layout.configurations = {LaneKit()};
  layout.configurationIndex = 0;
  layout.startPoint = lane.AddChild("Start", {0, flight, kLaneStart});
  layout.endPoint = lane.AddChild("End", {0, flight, kLaneStart + 1});
  layout.container = lane;
  layout.distance = kRowSpacing * static_cast<float>(rows.size() - 1);
  layout.distanceBuffer = 0;
  layout.elementSpace = kElementSpace;
  layout.scale = kLaneScale;
  world::Segment segment;
  for (const RowTypes& types : rows) {
    world::Row& row = segment.rows.emplace_back();
    for (ElementType type : types) row.elementsInfo.push_back({.type = type});
  }
  layout.segments = {segment};
  laneEnd_ = kLaneStart + layout.distance;
  AddWorld();
  return layout;
}

void SpaceShipLevel::AddWorld() {
  const float landingZ = LandingZ();
  SceneObject& world = World();
  const Palette& palette = options_.palette;
  // The ground's field is in its own space, which is centred between the pads.
  SceneObject& planet = world.AddChild("Planet", {0, 0, landingZ / 2});
  AddGround(
      planet, palette, {420, landingZ + 420},
      [landingZ](float x, float z) { return DuneHeight(x, z + landingZ / 2, landingZ); }, 14);
  AddPad(world, {});
  AddPad(world, {0, 0, landingZ});

  const auto clearOfLane = [](Vector3 place) { return std::abs(place.x) < kLaneHalfWidth + 6; };
  ScatterProps(world, palette,
               {.props = {Prop::Rock, Prop::Rock, Prop::Crystals, Prop::Crystals, Prop::Mushroom},
                .count = 140,
                .center = {0, 0, landingZ / 2},
                .size = {260, 0, landingZ + 160},
                .minScale = 1.2f,
                .maxScale = 3.2f,
                .groundHeight = [landingZ](float x, float z) { return DuneHeight(x, z, landingZ); },
                .keepClear = clearOfLane,
                .seed = 7});
  AddMountainRing(world, palette, {0, 0, landingZ / 2}, kSight * 0.8f, 1.6f);

  // Walls that nobody sees keep the ship over its lane.
  SceneObject& walls = world.AddChild("Lane walls");
  for (const float side : {-1.0f, 1.0f}) {
    SceneObject& wall = walls.AddChild(side < 0 ? "Left wall" : "Right wall", {side * (kLaneHalfWidth + 2), 40, 0});
    wall.Add<BoxCollider>({.size = {1, 80, 2 * landingZ + 200}});
    wall.SetLayer(6);
  }

  // Rocks drift in the sky round the lane, as many as the device can draw.
  auto& drift = Intro().Then<GenerateRandomElementsInRange>();
  drift.originContainer = world.AddChild("Asteroid field", {0, kFlightHeight + 25, laneEnd_ / 2});
  drift.radius = std::max(laneEnd_ / 2, 120.0f);
  drift.prefabs = {{.prefab = Asteroid(1, 5), .scaleRange = {2, 6}, .maxRotation = {360, 360, 360}},
                   {.prefab = Asteroid(1, 6), .scaleRange = {1.5f, 4}, .maxRotation = {360, 360, 360}}};
  drift.amount = {{app::PerformanceProfile::Turbo, 70},
                  {app::PerformanceProfile::Low, 40},
                  {app::PerformanceProfile::VeryLow, 24},
                  {app::PerformanceProfile::Snail, 12}};
  SceneObject& corridor = world.AddChild("Corridor", {0, kFlightHeight, laneEnd_ / 2});
  corridor.Add<BoxCollider>({.size = {2 * kLaneHalfWidth + 30, 60, laneEnd_ + 300}, .isTrigger = true});
  corridor.SetLayer(kIgnoreCastsLayer);
  drift.exclude = {corridor.Get<BoxCollider>()};
}

void SpaceShipLevel::BoardAndLaunch() {
  Intro().Teach(GuidelineType::Interact, Motions::Interact, "spaceship/board");
  // Boarding only seats the pilot: the launch scene readies the launch, so that no early hands-up lifts off in it.
  ship_.dashboard->onInteractionState = ShipState::None;
  Play().Then<ShipBoarded>().ship = ship_;
  Play().Saying("spaceship/board_dashboard");

  // A glowing ring above the pad marks the height at which the flight begins.
  SceneObject& marker = World().AddChild("Flight height");
  auto& height = marker.Add<world::TargetFlightHeightController>();
  height.bottomAnchor = World().AddChild("Pad anchor");
  height.SetTargetHeight(kFlightHeight);
  AddMeshChild(marker, "Ring",
               SharedMesh("spaceship/height_ring",
                          [] { return shapes::Torus(6, 0.1f, 32, 4).Paint(Color::Hex(0x6CFF9A)).Glow(0.8f).Build(); }),
               {0, kShipMiddle, 0}, materials::Glowing());

  // The launch's clip: the hatch closes and the burners are readied, and the flight begins once the ship is high.
  auto& launch = Play().Then<LaunchCutSceneReq>();
  launch.timeline = LaunchClip(Cameras());
  launch.playableDirector = World().AddChild("Launch clip").Add<TimelineDirector>();
  launch.player = Player();
  launch.capsule = ship_.playerSeat;
  launch.spaceShip = ship_;
  launch.minFlightHeight = kFlightHeight - 0.5f;
  // The lane's end brings the ship down, not a clock.
  launch.startBreakAfterSec = 3600;
  Play().Teach(GuidelineType::SpaceshipLaunch, Motions::PickUp, "spaceship/launch").timeToSuccess = 1;
  auto& climb = Play().Then<ReachHeightRequirement>();
  climb.target = ship_.Object();
  climb.height = marker;
  Play().Saying("spaceship/keep_launching");
  auto& fly = Play().Then<SetSpaceShipState>();
  fly.spaceship = ship_;
  fly.state = ShipState::Flight;
}

void SpaceShipLevel::Fly(std::string voiceOver) {
  StartFlight(std::move(voiceOver));
  FlyTo(LandingZ());
}

void SpaceShipLevel::StartFlight(std::string voiceOver) {
  auto& fly = Play().Then<SetSpaceShipState>();
  fly.spaceship = ship_;
  fly.state = ShipState::Flight;
  Play().Saying(std::move(voiceOver));
}

void SpaceShipLevel::FlyTo(float z) {
  auto& passed = Play().Then<ShipPassed>();
  passed.ship = ship_;
  passed.z = z;
}

void SpaceShipLevel::Land() {
  auto& land = Play().Then<SetSpaceShipState>();
  land.spaceship = ship_;
  land.state = ShipState::Landing;
  Play().Saying("spaceship/landing");
  Play().Then<ShipLanded>().ship = ship_;
}

}  // namespace orvessa::content
