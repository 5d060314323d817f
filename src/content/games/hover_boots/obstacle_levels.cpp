/*
 * Turns a table of course pieces and features into a playable obstacle level. BuildObstacleCourse
 * lays the pieces, has Furnish set gems, thornballs or a tank on each, and puts an island at
 * either end. Planting follows once the course is paved, and then come the rules and the script.
 * The three public builders differ only in the plan they pass.
 */
#include "content/games/hover_boots/flora.h"
#include "content/games/hover_boots/hover_level.h"
#include "content/games/hover_boots/levels.h"
#include "content/guidelines/goal_pictures.h"
#include "content/props/effects.h"
#include "content/props/hover_course_kit.h"
#include "content/props/idle_motion.h"
#include "content/props/landmarks.h"
#include "content/props/pickups.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "requirements/collecting/max_score.h"
#include "requirements/modifiers/failure_rules.h"
#include "requirements/waits/player_conditions.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"

// One long walkway from island to island. Gems show the safe line past the thornballs.
namespace orvessa::content {
namespace {

using namespace requirements;
using enum CoursePiece;
using input::CollectableType;

// Shared by gems, tanks and thornballs, so a hazard sits at the same height as the pickups that
// lead past it.
constexpr float kPickupHeight = 1;

/// What stands on a piece.
enum class Feature {
  None,
  Gems,
  PassLeft,   ///< Thornballs close the right half.
  PassRight,  ///< And here the left.
  Gap,        ///< They close both sides.
  Tank,
};

// The feature may be left out, so an entry such as {Left2} is a bare piece.
struct Stretch {
  CoursePiece piece;
  Feature feature = Feature::None;
};

// The list runs from start to finish. The time has no default and should be given in each plan,
// while rails and width describe the usual walkway.
struct ObstacleCourse {
  LagoonTime time;
  bool rails = true;
  float width = 7;
  std::vector<Stretch> stretches;
};

// Fills an empty object with one thornball, in the form PlaceOnCourse takes as a prefab. The
// collider is a trigger, so the ball hurts without blocking the way.
void BuildThornball(SceneObject& root) {
  root.Add<SphereCollider>({.radius = 0.55f, .isTrigger = true});
  auto& thorns = root.Add<world::DamageDealingObstacle>();
  thorns.type = world::DamageDealerType::IceSpikes;
  thorns.damage = 0.2f;
  thorns.scoreReduction = 10;
  thorns.health.maxValue = thorns.health.currentValue = 1;
  thorns.hitEffect = Splash(Color::Hex(0xFF4A3D), "game/hit");
  // The motion sits on the child that holds the mesh, so the ball turns and bobs while its trigger
  // stays still on the root.
  AddMeshChild(root, "Look", Thornball()).Object().Add<IdleMotion>({.spin = 50, .sway = 12, .bob = 0.12f});
}

// Sets out one piece's feature. A place is the piece's index plus a share of its length, so share
// 0.6 of piece 5 is 5.6 along the course, and a positive offset lies to the right of the centre
// line.
void Furnish(const world::HoveringCourseCreator& course, int piece, Feature feature, float width) {
  const auto place = [&](const Template& prefab, float share, float right) {
    PlaceOnCourse(course, prefab, piece + share, {right, kPickupHeight, 0});
  };
  const auto gems = [&](CollectableType type, float right) {
    // Three gems in a row make a line to follow, which starts before the thornballs at 0.5 and 0.6
    // and ends beyond them.
    for (const float share : {0.3f, 0.5f, 0.7f}) place(Mineral(type, 10, 1), share, right);
  };
  // The outermost place for a thornball, 0.8 in from the side of the walkway: 2.7 at width 7 and
  // 2.2 at width 6.
  const float edge = width / 2 - 0.8f;
  // The open side as a sign, -1 for left. Only the two Pass cases use it.
  const float side = feature == Feature::PassLeft ? -1 : 1;

  switch (feature) {
    case Feature::None:
      break;
    case Feature::Gems:
      gems(CollectableType::Mineral3, 0);
      break;
    case Feature::PassLeft:
    case Feature::PassRight:
      // Gems run down the middle of the open half, 1.62 from the centre at width 7.
      gems(CollectableType::Mineral2, side * edge * 0.6f);
      // The balls take the opposite sign to the gems and fill the other half from near the centre
      // outwards. At width 7 they stand at 0.3, 1.5 and 2.7; at width 6 the third would pass the
      // edge, so there are two. Gaps of 1.2 between balls 1.1 across leave no room to slip
      // through.
      for (float across = 0.3f; across <= edge; across += 1.2f) place(BuildThornball, 0.6f, -side * across);
      break;
    case Feature::Gap:
      gems(CollectableType::Mineral2, 0);
      // The inner pair leaves an opening 2.1 wide, which is 3.2 between centres less a radius of
      // 0.55 on each side. The outer pair stands a little earlier on the piece. The order relies
      // on the edge lying beyond 1.6, which holds for any width above 4.8.
      for (const float right : {-edge, -1.6f, 1.6f, edge})
        place(BuildThornball, std::abs(right) < edge ? 0.6f : 0.5f, right);
      break;
    case Feature::Tank:
      place(OxygenTank(2), 0.5f, 0);
      break;
  }
}

// Builds the whole level from a plan. The course has to exist before it can be furnished or paved,
// and both islands and the paving must be recorded before Grow, which plants around them.
void BuildObstacleCourse(SceneObject& root, const ObstacleCourse& plan) {
  constexpr float kIslandRadius = 9;
  // The start is on the first island's lawn, which runs from z = -16 to z = 2.
  HoverLevel level(root, {.type = HoverGameType::Obstacle, .time = plan.time, .startPosition = {0, 0, -5}});
  std::vector<CoursePiece> pieces;
  // Keeps the order of the stretches, so one index finds both a piece and its feature.
  for (const Stretch& stretch : plan.stretches) pieces.push_back(stretch.piece);
  auto& course =
      AddHoverCourse(level.World(), {.palette = LagoonPalette(), .width = plan.width, .rails = plan.rails}, pieces);

  const int count = static_cast<int>(pieces.size());
  for (int i = 0; i < count; ++i) Furnish(course, i, plan.stretches[i].feature, plan.width);
  // Stands on the last piece, 0.4 of the way along it: with 18 pieces that is 17.4. Each plan
  // therefore leaves its last entry without a feature.
  PlaceOnCourse(course, FinishGate(plan.width + 1, 100), count - 0.6f);

  // The centre of the final island, 7 beyond the end of the walkway, so that its lawn of radius 9
  // reaches 2 back under it. The first island overlaps the start by the same amount.
  const Vector3 goal = PointOnCourse(course, count - 0.01f, {0, 0, kIslandRadius - 2});
  level.lagoon.AddIsland({0, 0, 2 - kIslandRadius}, kIslandRadius);
  // The height is dropped because lawns lie at y = 0, whatever the course has climbed or
  // descended.
  level.lagoon.AddIsland(goal.WithY(0), kIslandRadius);
  level.lagoon.Pave(course);
  // The number of pieces is the seed, so adding or removing a stretch also changes the plants.
  level.lagoon.Grow(count);

  // Both failure rules hold for the whole level and not just for one step of the script.
  level.Rules().Throughout<FailOnPlayerHealth>();
  level.Rules().Throughout<FailLevelOnRestartLevelTag>().failKey = "hover_too_many_thorns";
  level.Intro().Then<SetupHoverCourseScore>().courseConfigurations = {course};
  level.Brief({.key = "gate", .picture = goal_pictures::ThroughThorns(), .voiceOver = "hover/reach_the_gate"});
  // The only step of play, so the level is won by the finish tag alone, however many gems were
  // taken.
  level.Play().Then<WaitForPlayerHasTag>().tag = WaitForPlayerHasTag::Tag::ReachedFinishLineTag;
  level.Outro().Saying("hover/made_it");
}

using enum Feature;

}  // namespace

// The gentlest plan: four one-sided passes that alternate left and right, all on a Straight2, with
// no Gap. The rails and the width of 7 come from the defaults.
void BuildPetalPath(SceneObject& root) {
  BuildObstacleCourse(root, {.time = LagoonTime::Morning,
                             .stretches = {{StraightHalf},
                                           {Ramp, Gems},
                                           {Right2},
                                           {Straight, Gems},
                                           {Left2},
                                           {Straight2, PassLeft},
                                           {Left, Gems},
                                           {Straight, Tank},
                                           {Straight2, PassRight},
                                           {Right2},
                                           {Up, Gems},
                                           {Right, Gems},
                                           {Straight2, PassLeft},
                                           {Down, Tank},
                                           {Left2},
                                           {Straight2, PassRight},
                                           {Slide, Gems},
                                           {End}}});
}

// Adds four Gap stretches and puts thornballs on slopes as well. The passes still alternate, but
// PassRight on the Up piece is followed at once by PassLeft, so the player must cross over without
// a rest.
void BuildThornballAlley(SceneObject& root) {
  BuildObstacleCourse(root, {.time = LagoonTime::Twilight,
                             .stretches = {{StraightHalf},
                                           {Ramp, Gems},
                                           {Left2},
                                           {Straight2, PassRight},
                                           {Right, Gems},
                                           {Up, Gap},
                                           {Straight2, PassLeft},
                                           {Right, Tank},
                                           {Straight2, Gap},
                                           {Left, Gems},
                                           {Up, PassRight},
                                           {Straight2, PassLeft},
                                           {Left},
                                           {SmallStraight, Tank},
                                           {Straight2, Gap},
                                           {Right2},
                                           {Slide, PassRight},
                                           {Right, Gems},
                                           {Straight2, PassLeft},
                                           {Left2, Tank},
                                           {Slide, Gap},
                                           {End}}});
}

// Without rails and only 6 wide. The narrower walkway brings the edge in to 2.2, so a pass has two
// thornballs instead of three and its gems run 1.32 from the centre.
void BuildMoonlitRibbon(SceneObject& root) {
  BuildObstacleCourse(root, {.time = LagoonTime::Night,
                             .rails = false,
                             .width = 6,
                             .stretches = {{StraightHalf},
                                           {Ramp, Gems},
                                           {Right2},
                                           {Up, PassLeft},
                                           {Left, Gems},
                                           {SmallStraight, Gems},
                                           {Straight2, PassRight},
                                           {Left, Tank},
                                           {Up, Gap},
                                           {Right, Gems},
                                           {Straight2, PassLeft},
                                           {Right},
                                           {SmallStraight, Tank},
                                           {Straight2, PassRight},
                                           {Down, PassLeft},
                                           {Right2},
                                           {Straight2, Gap},
                                           {Left, Gems},
                                           {SmallStraight, Tank},
                                           {Down, PassRight},
                                           {Left2},
                                           {Straight2, PassLeft},
                                           {Right2},
                                           {Slide, Gap},
                                           {End}}});
}

}  // namespace orvessa::content
