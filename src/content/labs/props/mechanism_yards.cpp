/*
 * Lays out yards of moving and switched props along the z axis, so the hero meets them one after
 * another. Wire joins a device to the object it drives, and the other builders place props
 * directly and then add what these need from outside, such as the hero. Lanes makes its props from
 * a shared kit and hands them to one movement controller, which needs the kit set up first.
 * BalloonRelease is the one component here that acts over time.
 */
#include "content/labs/props/landscape.h"
#include "content/labs/props/yards.h"
#include "content/props/mechanisms/hazards.h"
#include "content/props/mechanisms/lifts.h"
#include "content/props/mechanisms/switches.h"
#include "content/props/pickups.h"
#include "platform/physics/colliders.h"
#include "platform/scene/routine.h"
#include "world/builders/authored_objects.h"
#include "world/builders/hover_course/hovering_platform.h"
#include "world/builders/spawner/lanes.h"
#include "world/objects/landing/grabbable_target.h"
#include "world/objects/switches/switch_bindable.h"
#include "world/objects/triggers/player_triggers.h"
#include "world/scene/scale_by_distance.h"

namespace orvessa::content::yards {

using world::PlaceUnder;

namespace {

/// On foot the hero never lets go of a balloon, so this does it after a while.
class BalloonRelease : public Component {
 public:
  Ref<Hero> hero;

 private:
  void OnFirstFrame() override { StartRoutine(Run()); }
  Routine Run() {
    // The handle is looked up once, and the loop then runs for as long as the routine does, so the
    // balloon can be ridden again and again.
    for (const Ref handle = Object().Get<world::GrabbableTarget>();;) {
      while (!handle->HasTargets()) co_await NextFrame();
      // The time runs from the frame in which the grab is noticed. The release and the reset of
      // the glide force then follow in the same frame.
      co_await Seconds(3.5);
      handle->DidStopGrabbing(*hero);
      hero->playerGroundBehaviour.glideController.ResetCurrentForce();
    }
  }
};

// The driven object is placed first, because the binding needs it. The device's template must
// carry an IActivationSwitch, or there is nothing to bind to.
void Wire(SceneObject& root, const Template& target, Vector3 targetPlace, const Template& device, Vector3 devicePlace) {
  SceneObject& driven = PlaceUnder(root, target, targetPlace);
  PlaceUnder(root, device, devicePlace).Get<world::IActivationSwitch>().AddBinding(driven);
}

/// One of two rows of minerals, drawn anew each time.
void AddLuckyRow(SceneObject& root, Vector3 place) {
  auto rows = std::make_shared<world::HoveringPlatformConfiguration>();
  for (const auto kind : {input::CollectableType::Mineral2, input::CollectableType::Mineral3}) {
    // Each configuration is a full row of three minerals of one kind, at x -2, 0 and 2, so the
    // kinds never mix within a row.
    auto& row = rows->configurations.emplace_back();
    for (const float x : {-2.0f, 0.0f, 2.0f}) row.entries.push_back({Mineral(kind), {x, 0, 0}});
  }
  auto& spawner = root.AddChild("LuckyRow", place).Add<world::HoverPlatformRandomConfigurationSpawner>();
  spawner.configurationAsset = std::move(rows);
  // The options are the positions of the two configurations above; a further row would need its
  // own entry here.
  spawner.options = {0, 1};
}

}  // namespace

void Switches(SceneObject& root, Hero&) {
  AddLandscape(root, Palette::Meadow(), 7);
  Wire(root, SpikeTrap(), {0, 0, 8}, FloorButton(), {0, 0, 4});
  // The battery lies at z 12, ahead of its socket at 17 and the force field at 21, so the hero
  // passes it before it is needed.
  PlaceUnder(root, Battery(), {0, 1, 12});
  Wire(root, ForceField(), {0, 0, 21}, BatterySocket(), {0, 0, 17});
  Wire(root, SpikeTrap(), {0, 0, 26.6f}, PressurePlate(3), {0, 0, 25});
}

void Hazards(SceneObject& root, Hero&) {
  AddLandscape(root, Palette::Canyon(), 8);
  PlaceUnder(root, HeatVent(), {0, 0, 4});
  PlaceUnder(root, Robot(), {0, 0, 9});
  PlaceUnder(root, Robot(3), {0, 0, 13});
  SceneObject& pendulum = PlaceUnder(root, Pendulum(), {0, 0, 18});
  // The box reaches 5 to each side, from the ground up to 4, and 2 before and behind the pendulum.
  // As a trigger it notices the hero without blocking the way.
  pendulum.Add<BoxCollider>({.size = {10, 4, 4}, .center = {0, 2, 0}, .isTrigger = true});
  pendulum.Add<world::MovingObstacleAreaTrigger>();
  PlaceUnder(root, BlackHole(), {0, 2, 26});
}

void Lifts(SceneObject& root, Hero& hero) {
  const Palette palette = Palette::Meadow();
  // Water and islands take the place of the usual landscape, so the gaps between the platforms are
  // real ones.
  PlaceUnder(root, Water({320, 320}), {0, -0.7f, 0});
  AddMountainRing(root, palette, {0, -1, 0}, 140);
  AddSolidIsland(root, palette, {}, 4);
  PlaceUnder(root, Raft(), {0, 0, 5.5f});
  PlaceUnder(root, GhostPlatform(), {0, 0, 9.5f});
  // The second island is centred at z 28 and carries the props from the boost pad at 18 to the
  // tractor beam at 40.
  AddSolidIsland(root, palette, {0, 0, 28}, 17, 1);
  PlaceUnder(root, BoostPad(), {0, 0, 18});
  PlaceUnder(root, Balloon(), {0, 0, 25}).Add<BalloonRelease>().hero = hero;
  PlaceUnder(root, Trampoline(), {0, 0, 29.5f});
  PlaceUnder(root, TractorBeam(), {0, 5, 40});
}

void Lanes(SceneObject& root, Hero& hero) {
  using Type = world::LaneBaseConfiguration::ElementType;
  AddLandscape(root, Palette::Candy(), 8);
  world::LaneBaseConfiguration kit;
  // Small blockers have two entries, which gives the kit two looks for that type.
  kit.availableElements = {{Type::BlockerSmall, Asteroid(0.7f, 1)},
                           {Type::BlockerSmall, Asteroid(0.7f, 2)},
                           {Type::BlockerLarge, Asteroid(1.2f, 3)},
                           {Type::CollectableSmall, Mineral()},
                           {Type::CollectableLarge, Star(30)}};
  // Setup follows the filling of the list and comes before the first GetElement, which draws on
  // it.
  kit.Setup();
  auto& lanes = root.Add<world::LaneBasedElementsMovementController>();
  constexpr Type kPattern[] = {Type::BlockerSmall, Type::CollectableSmall, Type::BlockerLarge, Type::CollectableLarge};
  for (int row = 0; row < 12; ++row) {
    const Type type = kPattern[row % 4];
    // Rows stand 3.5 apart, from z 7 for row 0 to z 45.5 for row 11.
    SceneObject& item = PlaceUnder(root, kit.GetElement(type), {0, 1.3f, 7 + 3.5f * row});
    // The remainder by 3 sets the size and the parity sets the sign: rows 0 to 5 get 0, 1.2, -2.4,
    // 0, -1.2 and 2.4. Every third row therefore has no sideways speed.
    const float speed = static_cast<float>(row % 3) * (row % 2 ? 1.2f : -1.2f);
    lanes.elements.push_back({.type = type, .movement = {speed, 5, -5}, .item = item});
    auto& growth = item.Add<world::ScaleByDistance>();
    growth.Setup(hero.Object(), Vector3::One());
    growth.minDistance = 15;
    growth.maxDistance = 40;
    growth.minScale = Vector3::One() * 0.1f;
  }
  // The lucky row lies past the last lane at z 45.5, and the two convertible minerals below lie
  // before the first at z 7.
  AddLuckyRow(root, {0, 1, 52});
  PlaceUnder(root, ConvertibleMineral(input::CollectableType::Mineral3, false, 30), {0, 1, 2});
  PlaceUnder(root, ConvertibleMineral(input::CollectableType::Mineral2, true, 5), {0, 1, 4});
}

}  // namespace orvessa::content::yards
