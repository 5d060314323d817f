#include "content/games/hover_boots/flora.h"
#include "content/games/hover_boots/hover_level.h"
#include "content/games/hover_boots/levels.h"
#include "content/guidelines/goal_pictures.h"
#include "content/props/delivery.h"
#include "content/props/effects.h"
#include "content/props/hover_course_kit.h"
#include "content/props/pickups.h"
#include "input/motion/motion_input_declaration.h"
#include "requirements/collecting/delivery.h"
#include "requirements/waits/place_conditions.h"
#include "requirements/waits/timers.h"
#include "world/objects/collectables/carriables_unpack_pad.h"
#include "world/objects/collectables/collectable_flower.h"
#include "world/scene/animated_teleportation_controller.h"

// A garden island with a bed for each kind of flower. The flowers wait at the far end of looping walkways, or on
// islets all round, and are carried home one by one.
namespace orvessa::content {
namespace {

using namespace requirements;
using enum CoursePiece;
using input::GuidelineType;
using Course = world::HoveringCourseCreator;
using PlayerRef = Ref<player::PlayerCharacterController>;

constexpr float kBedRadius = 2.6f;
constexpr Color kMarkerColor = Color::Hex(0xE0409C);

Quaternion Heading(float degrees) { return Quaternion::Euler(0, degrees, 0); }

/// Builds the garden, and the script that follows its deliveries.
class Garden {
 public:
  /// The beds stand `bedDistance` from the middle, in the given directions.
  Garden(HoverLevel& level, float radius, float bedDistance, const std::vector<float>& bedHeadings)
      : level_(level), radius_(radius), delivery_(level.Intro().Then<DeliverySetupRequirement>()) {
    level.lagoon.AddIsland({}, radius);
    level.lagoon.KeepClear({}, {}, bedDistance + kBedRadius);
    for (const float heading : bedHeadings) {
      const auto kind = kFlowerKinds[delivery_.deliveryConfigurations.size()];
      SceneObject& bed = Instantiate(DeliveryPad(kind, kBedRadius), Heading(heading) * Vector3{0, 0, bedDistance},
                                     Heading(heading), &level.World());
      auto& pad = bed.Get<world::CarriablesUnpackPad>();
      pad.wrongTypeScoreReduction = 25;
      level.lagoon.Pave(bed.Position(), kBedRadius + 0.8f);
      delivery_.deliveryConfigurations.push_back({.unpackPad = pad, .type = kind, .targetAmount = 0});
    }
  }

  /// A walkway that leaves the island in this direction and comes back beside its own gate. `bend` turns it round, and
  /// the flower waits in the middle of that.
  Course& AddLoop(float heading, const std::vector<CoursePiece>& bend, bool withTank = true) {
    std::vector pieces{Start, Up};
    pieces.insert(pieces.end(), bend.begin(), bend.end());
    pieces.insert(pieces.end(), {Down, Straight});
    // Nobody can fall past the rails, and stepping off onto the island must not count as a fall.
    Course& course =
        AddHoverCourse(level_.World(), {.palette = LagoonPalette(), .rails = true, .respawnOnFall = false}, pieces);
    const auto count = static_cast<float>(pieces.size());

    const float halfSpan = PointOnCourse(course, count - 0.01f).x / 2, gateSide = std::abs(halfSpan) + 3;
    const Vector3 gate{-halfSpan, 0, std::sqrt(radius_ * radius_ - gateSide * gateSide)};
    course.Object().SetPosition(Heading(heading) * gate).SetRotation(Heading(heading));

    for (const float along : {1.2f, 1.5f, 1.8f, count - 1.8f, count - 1.5f, count - 1.2f}) {
      PlaceOnCourse(course, Star(5, input::CollectableType::SpaceGlow, 1.1f), along, {0, 1, 0});
    }
    if (withTank) PlaceOnCourse(course, OxygenTank(2), 2.3f, {0, 1, 0});
    PlaceOnCourse(course, Flower(input::CollectableType::Flower1, 50, 3.3f), count / 2);
    level_.lagoon.Pave(course);
    for (const Vector3 end : {PointOnCourse(course, 0, {0, 0, -3}), PointOnCourse(course, count, {0, 0, 3})})
      level_.lagoon.KeepClear(end, {}, 4);
    level_.MarkWhile(course.Object(), kMarkerColor, 2, [player = Player(), course = Ref(course), radius = radius_] {
      const bool isOnIsland = player->Object().Position().Length() < radius - 4;
      return isOnIsland && !player->IsCarryingItem() && !course->IsCourseLocked();
    });
    Enlist(course);
    return course;
  }

  /// A flower on an islet of its own, with a tank that whoever picks it cannot miss.
  void AddIslet(float heading, float distance) {
    const Vector3 place = Heading(heading) * Vector3{0, 0, distance};
    level_.lagoon.AddIsland(place, 3.5f);
    level_.lagoon.KeepClear({}, place, 3.2f);
    // A delivery counts one flower for each course, so the islet is a course without pieces.
    Course& course = level_.World().AddChild("Islet", place).Add<Course>();
    const Ref flower = Instantiate(Flower(), &course.Object()).Get<world::CollectableFlower>();
    Instantiate(OxygenTank(3.4f), place + Heading(heading) * Vector3{1.6f, 1, 0}, Quaternion::Identity(),
                &course.Object());
    level_.MarkWhile(course.Object(), kMarkerColor, 3.5f,
                     [player = Player(), flower] { return !player->IsCarryingItem() && !flower->WasCarried(); });
    Enlist(course);
  }

  /// Draws each flower's kind anew for every play. Otherwise they take the beds' kinds in turn.
  void DrawKindsAtRandom() { delivery_.randomizeCourses = true; }

  /// Where the therapist allows it, a delivery takes the player straight to the next gate.
  void OfferTeleport() {
    delivery_.canTeleportToNextCourse = true;
    level_.World().AddChild("Teleporter").Add<world::AnimatedTeleportationController>().effectPrefab =
        SparkleBurst(Color::Hex(0xA8FFF4), "game/teleport");
  }

  /// Play ends when every flower is in its bed.
  void AwaitDeliveries() {
    level_.Play().Then<DeliveryMonitorRequirement>().configuration = delivery_;
    level_.Outro().Saying("hover/garden_blooms");
    level_.lagoon.Grow(static_cast<int>(delivery_.courseConfigurations.size()));
  }

  SceneObject& FirstBed() const { return delivery_.deliveryConfigurations.front().unpackPad->Object(); }
  PlayerRef Player() const { return level_.Player(); }

 private:
  void Enlist(Course& course) {
    auto& beds = delivery_.deliveryConfigurations;
    auto& bed = beds[delivery_.courseConfigurations.size() % beds.size()];
    ++bed.targetAmount;
    delivery_.courseConfigurations.push_back({.course = course, .type = bed.type});
  }

  HoverLevel& level_;
  float radius_;
  DeliverySetupRequirement& delivery_;
};

void TeachStopping(Script& script) {
  auto& stop = script.Teach(GuidelineType::HoverStopMoving, input::MotionInputDeclaration::MoveForward, "hover/stop");
  stop.motionType = missions::MotionType::AbsValue;
  stop.valueMax = 0.12f;
}

/// Just before the first bend; or after a while, for a player who has not found the way there.
void TeachLeaning(Script& script, SceneObject& player, SceneObject& bend) {
  auto& arrival = script.Then<ObjectInRadiusRequirement>();
  arrival.target = player;
  arrival.destination = bend;
  arrival.radius = 9;
  script.With<DelayRequirement>().delay = 25;
  script.NeedsOnly(1);
  script.Teach(GuidelineType::RightLeftRotation, input::MotionInputDeclaration::Turn, "hover/lean");
}

LevelGoal DeliveryGoal() {
  return {.key = "delivery", .picture = goal_pictures::Delivery(), .voiceOver = "hover/match_flowers"};
}

LevelGoal SortingGoal() {
  return {.key = "sorting", .picture = goal_pictures::Sorting(), .voiceOver = "hover/sort_flowers"};
}

}  // namespace

void BuildFirstFlower(SceneObject& root) {
  HoverLevel level(root, {.type = HoverGameType::FlowerMatchCourse,
                          .time = LagoonTime::Morning,
                          .startPosition = {-12.7f, 0, 2},
                          .usesOxygen = false});
  Garden garden(level, 20, 13, {102});
  Course& loop = garden.AddLoop(0, {Straight2, Right, Right, Straight2}, false);
  level.MarkWhile(garden.FirstBed(), kMarkerColor, 1.5f,
                  [player = garden.Player()] { return player->IsCarryingItem(); });

  level.Announce("hover/welcome");
  level.StateGoal({.key = "first_flower", .picture = goal_pictures::Delivery(), .voiceOver = "hover/fetch_flower"});
  TeachFirstStep(level.Intro());
  TeachStopping(level.Intro());
  level.Announce("hover/through_the_gate");
  TeachLeaning(level.Play(), level.Player().Object(), *loop.course.at(3));
  level.Play().Say("hover/fetch_flower");
  garden.AwaitDeliveries();
}

void BuildTwinLoops(SceneObject& root) {
  HoverLevel level(root, {.type = HoverGameType::FlowerMatchCourse,
                          .time = LagoonTime::Twilight,
                          .startPosition = {-3, 0, 2},
                          .startHeading = -35});
  Garden garden(level, 20, 9, {90, 270});
  garden.AddLoop(0, {Straight, Right, Right, Straight});
  garden.AddLoop(180, {Straight, Left, Left, Straight});
  garden.OfferTeleport();
  level.Brief(DeliveryGoal());
  garden.AwaitDeliveries();
}

void BuildCloverLoops(SceneObject& root) {
  HoverLevel level(root, {.type = HoverGameType::FlowerMatchCourse,
                          .time = LagoonTime::Night,
                          .startPosition = {-3, 0, 1},
                          .startHeading = -20});
  Garden garden(level, 22, 8, {0, 120, 240});
  garden.AddLoop(0, {Left2, Right2, Right, Straight, Right, Right2, Left2});
  garden.AddLoop(120, {Up, Left, Left, Down});
  garden.AddLoop(240, {SmallStraight, Right, Right, SmallStraight});
  garden.DrawKindsAtRandom();
  garden.OfferTeleport();
  level.Brief(DeliveryGoal());
  garden.AwaitDeliveries();
}

void BuildLittleGarden(SceneObject& root) {
  HoverLevel level(root,
                   {.type = HoverGameType::FlowerSorting, .time = LagoonTime::Morning, .startPosition = {0, 0, 1}});
  Garden garden(level, 14, 9, {-42, 42});
  for (const float heading : {0, 125, 180, 235}) garden.AddIslet(heading, 30);
  level.Brief(SortingGoal());
  garden.AwaitDeliveries();
}

void BuildRainbowGarden(SceneObject& root) {
  HoverLevel level(root,
                   {.type = HoverGameType::FlowerSorting, .time = LagoonTime::Twilight, .startPosition = {0, 0, 1}});
  Garden garden(level, 15, 10, {-45, 45, 135, 225});
  for (const float heading : {0, 90, 180, 270}) garden.AddIslet(heading, 31);
  for (const float heading : {-22, 158}) garden.AddIslet(heading, 42);
  garden.DrawKindsAtRandom();
  level.Brief(SortingGoal());
  garden.AwaitDeliveries();
}

}  // namespace orvessa::content
