/*
 * Lays out climbing levels as data: each Build function hands BuildClimbingLevel a look, a list of
 * pitch maps, a goal picture and a briefing. Single-column pitches go through Straight, which
 * reads its text from the bottom up, while winding ones are drawn with the top row first. In a
 * winding level the order of the list matters, because each map starts at the bottom in the column
 * where the one before ended at the top. A briefing is a callable that gets the script and the
 * pitch's index, counted from 0.
 */
#include "content/games/climbing/levels.h"

#include "content/games/climbing/climbing_level.h"
#include "content/guidelines/goal_pictures.h"
#include "input/motion/motion_input.h"

namespace orvessa::content {
namespace {

using games::ClimbingGameType;
using input::GuidelineType;
using Mode = ClimbingLevel::Mode;

/// Asks for pulls of this many metres in all, along the mask's axis.
void TeachPull(Script& script, GuidelineType figure, std::string voiceOver, Vector3 axis, float metres) {
  // Bound by reference, so that the settings below reach the script's own card and not a copy.
  auto& card = script.Teach(figure, input::MotionInputDeclaration::Climb, std::move(voiceOver));
  card.motionType = missions::MotionType::VectorAccumulated;
  card.vectorMask = axis;
  card.valueMin = 0.004f;  // Less in a frame is tremor.
  // Holds a distance here, not a time: TeachUp's 1.2 m takes 300 frames at the least pull of 4 mm,
  // and fewer with stronger ones.
  card.timeToSuccess = metres;
}

void TeachUp(Script& script) { TeachPull(script, GuidelineType::Climb, "climbing/pull", Vector3::Up(), 1.2f); }

void TeachSideways(Script& script) {
  TeachPull(script, GuidelineType::ClimbRight, "climbing/pull_sideways", Vector3::Right(), 0.5f);
}

/// One lesson and one word about the task, before the countdown.
auto Opening(void (*teach)(Script&), std::string voiceOver) {
  // Captures by value, because the callable is run after this function has returned.
  return [=](Script& script, int pitch) {
    if (pitch > 0) return;
    teach(script);
    script.Say(voiceOver);
  };
}

void BriefBeginner(Script& script, int pitch) {
  if (pitch == 0) {
    script.Say("climbing/welcome");
    TeachUp(script);
  } else {
    // BuildFirstHolds has three pitches, so bombs are explained at the third, the first whose map
    // holds one. A bomb moved to an earlier pitch would come before its warning.
    script.Say(pitch == 1 ? "climbing/stamina" : "climbing/bombs");
  }
}

/// The map as seen in a mirror.
PitchMap Mirrored(PitchMap map) {
  for (std::string& row : map) {
    std::ranges::reverse(row);
    // Reversing a row moves its signs but does not turn them: "d<o<o" becomes "o<o<d", and only
    // this swap makes it "o>o>d". Without it arrows would point against the route and bombs would
    // patrol to the wrong side.
    for (char& sign : row) sign = sign == '<' ? '>' : sign == '>' ? '<' : sign == 'L' ? 'R' : sign == 'R' ? 'L' : sign;
  }
  return map;
}

using goal_pictures::Climb;

LevelGoal ClimbGoal(std::string key, Climb picture) {
  return {.key = std::move(key), .picture = goal_pictures::Climbing(picture)};
}

}  // namespace

// The maps have 4, 4 and 6 cells of 2 m, which makes a climb of 28 m.
void BuildFirstHolds(SceneObject& root) {
  // Short pitches, each within one stamina bar of a slow first climb.
  BuildClimbingLevel(root, {.look = CanyonLook::GoldenHour(),
                            .pitches = {Straight(".^od"), Straight(".o^*"), Straight(".^oR.*")},
                            .bombSpeed = 1,
                            .goal = ClimbGoal("climb", Climb::ToTheTop),
                            .brief = BriefBeginner});
}

// The first pitch is free of bombs and each later one has a single bomb. The texts have 8 or 10
// signs, since AddPitch throws for an odd number of rows.
void BuildGrumpyGorge(SceneObject& root) {
  BuildClimbingLevel(
      root, {.look = CanyonLook::Sunset(),
             .pitches = {Straight(".^oo^ood"), Straight(".o^o.R.od^"), Straight(".od^.L.oo*"), Straight(".o^do.R.d*")},
             .bombSpeed = 1,
             .goal = ClimbGoal("bombs", Climb::PastBombs),
             .brief = Opening(TeachUp, "climbing/bombs")});
}

// The third and the fifth pitch have two bombs each, five rows or 10 m apart, which patrol to
// opposite sides.
void BuildFuseTower(SceneObject& root) {
  BuildClimbingLevel(root, {.look = CanyonLook::Afterglow(),
                            .pitches = {Straight(".^oo.L.od^"), Straight(".o.R.od^o*"), Straight(".oL.od^R.d"),
                                        Straight(".o^do.L.o*"), Straight(".oR.dd^L.*")},
                            .goal = ClimbGoal("bombs", Climb::PastBombs),
                            .brief = Opening(TeachUp, "climbing/bombs")});
}

// Two bombs in each pitch. A patrol is 5.4 m long, so at 1.5 m/s a bomb is back after 7.2 s,
// against 10.8 s at a speed of 1.
void BuildBombardPeak(SceneObject& root) {
  BuildClimbingLevel(root, {.look = CanyonLook::Twilight(),
                            .pitches = {Straight(".o^R.odL.*"), Straight(".oL.do^R.d"), Straight(".d^L.o*L.d"),
                                        Straight(".oR.dd^R.*"), Straight(".oL.d*^R.d"), Straight(".d^R.**L.*")},
                            .bombSpeed = 1.5f,
                            .goal = ClimbGoal("bombs", Climb::PastBombs),
                            .brief = Opening(TeachUp, "climbing/bombs")});
}

// clang-format off
void BuildZigzagWall(SceneObject& root) {
  // From the middle to the right column, because the overhang closes the three columns on the
  // left.
  const PitchMap outward{"....d",
                         "....^",
                         "===.o",
                         "..o>d",
                         "..o..",
                         "..^.."};
  // From the right column to the left one, 8 m across. Mirrored, it leads back again.
  const PitchMap across{"*....",
                        "^....",
                        "o.===",
                        "d<o<o",
                        "....o",
                        "....^"};
  const PitchMap home{"..*..",
                      "..^..",
                      "=.o.=",
                      "o>d..",
                      "o....",
                      "^...."};
  // The maps meet in the right, left, right and left column, and the last returns to the middle.
  // Another order would break the route at a joint.
  BuildClimbingLevel(root, {.look = CanyonLook::GoldenHour(),
                            .mode = Mode::SingleDirection,
                            .pitches = {outward, across, Mirrored(across), across, home},
                            .goal = ClimbGoal("around", Climb::AroundRocks),
                            .brief = Opening(TeachSideways, "climbing/go_round")});
}

void BuildThornyShelves(SceneObject& root) {
  // Starts and ends in the middle column, so its mirror image can follow it directly.
  const PitchMap hook{"..*..",
                      "..^..",
                      "=.o.=",
                      "o>d..",
                      "o.===",
                      "d<o..",
                      "..o..",
                      "..^.."};
  // Ends in the right column, where guarded begins; neither fits next to a hook the other way
  // round.
  const PitchMap stairs{"....*",
                        "===.o",
                        "..o>d",
                        "=.o.=",
                        "o>d..",
                        "o.===",
                        "d<o..",
                        "..^.."};
  // The level's only bomb waits above the last overhang, so no sideways move has to be timed
  // against it.
  const PitchMap guarded{"..*..",
                         ".....",
                         "..L..",
                         "..^..",
                         "=.o.=",
                         "..d<o",
                         "....o",
                         "....^"};
  BuildClimbingLevel(root, {.look = CanyonLook::Afterglow(),
                            .mode = Mode::SingleDirection,
                            .pitches = {hook, Mirrored(hook), stairs, guarded},
                            .bombSpeed = 1,
                            .goal = ClimbGoal("around", Climb::AroundRocks),
                            .brief = Opening(TeachSideways, "climbing/go_round")});
}

void BuildCometTrail(SceneObject& root) {
  // Swings out to the right column and back without overhangs, so only arrows and pickups mark the
  // trail. It starts and ends in the middle, which lets it alternate with its mirror image.
  const PitchMap swerve{"..*..",
                        "..^..",
                        "..o..",
                        "..*<o",
                        "....o",
                        "....^",
                        "..o>*",
                        "..o..",
                        "..o..",
                        "..^.."};
  BuildClimbingLevel(root, {.look = CanyonLook::Twilight(),
                            .mode = Mode::SingleDirection,
                            .type = ClimbingGameType::Fluency,
                            .pitches = {swerve, Mirrored(swerve), swerve, Mirrored(swerve)},
                            .goal = ClimbGoal("flow", Climb::AlongStars),
                            .brief = Opening(TeachSideways, "climbing/trail")});
}
// clang-format on

void BuildStarLadder(SceneObject& root) {
  // Short pitches, each within one stamina bar of a slow climb.
  BuildClimbingLevel(root, {.look = CanyonLook::Sunset(),
                            .type = ClimbingGameType::Fluency,
                            .pitches = {Straight(".^o*"), Straight(".o^*"), Straight(".^d*"), Straight(".d^*"),
                                        Straight(".^o*"), Straight(".d^*"), Straight(".o*^"), Straight(".***")},
                            .goal = ClimbGoal("flow", Climb::AlongStars),
                            .brief = Opening(TeachUp, "climbing/keep_going")});
}

}  // namespace orvessa::content
