/*
 * Builds the 3D home as a tree of scene objects and fills the references of the
 * GamifiedUserHomeController that sits on its root. BuildGamifiedHome calls the other builders:
 * first the world, then the two splines, the rig that follows them, and last the canvas with its
 * controls. The ship, both virtual cameras and the confetti hang from the rig, so moving that one
 * follower along a spline carries them together. The stages are not built here but handed over as
 * functions for the controller to run. AddConfetti needs the guide that AddControls puts on the
 * canvas, so that order must stay.
 */
#include "content/screens/home/gamified_home.h"

#include <cmath>
#include <numbers>

#include "catalog/localization/rtl_components.h"
#include "content/audio/music.h"
#include "content/audio/sound_effects.h"
#include "content/kit/illustrations.h"
#include "content/kit/kit.h"
#include "content/screens/catalog/catalog_templates.h"
#include "content/screens/home/home_art.h"
#include "platform/animation/feedbacks.h"
#include "platform/physics/colliders.h"
#include "platform/render/cameras/camera_brain.h"
#include "platform/render/lighting/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_builder.h"
#include "platform/render/meshes/shapes.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"
#include "screens/home/gamified_user_home_container.h"
#include "screens/home/home_guides.h"
#include "screens/progression/user_progression_ui_controller.h"
#include "util/scene/rotators.h"

namespace orvessa::content {
namespace {

using screens::ExperienceItemComponent, screens::ExperienceItemType, screens::FadeComponent;
using screens::GamifiedUserHomeController;
using namespace home;

// The spacing is an item's offset from the stage's middle, not the gap between two items: a pair
// sits at -0.022 and 0.022, so 0.044 apart.
constexpr float kItemSpacing = 0.022f, kItemHeight = 0.012f;
// The cockpit camera and the interior both sit here. The cockpit mesh is modelled round an eye at
// its origin, so the two must keep sharing this value.
constexpr Vector3 kEye{0, 0.0024f, 0.0015f};  ///< The pilot's eye in the ship.
constexpr Color kOpen = Color::Hex(0x7DF0DC), kChoice = Color::Hex(0xFFB347), kLocked = Color::Hex(0x8890B0);

// The static makes one material for the hull, the wings and the station alike, so a change to it
// at run time shows on all of them.
MaterialPtr HullMaterial() {
  static const MaterialPtr material =
      MakeMaterial({.emission = Color::Hex(0x1A2040), .gloss = 0.6f, .rim = Color::Hex(0x6F8BFF)});
  return material;
}

// Makes a new material on each call, unlike HullMaterial, so a change to one ring's transparency
// leaves the other rings alone. Double-sided, because the portal rings are turned half round and
// may be seen from behind.
MaterialPtr FadingMaterial(bool glows) {
  return MakeMaterial({.lit = !glows, .blend = Blend::Alpha, .glow = glows ? 0.4f : 0, .doubleSided = true});
}

/// Opaque within the circle that touches the edges, with a soft rim.
TexturePtr RoundMask() {
  return Assets::Shared<Texture>("home/round_mask", [] {
    return PaintTexture(128, 128, [](Vector2 at) {
      // Full inside and falling to zero over the last 1/64 of the width, about two of the 128
      // pixels: at a distance of 0.484 from the middle the product is still about 1, at 0.5 it is
      // 0, and in the corners the clamp keeps it from going negative.
      const float edge = Clamp01((0.5f - Distance(at, {0.5f, 0.5f})) * 64);
      return Color{1, 1, 1, edge};
    });
  });
}

/// The points of a circle round the planet's top, from the orbit's start on +x, turning toward +z.
std::vector<Vector3> OrbitPoints() {
  std::vector<Vector3> points;
  constexpr int kPoints = 24;
  for (int i = 0; i < kPoints; ++i) {
    // Steps of 15 degrees. The last point lies at 345 degrees, so the start is not repeated at the
    // end.
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
    // The height makes three gentle waves in a turn: 0 at the start, 0.04 at 30 degrees, 0 again
    // at 60. It has to be 0 at the start, because the entry path ends at that very point.
    points.push_back({kOrbitRadius * std::cos(angle), 0.04f * std::sin(3 * angle), kOrbitRadius * std::sin(angle)});
  }
  return points;
}

// From the dock, out and down into the orbit's start, where it joins the orbit's direction.
const std::vector<Vector3> kEntryPoints{
    {3.3f, 0.9f, -2.9f}, {3.05f, 0.78f, -2.35f}, {2.6f, 0.5f, -1.55f}, {2.1f, 0.2f, -0.7f}, {kOrbitRadius, 0, 0}};

// Hangs the scenery from the root rather than from the rig, so it stays in place while the ship
// flies past.
void AddWorld(SceneObject& root, GamifiedUserHomeController& home) {
  SceneObject& world = root.AddChild("World");
  auto& sun = world.AddChild("Sun").SetLocalEulerAngles({28, -118, 0}).Add<Light>();
  sun.intensity = 1.35f;
  sun.castsShadows = false;

  SceneObject& planet = world.AddChild("Planet", kPlanetCentre);
  AddMesh(planet, PlanetMesh(),
          MakeMaterial({.emission = Color::Hex(0x0C1430), .gloss = 0.25f, .rim = Color::Hex(0x7FC8FF)}));
  // Turns the planet's own object, so the atmosphere, its child, turns with it.
  auto& spin = planet.Add<util::TextRotation>();
  spin.speed = {0, 1.2f};
  AddMeshChild(planet, "Atmosphere", AtmosphereMesh(), {},
               MakeMaterial({.lit = false, .blend = Blend::Additive, .glow = 0.3f}));

  SceneObject& moon = world.AddChild("Moon", {-3.4f, 1.5f, 4.6f});
  AddMesh(moon, MoonMesh(), MakeMaterial({.emission = Color::Hex(0x1C1A33), .rim = Color::Hex(0x9A94FF)}));
  moon.Add<util::TextRotation>().speed = {0, -3};

  // Placed relative to the entry path's first point, so the dock follows if that point moves. The
  // path sets off mostly toward +z, and the offset of -0.14 on z leaves the station behind the
  // departing ship.
  SceneObject& station = world.AddChild("Station", kEntryPoints.front() + Vector3{0.03f, 0.01f, -0.14f});
  AddMesh(station, StationMesh(), HullMaterial());
  station.Add<util::TextRotation>().speed = {0, 4};

  Sky sky = Sky::Space();
  sky.planets = {SkyPlanet{.azimuth = -40,
                           .elevation = 22,
                           .radius = 3,
                           .color = Color::Hex(0xFFB38A),
                           .bandColor = Color::Hex(0xE0708A),
                           .ringColor = Color::Hex(0xFFE7C8, 0.7f)}};
  // Copies the local sky into a shared object for the controller. Nothing in this function makes
  // it the current sky.
  home.skyboxMaterial = std::make_shared<Sky>(sky);
}

// Builds the ship as three separate groups under one object: the capsule with hull and wings, the
// interior, and the thrusters. That way the outside can be hidden or moved without touching the
// cockpit or the flames.
SceneObject& AddShip(SceneObject& rig, GamifiedUserHomeController& home) {
  SceneObject& ship = rig.AddChild("Ship");
  auto& component = ship.Add<screens::ShipComponent>();
  home.shipComponent = component;
  home.shipAnimator = ship.Add<Animator>();

  SceneObject& capsule = ship.AddChild("Capsule");
  AddMesh(capsule, ShipBodyMesh(), HullMaterial());
  auto& wings = ship.Add<screens::ShipWings>();
  // Reads the animator back from the controller, so it must come after shipAnimator is set above;
  // earlier, the wings would get an empty reference.
  wings.animator = home.shipAnimator;
  // The right wing is made first, so it is entry 0 of the wings' list and the left one is entry 1.
  for (const bool left : {false, true}) {
    SceneObject& wing =
        capsule.AddChild(left ? "LeftWing" : "RightWing", {left ? -0.0045f : 0.0045f, -0.0008f, -0.002f});
    AddMesh(wing, WingMesh(left), HullMaterial());
    wings.wings.push_back(wing);
  }
  home.spaceShipCapsule = capsule;

  SceneObject& interior = ship.AddChild("Interior", kEye);
  AddMesh(interior, CockpitMesh(), MakeMaterial({.emission = Color::Hex(0x20284F), .gloss = 0.4f}));
  // Starts hidden; the ship is first seen from outside until something switches the interior on.
  interior.SetActive(false);
  home.interior = interior;

  // AddThruster returns its object switched off, so no flame burns until the thrusters are
  // activated through these references.
  component.leftThruster = AddThruster(ship, "LeftThruster", {-0.0026f, -0.0006f, -0.0146f});
  component.rightThruster = AddThruster(ship, "RightThruster", {0.0026f, -0.0006f, -0.0146f});
  component.audioSource = ship.Add<AudioSource>({.volume = 0.6f});
  component.engineSound = Sfx("game/engine_loop");
  home.resetPositionOnExit = {ship};
  return ship;
}

// The main camera hangs from the root and the two virtual cameras from the rig, so the latter ride
// along the spline while the main camera's brain blends between their views.
void AddCameras(SceneObject& root, SceneObject& rig, GamifiedUserHomeController& home) {
  Camera& main = AddMainCamera(root);
  main.Object().Add<AudioListener>();
  // Counts on AddMainCamera having put a CameraBrain on the camera.
  main.Object().Get<CameraBrain>().defaultBlend = {.seconds = 1.6f};
  home.mainCamera = main;

  auto& cockpit = rig.AddChild("CockpitCamera", kEye).Add<VirtualCamera>();
  // The nearest parts of the dashboard are only about 0.004 from the eye, so the near plane has to
  // be tiny; at 0.01 it would cut the whole cockpit away.
  cockpit.lens = {.fieldOfView = 75, .nearClip = 0.001f, .farClip = 40};
  home.cockpitCamera = cockpit;

  // Behind and above the ship, looking down enough for the planet's rim to show beside the stages.
  SceneObject& chase = rig.AddChild("FlyingCamera", {0, 0.03f, -0.075f});
  chase.SetLocalEulerAngles({15, 0, 0});
  auto& flying = chase.Add<VirtualCamera>();
  // The camera sits 0.075 behind the ship's middle and the tail ends near -0.0146, which leaves
  // about 0.06 of room, well beyond this near plane.
  flying.lens = {.fieldOfView = 58, .nearClip = 0.004f, .farClip = 60};
  home.flyingCamera = flying;
}

/// Five stars in a row below an item; the first three in the middle, so that any count looks centred enough.
void AddStars(SceneObject& item, ExperienceItemComponent& component) {
  SceneObject& row = item.AddChild("Stars", {0, -0.0145f, 0});
  auto& stars = row.Add<screens::StarsContainerComponent>();
  // The order in which the stars are used, not their order from left to right. Three stars fill
  // -0.006 to 0.006 evenly; a fourth goes to -0.012, which moves the row's middle 0.003 to the
  // left, and a fifth evens it out again.
  constexpr float kPlaces[] = {-0.006f, 0, 0.006f, -0.012f, 0.012f};
  for (const float x : kPlaces) {
    SceneObject& empty = row.AddChild("Empty", {x, 0, 0});
    AddMesh(empty, StarMesh(false), MakeMaterial({.emission = Color::Hex(0x30365A)}));
    SceneObject& achieved = row.AddChild("Achieved", {x, 0, 0});
    AddMesh(achieved, StarMesh(true), MakeMaterial({.lit = false, .glow = 0.6f}));
    // Both versions of a star share one place and start hidden, to be shown one instead of the
    // other. The two lists are filled in step, so the same index means the same place in both.
    empty.SetActive(false);
    achieved.SetActive(false);
    stars.emptyStars.push_back(empty);
    stars.achievedStars.push_back(achieved);
  }
  component.starsContainerComponent = stars;
}

// Makes an empty label that turns to the camera and returns its text for the caller to keep and
// fill.
TextRenderer& AddWorldLabel(SceneObject& parent, Vector3 at, float size, Color color) {
  SceneObject& object = parent.AddChild("Label", at);
  auto& text = object.Add<TextRenderer>(WorldText{.text = "", .size = size});
  text.facesCamera = true;
  text.tint = color;
  auto& fade = object.Add<FadeComponent>();
  // The fade is told to work on the text; the other fades in this file are left at their defaults,
  // on objects that carry a mesh.
  fade.text = text;
  fade.fadeOutType = screens::FadeOutType::TextElement;
  return text;
}

// Builds one level portal and links its parts to its ExperienceItemComponent. Items are seen from
// the -z side, so a smaller z is nearer to the viewer: the picture and the padlock are layered
// that way.
void AddItem(SceneObject& parent, ExperienceItemType type, float x, Color color) {
  SceneObject& item = parent.AddChild(type == ExperienceItemType::Right ? "Choice" : "Level", {x, kItemHeight, 0});
  auto& component = item.Add<ExperienceItemComponent>();
  component.experienceItemType = type;

  SceneObject& ring = item.AddChild("Ring");
  // The half turn carries the ring's dark disc from z -0.0004 to 0.0004, behind the picture at
  // -0.0006, so the two do not fight over the same depth.
  ring.SetLocalEulerAngles({0, 180, 0});
  AddMesh(ring, PortalMesh(color), FadingMaterial(true));
  ring.Add<FadeComponent>();

  // The game's picture, cut round, a little before the ring's dark face.
  SceneObject& icon = item.AddChild("Icon", {0, 0, -0.0006f});
  // The quad's mesh is shared but the material is new for each item, so every portal can show its
  // own picture. The tiling takes the middle 62 percent of the picture's width, from 0.19 to 0.81,
  // and all of its height, so a picture about 1.6 times as wide as high fills the square without
  // being squeezed.
  component.iconMeshRenderer = AddMesh(
      icon, SharedMesh("home/icon", [] { return shapes::Quad({0.0176f, 0.0176f}); }),
      MakeMaterial(
          {.lit = false, .blend = Blend::Alpha, .tiling = {0.62f, 1}, .offset = {0.19f, 0}, .mask = RoundMask()}));
  icon.Add<FadeComponent>();

  // The padlock is 0.003 deep and scaled to 0.8, so its front reaches about z -0.0016 and covers
  // the picture when it is switched on.
  SceneObject& unknown = item.AddChild("Unplayable", {0, 0, -0.0004f});
  AddMesh(unknown, PadlockMesh(), MakeMaterial({.emission = Color::Hex(0x262C50)}));
  unknown.SetLocalScale(0.8f);
  unknown.SetActive(false);
  component.unplayable = unknown;

  component.label = AddWorldLabel(item, {0, 0.0148f, 0}, 0.007f, Color::White());
  AddStars(item, component);
  // Slightly larger than the ring's outer radius of 0.0116, to make it easier to hit. Two items
  // lie 0.044 apart, so their spheres, 0.026 across, do not overlap.
  item.AddChild("Touch").Add<SphereCollider>({.radius = 0.013f});
  // Punches the ring alone, so the picture, label, stars and touch sphere keep their size during
  // the effect.
  item.Add<FeedbackPlayer>().Add(PunchScaleFeedback(ring, {0.12f, 0.12f, 0.12f}, 0.6f));
}

// Fills a stage with either one item in the middle or a left and a right one, and lists them in
// the stage's component.
void BuildItemStage(SceneObject& root, bool choice) {
  auto& stage = root.Add<screens::ExperienceItemsContainerComponent>();
  SceneObject& items = root.AddChild("Items");
  stage.container = items;
  if (choice) {
    AddItem(items, ExperienceItemType::Left, -kItemSpacing, kOpen);
    AddItem(items, ExperienceItemType::Right, kItemSpacing, kChoice);
  } else {
    AddItem(items, ExperienceItemType::Middle, 0, kOpen);
  }
  // Inactive objects are included so that the list is complete even if the stage is switched off
  // while it is being built.
  for (const Ref<ExperienceItemComponent>& item : items.FindAllInChildren<ExperienceItemComponent>(Inactive::Include))
    stage.experienceItems.push_back(item);
}

// Has no item component and no collider, so there is nothing on it to select. The height is set
// once on the parent here, whereas AddItem sets it on each item.
void BuildLockedStage(SceneObject& root) {
  SceneObject& items = root.AddChild("Items", {0, kItemHeight, 0});
  SceneObject& ring = items.AddChild("Ring");
  ring.SetLocalEulerAngles({0, 180, 0});
  AddMesh(ring, PortalMesh(kLocked), FadingMaterial(true));
  ring.Add<FadeComponent>();
  SceneObject& lock = items.AddChild("Padlock", {0, 0, -0.0008f});
  AddMesh(lock, PadlockMesh(), MakeMaterial({.emission = Color::Hex(0x262C50)}));
  // Only the padlock turns; the ring round it stays still.
  lock.Add<util::TextRotation>().speed = {0, 25};
}

void BuildFinalStage(SceneObject& root) {
  SceneObject& items = root.AddChild("Items", {0, kItemHeight, 0});
  SceneObject& trophy = items.AddChild("Trophy");
  AddMesh(trophy, TrophyMesh(), MakeMaterial({.emission = Color::Hex(0x5A3A00), .gloss = 0.8f}));
  trophy.Add<util::TextRotation>().speed = {0, 40};
  // A little behind the trophy and beside it in the tree rather than below it, so the halo does
  // not spin along.
  SceneObject& halo = items.AddChild("Halo", {0, 0, 0.001f});
  AddMesh(halo,
          SharedMesh("home/halo",
                     [] { return shapes::Disc(0.016f, 0.012f, 40).Rotate({-90, 0, 0}).Paint(kGold.WithAlpha(0.6f)); }),
          FadingMaterial(true));
  halo.Add<FadeComponent>();
}

// The controls over the 3D view.

void AddTopArea(SceneObject& canvas, GamifiedUserHomeController& home) {
  // Both hang from a line 150 units below the top: the star bar waits above the screen, and the card comes down
  // below it while the bar is shown.
  SceneObject& area = AddUiChild(canvas, "TopArea");
  RectOf(area).Pin(Alignment::Top, {0, -150}).SetLength(Axis::Horizontal, 984);

  SceneObject& bar =
      AddRow(area, {.name = "TopBar", .gap = 20, .padding = Insets{28, 28, 14, 14}, .color = kNight.WithAlpha(0.78f)});
  bar.Get<Image>().cornerRadius = Image::kRound;
  FixSize(bar, 760, 120);
  // 300 above the area's line puts the bar 150 above the screen's top, more than its own height of
  // 120, so none of it shows until it is tweened down.
  Float(bar, Alignment::Top, {0, 300});
  bar.Add<screens::AnchorTweenerComponent>();
  AddIcon(bar, "star", Theme::kStar, 72);
  auto& stars = bar.Add<screens::BarDisplayComponent>();
  stars.barImage = AddProgressBar(bar, Theme::kStar, 30);
  stars.label = AddLabel(bar, "", Theme::kHeading.In(Theme::kSurface));
  stars.label->wrap = false;
  home.totalStarsDisplay = stars;
  home.topBar = bar;

  SceneObject& slot = AddUiChild(area, "Progression");
  // Has to come before the Get below, which looks for the controller on this same slot.
  BuildProgressionCard(slot);
  // At rest the card hangs 40 below the screen's top: the area's -150 plus 110.
  Float(slot, Alignment::Top, {0, 110});
  FixSize(slot, 984, 0);
  slot.Add<screens::AnchorTweenerComponent>();
  auto& card = slot.Get<screens::UserProgressionUIController>();
  // The card does not refresh by itself; the home controller gets a reference to it and decides
  // when it changes.
  card.autoUpdateUI = false;
  card.AddOnPanelClickListener([home = Ref(home)] {
    // The listener holds a Ref and tests it, so a click that comes after the controller is gone
    // does nothing.
    if (home) home->OnToggleTopBar();
  });
  home.userProgressionUIController = card;
}

// Adds a button that runs an action on the controller. The click handler holds the controller by
// Ref and checks it first, and Keep ties the subscription to the button's lifetime.
Button& AddAction(Element parent, std::string_view key, ButtonKind kind, std::string icon,
                  std::function<void(GamifiedUserHomeController&)> action, GamifiedUserHomeController& home) {
  Button& button = AddButton(parent, key, {.kind = kind, .icon = std::move(icon)});
  button.Keep(button.onClick.Add([home = Ref(home), action = std::move(action)] {
    if (home) action(*home);
  }));
  return button;
}

// Adds the lower controls, the exit button, the celebration banner and the guide that uses them.
// The guide goes on the canvas object itself, where AddConfetti looks for it.
void AddControls(SceneObject& canvas, GamifiedUserHomeController& home) {
  SceneObject& bottom = AddColumn(canvas, {.name = "Bottom", .gap = Theme::kGap, .align = Alignment::Center});
  Float(bottom, Alignment::Bottom, {0, 90});
  FixSize(bottom, 984, 0);

  SceneObject& hint =
      AddRow(bottom, {.name = "Hint", .gap = 20, .padding = Insets{40, 40, 24, 24}, .color = kNight.WithAlpha(0.72f)});
  hint.Get<Image>().cornerRadius = 40;
  FixSize(hint, 920, 0);
  AddIcon(hint, "star", kMint, 64);
  // Starts empty, since the guide writes one of its hints into it.
  Text& hintText = AddLabel(hint, "", Theme::kBody.Sized(46).In(Theme::kSurface).Lines(2));
  Grow(hintText);

  // A stack lays its children over one another, so the take-off, resting and leave buttons share
  // one place. The fixed size keeps the hint above from jumping when they are swapped.
  SceneObject& buttons = AddStack(bottom, {.name = "Buttons", .align = Alignment::Center});
  FixSize(buttons, 984, Theme::kTouchSize);
  Button& takeOff = AddAction(
      buttons, "gamified_home_take_off", ButtonKind::Primary, "rocket",
      [](GamifiedUserHomeController& h) { h.OnFlyToPlanet(); }, home);
  takeOff.Object().name = "TakeOff";
  FixSize(takeOff, 620, Theme::kTouchSize);
  home.flyToOrbitButton = takeOff.Object();
  home.cockpitFeedbacks.push_back(
      takeOff.Object().Add<FeedbackPlayer>().Add(PunchScaleFeedback(takeOff.Object(), {0.08f, 0.08f, 0.08f}, 0.7f)));

  // Looks like a quieter copy of the take-off button, with the same text and size, but calls
  // another handler, so a tap while the flight is not available can still be answered. It starts
  // hidden in favour of the active one.
  Button& resting = AddAction(
      buttons, "gamified_home_take_off", ButtonKind::Secondary, "rocket",
      [](GamifiedUserHomeController& h) { h.OnFlyToPlanetInactive(); }, home);
  resting.Object().name = "TakeOffResting";
  FixSize(resting, 620, Theme::kTouchSize);
  resting.Object().SetActive(false);
  home.flyToOrbitButtonInactive = resting.Object();

  Button& leave = AddAction(
      buttons, "gamified_home_leave_orbit", ButtonKind::Overlay, "home",
      [](GamifiedUserHomeController& h) { h.OnLeaveOrbitButtonClicked(); }, home);
  leave.Object().name = "LeaveOrbit";
  home.leaveOrbitButton = leave.Object();

  Button& exit = AddIconButton(canvas, "close", ButtonKind::Overlay, "ExitHome");
  Float(exit, Alignment::BottomLeft, {Theme::kMargin, 90});
  exit.Keep(exit.onClick.Add([home = Ref(home)] {
    if (home) home->OnExit();
  }));
  home.exitButton = exit.Object();

  auto& guide = canvas.Add<screens::GamifiedHomeGuide>();
  guide.home = home;
  guide.hintPanel = hint;
  guide.hint = hintText;
  // These are text keys and not the texts themselves.
  guide.cockpitKey = "gamified_home_hint_cockpit";
  guide.finishedKey = "gamified_home_hint_finished";
  guide.orbitKey = "gamified_home_hint_orbit";

  SceneObject& banner = AddColumn(canvas, {.name = "Celebration",
                                           .gap = 12,
                                           .padding = Insets::All(48),
                                           .align = Alignment::Center,
                                           .color = kNight.WithAlpha(0.8f)});
  banner.Get<Image>().cornerRadius = 48;
  Float(banner, Alignment::Bottom, {0, 300});
  AddIcon(banner, "trophy", Theme::kStar, 160);
  AddLabel(banner, "gamified_home_celebration", Theme::kDisplay.In(Theme::kStar).Centered());
  AddLabel(banner, "gamified_home_celebration_text", Theme::kBody.Sized(46).In(Theme::kSurface).Centered());
  guide.celebrationBanner = banner;
}

/// The orbit's map at the screen's edge: the mission's progress as a bar filling upward, a point on it for each stage
/// to fly to, and the ship's icon.
void AddMinimap(SceneObject& canvas, GamifiedUserHomeController& home) {
  constexpr float kHeight = 560;
  SceneObject& map = AddUiChild(canvas, "Minimap");
  // The map is 96 taller than the track, 656 against 560, which leaves 48 free at either end.
  RectOf(map).Pin(Alignment::Right, {-36, 40}).SetSizeDelta({96, kHeight + 96}).SetMirrorable(true);
  Image& ground = map.Add<Image>();
  ground.color = kNight.WithAlpha(0.7f);
  ground.cornerRadius = Image::kRound;
  auto& minimap = map.Add<screens::GamifiedUserHomeMinimapComponent>();

  Image& track = AddShape(map, "Track", Theme::kSurface.WithAlpha(0.18f), {16, kHeight});
  RectOf(track).Pin(Alignment::Center);
  Image& fill = AddShape(track, "Fill", kMint, {}, Image::kRound);
  RectOf(fill).Fill();
  fill.fillDirection = FillDirection::Up;
  fill.fillKeepsEnds = true;
  // Starts empty; the minimap component raises it through its fillBar reference.
  fill.SetFillAmount(0);
  minimap.fillBar = fill;

  // The path runs up the track from its bottom, in the map's own units.
  SceneObject& path = AddUiChild(map, "Path");
  // 48 is half of the map's extra height, so the path begins exactly at the track's lower end and
  // ends 560 higher at its upper end. Change the map's height, the track and this offset together.
  RectOf(path).Pin(Alignment::Bottom, {0, 48}).SetSizeDelta({0, 0});
  minimap.spline = path.Add<Spline>(Spline::Settings{{{0, 0, 0}, {0, kHeight, 0}}});

  SceneObject& points = AddUiChild(map, "Waypoints");
  RectOf(points).Fill();
  minimap.waypointContainer = points;
  // A template that furnishes one waypoint each time it is run. It captures nothing, so it does
  // not depend on this function's locals. The follower it adds gets no spline here, unlike the
  // ship icon's below.
  minimap.waypoint = [](SceneObject& point) {
    RectOf(point).SetSizeDelta({Theme::kTouchSize * 0.6f, Theme::kTouchSize * 0.6f});
    auto& dot = point.Add<Image>();
    dot.color = Theme::kSurface;
    dot.cornerRadius = Image::kRound;
    dot.shadow = {kMint.WithAlpha(0.6f), {}, 18};
    point.Add<screens::MinimapWaypointComponent>().button = MakeButton(point);
    point.Add<SplineFollower>().facesForward = false;
  };

  SceneObject& ship = AddUiChild(map, "ShipIcon");
  RectOf(ship).SetSizeDelta({72, 72});
  auto& follower = ship.Add<SplineFollower>();
  // The path runs straight up; without this the icon would be turned to face along it.
  follower.facesForward = false;
  follower.SetSpline(minimap.spline);
  AddIcon(ship, "rocket", Theme::kStar, 64);
  minimap.shipImageContainer = ship;
  home.minimap = minimap;
}

// Lays a nearly black sheet over the whole canvas, with a CanvasGroup through which the controller
// can fade it. The group lets touches through, so the controls below still work even while it is
// visible.
void AddMask(SceneObject& canvas, GamifiedUserHomeController& home) {
  SceneObject& mask = AddUiChild(canvas, "Mask");
  RectOf(mask).Fill();
  mask.Add<Image>().color = Color::Hex(0x03040F);
  auto& group = mask.Add<CanvasGroup>();
  group.blocksRaycasts = false;
  home.mask = group;
}

// Adds one particle system for each colour and lists them in the guide, which starts them. Being
// on the rig, they go off ahead of the ship wherever it is on its path.
void AddConfetti(SceneObject& rig, screens::GamifiedHomeGuide& guide) {
  const Color colours[] = {Theme::kStar, kMint, kCoral, Color::Hex(0x9A8CFF)};
  for (int i = 0; i < 4; ++i) {
    // Even numbers go to the left and odd ones to the right, so either side gets two of the four
    // colours.
    SceneObject& object = rig.AddChild("Confetti", {(i % 2 ? 1.0f : -1.0f) * 0.025f, 0.01f, 0.05f});
    auto& burst = object.Add<ParticleSystem>();
    burst.SetMaterial(materials::Twinkle());
    burst.playOnEnable = false;
    burst.loop = false;
    burst.duration = 2.5f;
    // With a duration of 2.5 this makes about 100 particles for each system, roughly 400 in all.
    burst.rateOverTime = 40;
    // Keeps the particles moving with the rig; otherwise a flying ship would leave them behind.
    burst.worldSpace = false;
    burst.castsShadows = false;
    burst.shape = EmitterShape::Sphere;
    burst.radius = 0.004f;
    burst.startLifetime = {1.2f, 2};
    burst.startSpeed = {0.008f, 0.02f};
    burst.startSize = {0.002f, 0.0035f};
    burst.startColor = colours[i];
    burst.alphaOverLifetime = {1, 1, 0};
    guide.confetti.push_back(burst);
  }
}

/// A lit ball that is brighter where the sun falls.
Sprite PlanetPicture(const std::string& address, Color light, Color deep) {
  // The picture is shared under its address, so each pair of colours needs an address of its own;
  // a second pair under the same one would get the first picture.
  return Sprite::FromTexture(Assets::Shared<Texture>(address, [light, deep] {
    return PaintTexture(128, 128, [light, deep](Vector2 at) {
      const Vector2 offset = at - Vector2{0.5f, 0.5f};
      if (offset.Length() > 0.5f) return Color{1, 1, 1, 0};
      // The distance from the bright spot at the upper left sets the mix. The ball's middle is
      // 0.23 away, giving a shade of about 0.3, and the farthest point of its edge 0.73, giving
      // about 0.95, so the deep colour is nearly reached there.
      const float shade = Clamp01(Distance(at, {0.35f, 0.68f}) * 1.3f);
      return Lerp(light, deep, shade);
    });
  }));
}

}  // namespace

// Fills the controller step by step; several later steps read what earlier ones stored or created,
// so keep their order.
void BuildGamifiedHome(SceneObject& root) {
  auto& home = root.Add<GamifiedUserHomeController>();
  home.allowMissionNavigation = true;
  AddWorld(root, home);

  auto& orbit = root.AddChild("OrbitSpline").Add<Spline>(Spline::Settings{OrbitPoints(), true});
  auto& entry = root.AddChild("EntrySpline").Add<Spline>(Spline::Settings{kEntryPoints});
  // The entry's last point is the orbit's first, so a follower passes from one spline to the other
  // without a jump.
  entry.followUp = orbit;
  home.orbitSpline = orbit;
  home.entrySpline = entry;
  // The trail runs a little below the stages, where the view looks down on it.
  std::vector<Vector3> trail;
  // Samples by length, so the dots are evenly spaced even where the spline's points are not. The
  // last one stops 1/720 short of the full turn, so none falls on the first. As 720 divides by 4,
  // the larger dot at every fourth place also continues evenly across the join.
  for (int i = 0; i < 720; ++i)
    trail.push_back(orbit.PointAt(orbit.Length() * static_cast<float>(i) / 720) - Vector3{0, 0.011f, 0});
  AddMesh(root.AddChild("OrbitTrail"), OrbitTrailMesh(trail), MakeMaterial({.lit = false, .glow = 0.8f}));

  SceneObject& rig = root.AddChild("CameraRig");
  // In world units the position is a distance along the spline, so 0 is the dock. The orbit is
  // reached through the entry's followUp.
  rig.Add<SplineFollower>().SetSpline(entry).SetMode(SplineFollower::Mode::WorldUnits).SetPosition(0);
  home.cameraContainerEntry = rig;
  AddShip(rig, home);
  AddCameras(root, rig, home);
  home.experiencesContainer = root.AddChild("Stages");
  // Stored, not run: the controller calls these to fill a stage when it needs one.
  home.oneItemStage = [](SceneObject& stage) { BuildItemStage(stage, false); };
  home.twoItemStage = [](SceneObject& stage) { BuildItemStage(stage, true); };
  home.lockedStage = BuildLockedStage;
  home.finalStage = BuildFinalStage;

  // Given by position, so a new sound must not be slipped in between without matching the
  // controller's order.
  home.soundEffects = {Sfx("home/stage_appear"), Sfx("home/cockpit_hum"), Sfx("home/stage_select"),
                       Sfx("home/dive"),         Sfx("home/toggle_bar"),  Sfx("home/celebrate")};
  home.audioSource = root.Add<AudioSource>();
  // The music has a source of its own, apart from the effects on the root, because it loops and
  // belongs to another mixer group.
  home.musicAudioSource =
      root.AddChild("Music").Add<AudioSource>({.clip = Music("home_orbit"), .loop = true, .group = MixerGroup::Music});

  SceneObject& canvasObject = root.AddChild("Canvas");
  Canvas& canvas = MakeCanvas(canvasObject, 5);
  home.uiContainer = canvas.Object();
  AddTopArea(canvas.Object(), home);
  AddControls(canvas.Object(), home);
  AddMinimap(canvas.Object(), home);
  AddMask(canvas.Object(), home);
  AddConfetti(rig, canvas.Object().Get<screens::GamifiedHomeGuide>());
  root.Add<screens::HomeSwipes>().home = home;
  // Comes last, when the splines, ship, cameras and controls it may draw on are already in the
  // controller.
  AddHomeIntro(root, home);
}

void AddGamifiedHome(SceneObject& sceneRoot) {
  // Only hands over the builder. The costly 3D scene is not made here but when the container runs
  // its template.
  sceneRoot.AddChild("UserMissionsScreen").Add<screens::GamifiedUserHomeContainer>().controllerTemplate =
      BuildGamifiedHome;
}

// Builds the card as a button with a planet picture in two versions, and gives both to the
// StartGameViewButton so that it can swap them.
void BuildStartGameViewCard(SceneObject& root) {
  SceneObject& card = MakeRow(root, {.gap = 28, .padding = Insets::All(Theme::kPadding), .color = kNight});
  card.Get<Image>().cornerRadius = Theme::kRadius;
  card.Get<Image>().shadow = Theme::kShadow;
  auto& entry = root.Add<screens::StartGameViewButton>();
  entry.button = MakeButton(card);
  entry.button->Object().name = "EnterSpaceHome";
  SceneObject& art = AddArtboard(card, {170, 170});
  // White leaves the sprite's own colours untinted.
  entry.image = PlaceShape(art, "Planet", {0, 0}, {150, 150}, Color::White());
  entry.activeImage = PlanetPicture("home/entry_active", kMint, Theme::kGood);
  entry.inactiveImage = PlanetPicture("home/entry_resting", kMist, Theme::kOutline);
  // Begins with the resting picture until the component chooses otherwise.
  entry.image->sprite = entry.inactiveImage;
  AddIcon(*entry.image, "rocket", kNight, 80);
  SceneObject& texts = AddColumn(card, {.name = "Texts", .gap = 8});
  Grow(texts);
  AddLabel(texts, "gamified_home_enter", Theme::kTitle.Sized(54).In(Theme::kSurface));
  AddLabel(texts, "gamified_home_enter_text", Theme::kBody.In(kMist).Lines(3));
  // RTLIcon takes care of the arrow's direction in languages written from right to left.
  AddIcon(card, "chevron-right", kMist, 72).Object().Add<catalog::RTLIcon>();
}

void RegisterGamifiedHome() {
  // The name must be the one that BuildGamifiedHome passes to Music, or the home would ask for a
  // piece that was not registered.
  RegisterMusic(
      "home_orbit",
      {.beatsPerMinute = 84, .keyNote = 62, .chords = {0, 5, 3, 4}, .lead = Timbre::Bell, .energy = 0, .seed = 77});
}

}  // namespace orvessa::content
