#include "content/games/race/race_levels.h"
#include "content/games/race/race_level.h"
#include "content/guidelines/goal_pictures.h"
#include "input/motion/motion_input_declaration.h"

// Walled loops of rising length and laps, each with its start line on its last piece. A loop closes when its four
// sides between the right turns match in pairs: each chicane has its twin on the opposite side. The roads stay level:
// a bike that meets a rise higher than its downward sweep starts would find the ground below the road.
namespace orvessa::content {
namespace {

using enum CoursePiece;
using enum requirements::BotType;
namespace Inputs = input::MotionInputDeclaration;

const LevelGoal kRaceGoal{.key = "race", .picture = goal_pictures::RaceToTheFlag(), .voiceOver = "race/win_the_race"};

}  // namespace

void BuildRaceTutorial(SceneObject& root) {
  RaceLevel level(
      root, {.sky = Sky::Day(),
             .palette = Palette::Meadow(),
             .loop = {Straight2, Right, Straight2, Right, Straight2, Straight2, Right, Straight2, Right, Straight2},
             .laps = 1});
  level.Brief({.key = "race_lap", .picture = goal_pictures::RaceToTheFlag(), .voiceOver = "race/one_lap"});
  level.AddGuideDrone();
  level.Intro().Teach(input::GuidelineType::HoverbikeDrive, Inputs::HoverbikeMoveForward, "race/hold_the_handlebar");
  level.Intro().Teach(input::GuidelineType::HoverbikeTurn, Inputs::HoverbikeTurn, "race/turn_the_handlebar");
  level.Race();
}

void BuildCanyonLoop(SceneObject& root) {
  RaceLevel level(
      root, {.sky = Sky::Sunset(),
             .palette = Palette::Canyon(),
             .loop = {Straight2, Right, Straight2, Right, Straight2, Straight2, Right, Straight2, Right, Straight2},
             .laps = 4,
             .bots = {Easy, Easy}});
  level.Brief(kRaceGoal);
  level.Race();
}

void BuildFrostRing(SceneObject& root) {
  RaceLevel level(root, {.sky = Sky::Aurora(),
                         .palette = Palette::Frost(),
                         .loop = {Straight2, Right, Straight2, Left2, Right2, Straight2, Right, Straight2, Straight,
                                  Straight2, Right, Straight2, Left2, Right2, Straight2, Right, Straight, Straight2},
                         .laps = 3,
                         .bots = {Easy, SemiMedium, Medium}});
  level.Brief(kRaceGoal);
  level.Race();
}

void BuildCandyCircuit(SceneObject& root) {
  RaceLevel level(
      root, {.sky = Sky::Space(),
             .palette = Palette::Candy(),
             .loop = {Straight2, Straight2, Right, Straight2, Left2, Right2, Straight2, Right, Straight2, Straight2,
                      Straight2, Straight2, Right, Straight2, Left2, Right2, Straight2, Right, Straight2, Straight2},
             .laps = 4,
             .bots = {SemiMedium, Medium, Medium, Hard}});
  level.Brief(kRaceGoal);
  level.Race();
}

void BuildOnlineRace(SceneObject& root) {
  RaceLevel level(
      root, {.sky = Sky::Sunset(),
             .palette = Palette::Canyon(),
             .loop = {Straight2, Right, Straight2, Right, Straight2, Straight2, Right, Straight2, Right, Straight2},
             .laps = 2,
             .online = true});
  level.Brief({.key = "race_online", .picture = goal_pictures::RaceToTheFlag(), .voiceOver = "race/online"});
  level.Race();
}

}  // namespace orvessa::content
