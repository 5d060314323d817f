/*
 * Lays out the space-ship levels as rows of three cells across the lane, and scripts the flight
 * over them. Each level lays its lane first, then states its goal, then queues the flight and at
 * last the landing; script steps are queued here and play out later. The first launch begins
 * outside the ship and teaches steering in flight, while the orbit level splits its flight into
 * legs so that tanks can fall in between. In each lane the first row holds the start and the last
 * the end, and no row has more than one blocker, so there is a way past.
 */
#include "content/games/spaceship/levels.h"

#include "content/games/spaceship/spaceship_level.h"
#include "content/guidelines/goal_pictures.h"
#include "content/props/pickups.h"
#include "input/motion/motion_input_declaration.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/shapes.h"
#include "requirements/spaceflight/drop_from_orbit.h"

namespace orvessa::content {
namespace {

using input::GuidelineType;
using Row = SpaceShipLevel::RowTypes;
using enum world::LaneBaseConfiguration::ElementType;
namespace Motions = input::MotionInputDeclaration;

// Short names keep a row on one line, so the tables below can be read as a map of the lane.
constexpr auto N = None, Start = StartObject, End = EndObject;
constexpr auto Rock = BlockerSmall, Boulder = BlockerMedium, Big = BlockerLarge;
constexpr auto Gem = CollectableSmall, Gem2 = CollectableMedium, Gem3 = CollectableLarge;
constexpr auto Good = ConvertableCollectableGood, Bad = ConvertableCollectableBad;

/// Teaches the steering: the arm across the body moves the ship to that side.
void TeachSteering(SpaceShipLevel& level) {
  auto& steer = level.Intro().Teach(GuidelineType::MidlineCrossing, Motions::SteerSpaceShip, "spaceship/steer");
  // The absolute value is measured, so an arm movement to either side counts, from 0.12 up to 2.
  steer.motionType = missions::MotionType::AbsValue;
  steer.valueMin = 0.12f;
  steer.valueMax = 2;
}

/// A tank that falls burning from orbit onto a beacon in the lane, where the ship can catch it.
void BuildOrbitTank(SceneObject& root) {
  // Used as a prefab: DropAt hands this function over, and it fills the root it is given. Tank,
  // fire and impact ring are separate children, so that each can be switched on its own.
  auto& drop = root.Add<requirements::DropFromOrbitItem>();
  drop.dropSpeed = 38;
  drop.item = root.AddChild("Tank");
  OxygenTank(2.4f)(*drop.item);
  drop.item->SetLocalScale(2.2f);
  // Catching the tank hides it at once, but the fire is not its child and would burn on; that is
  // why the fire is also listed in stopOnCollection below.
  drop.toggleOffOnCollection = {drop.item};

  auto& fire = root.AddChild("Re-entry fire", {0, 1.5f, 0}).Add<ParticleSystem>();
  fire.SetMaterial(materials::Spark());
  fire.castsShadows = false;
  fire.rateOverTime = 70;
  fire.radius = 0.6f;
  fire.startLifetime = {0.3f, 0.6f};
  fire.startSpeed = {1, 3};
  fire.startSize = {1.2f, 2.2f};
  // The last colour is fully transparent, so sparks fade out instead of vanishing.
  fire.colorOverLifetime = {Color::White(), Color::Hex(0xFFB040), Color::Hex(0xFF3A20).WithAlpha(0)};
  drop.burnVisuals = {fire};
  drop.stopOnCollection = {fire};

  // Kept apart from the falling tank, as it belongs to the moment of reaching the beacon.
  drop.groundHitVisuals = root.AddChild("Impact");
  AddMeshChild(*drop.groundHitVisuals, "Glow",
               SharedMesh("spaceship/impact",
                          [] { return shapes::Torus(3.5f, 0.18f, 28, 4).Paint(Color::Hex(0x8CE8FF)).Glow(1).Build(); }),
               {}, materials::Glowing());
}

// Queues one drop as a step of the play script, so the tank falls when the script gets there and
// not while the level is built.
void DropAt(SpaceShipLevel& level, float z, float x) {
  // The ship's centre lies 2.25 above its origin (see AddSpaceShip), so the beacon sits level with
  // the middle of a ship at flight height.
  const float flight = SpaceShipLevel::kFlightHeight + 2.25f;
  auto& drop = level.Play().Then<requirements::DropObjectFromOrbit>();
  drop.prefab = BuildOrbitTank;
  // Spawn point and beacon share x and z, which makes the fall vertical.
  drop.spawnContainer = level.World().AddChild("Orbit", {x, 170, z});
  drop.landTarget = level.World().AddChild("Beacon", {x, flight, z});
  // The id is the whole part of z, so two drops need rows at different z to be told apart.
  drop.objectId = fmt::format("orbit_drop_{}", static_cast<int>(z));
  level.Play().Saying("spaceship/orbit_drop");
}

}  // namespace

void BuildFirstLaunch(SceneObject& root) {
  SpaceShipLevel level(root, {.sky = Sky::Sunset(),
                              .palette = Palette::Canyon(),
                              .music = "spaceship_launch",
                              .startAboard = false,
                              .speed = 11});
  // A gentle first lane: the small rocks come in rows 4, 7 and 10, one on each side and one in the
  // centre, with clear rows between them.
  level.AddLane({{N, Start, N},
                 {N, Gem, N},
                 {N, Gem, N},
                 {Gem, N, N},
                 {Gem, N, Rock},
                 {N, Gem, N},
                 {N, N, Gem},
                 {Rock, N, Gem},
                 {N, Gem, N},
                 {Gem, N, N},
                 {N, Rock, N},
                 {N, N, Gem},
                 {N, End, N}});
  level.StateGoal({.key = "spaceship_launch", .picture = goal_pictures::Rings(), .voiceOver = "spaceship/goal_launch"});
  // Boarding has to come before the flight, since startAboard is false here.
  level.BoardAndLaunch();
  level.StartFlight("spaceship/first_lane");
  // The same lesson as TeachSteering, but put into the play script after the start, so that the
  // player learns it with the ship already flying.
  auto& steer = level.Play().Teach(GuidelineType::MidlineCrossing, Motions::SteerSpaceShip, "spaceship/steer");
  steer.motionType = missions::MotionType::AbsValue;
  steer.valueMin = 0.12f;
  steer.valueMax = 2;
  // The landing point is asked for after AddLane has laid the lane that leads to it.
  level.FlyTo(level.LandingZ());
  level.Land();
}

void BuildMineralRun(SceneObject& root) {
  SpaceShipLevel level(root, {.music = "spaceship_cruise"});
  level.AddLane({{N, Start, N},
                 {N, Gem, N},
                 {Gem, N, Rock},
                 {Gem2, N, N},
                 {N, Boulder, Gem},
                 {Rock, N, Gem2},
                 {N, Gem, N},
                 {Gem, Rock, N},
                 {Gem2, N, Rock},
                 {N, Big, N},
                 {Rock, N, Gem3},
                 {N, Gem, Rock},
                 {Gem3, N, N},
                 {N, Boulder, Gem2},
                 {Gem, N, Rock},
                 {N, Gem3, N},
                 {Rock, N, Gem2},
                 {N, Gem, N},
                 {N, End, N}});
  level.StateGoal(
      {.key = "spaceship_minerals", .picture = goal_pictures::Rings(), .voiceOver = "spaceship/goal_minerals"});
  // Goes into the intro, so steering is practised before the ship sets off.
  TeachSteering(level);
  level.Fly("spaceship/collect_minerals");
  level.Land();
}

void BuildLookAlikes(SceneObject& root) {
  SpaceShipLevel level(root, {.sky = Sky::Space(), .palette = Palette::Frost(), .music = "spaceship_cruise"});
  // Good and bad pieces are told apart by colour in this level.
  level.Gatherer().discriminationType = games::MetricsGathererSpaceShip::DiscriminationType::Colors;
  // Each row with a Bad also holds a Good, so the player has to choose a side and cannot just
  // avoid the row.
  level.AddLane({{N, Start, N},  {N, Good, N},    {Good, N, Bad}, {Bad, N, Good},  {N, Rock, Good},
                 {Good, Bad, N}, {N, Good, Rock}, {Bad, Good, N}, {Good, N, Bad},  {N, Boulder, Good},
                 {Bad, N, Good}, {Good, Bad, N},  {N, Good, Bad}, {Rock, N, Good}, {Good, Bad, N},
                 {N, Good, N},   {Bad, N, Good},  {N, Rock, N},   {Good, N, Bad},  {N, End, N}});
  level.StateGoal({.key = "spaceship_lookalikes",
                   .picture = goal_pictures::LookAlikes(),
                   .voiceOver = "spaceship/goal_lookalikes"});
  level.Fly("spaceship/only_the_card");
  level.Land();
}

void BuildOrbitDrops(SceneObject& root) {
  SpaceShipLevel level(root, {.sky = Sky::Aurora(), .music = "spaceship_cruise", .speed = 14});
  level.AddLane({{N, Start, N},   {N, Gem, N},       {Gem2, N, Rock}, {N, N, N},       {Rock, N, Gem},
                 {N, Gem2, N},    {Gem, Boulder, N}, {N, N, N},       {N, Gem3, Rock}, {Gem, N, N},
                 {Rock, N, Gem2}, {N, N, N},         {Gem2, Rock, N}, {N, Gem, N},     {N, Big, Gem3},
                 {Gem, N, N},     {N, Gem2, N},      {Rock, N, Gem},  {N, Gem3, N},    {N, End, N}});
  level.StateGoal({.key = "spaceship_orbit_drops",
                   .picture = goal_pictures::OxygenTanks(),
                   .voiceOver = "spaceship/goal_orbit_drops"});
  level.StartFlight("spaceship/collect_minerals");
  // The tanks come down on the empty rows while the ship is under way, four seconds' flight ahead of it.
  for (const auto& [row, x] : {std::pair(3, -7.0f), std::pair(7, 7.0f), std::pair(11, 0.0f)}) {
    // Rows are counted from 0 and lie 30 m apart, and this has to agree with the lane. Row 3 lies
    // 90 m past kLaneStart, and the drop is queued for 70 m before it, at 20 m. Rows 3, 7 and 11
    // are blank in the table above; if rows are added or removed, these numbers must move with
    // them.
    const float z = SpaceShipLevel::kLaneStart + 30.0f * static_cast<float>(row);
    level.FlyTo(z - 70);
    DropAt(level, z, x);
  }
  level.FlyTo(level.LandingZ());
  level.Land();
}

}  // namespace orvessa::content
