/*
 * Draws four levels as text maps and hands each to BuildGridPuzzleLevel with its sky, its goal
 * and, for three of them, a finger lesson. Every map has its S in the first row and its F in the
 * last, and the rows of one map all have the same width. The `//` after a row keeps a formatter
 * from joining the rows, so that a map can still be read as a picture.
 */
#include "content/games/grid_puzzle/levels.h"

#include "content/games/grid_puzzle/grid_puzzle_level.h"

namespace orvessa::content {
namespace {

LevelGoal CrossingGoal() { return {.key = "grid_crossing", .voiceOver = "grid/reach_the_flag"}; }

}  // namespace

void BuildFirstHops(SceneObject& root) {
  // The marked cells form one chain that goes only down the rows or to a higher column: seven
  // steps down and two across. So the level can be finished with allowBackwards off, and the two
  // presses taught below are enough.
  BuildGridPuzzleLevel(root, {.rows = {"S..",  //
                                       "*..",  //
                                       "o..",  //
                                       "oo.",  //
                                       ".*.",  //
                                       ".oo",  //
                                       "..*",  //
                                       "..F"},
                              .sky = Sky::Day(),
                              .goal = {.key = "grid_first_hops", .voiceOver = "grid/hop_to_the_flag"},
                              .allowBackwards = false,
                              .teach = [](Script& intro, bool leftHand) {
                                // The middle finger serves both hands; only the sideways fingers
                                // swap, because the hands mirror each other.
                                TeachPress(intro, leftHand, "Middle");
                                // The ring finger hops right with the right hand, the index finger with the left.
                                TeachPress(intro, leftHand, leftHand ? "Index" : "Ring");
                              }});
}

void BuildCrystalFloes(SceneObject& root) {
  // Whoever avoids the x cells has to move to a lower column at least once. Counting from 0, row 3
  // is passed in column 2 and row 5 in column 0 or 4, and F is back in column 2. The lesson
  // therefore names the opposite finger to the one in BuildFirstHops.
  BuildGridPuzzleLevel(
      root, {.rows = {"S.o*o",  //
                      "o.x.o",  //
                      "*oko*",  //
                      "x.o.x",  //
                      "o*o*o",  //
                      "k.x.o",  //
                      "*ooo*",  //
                      "..o..",  //
                      "..F.."},
             .sky = Sky::Day(),
             .goal = CrossingGoal(),
             .teach = [](Script& intro, bool leftHand) { TeachPress(intro, leftHand, leftHand ? "Ring" : "Index"); }});
}

void BuildFerryCrossing(SceneObject& root) {
  // Counting from 0, both f cells stand in column 1, while the row after each goes on in column 2.
  // Keep that offset when moving cells here.
  BuildGridPuzzleLevel(root, {.rows = {"So...",  //
                                       "*o...",  //
                                       ".f...",  //
                                       "..o*p",  //
                                       "x.*o.",  //
                                       "..o..",  //
                                       ".f...",  //
                                       "..*o.",  //
                                       "..oF."},
                              .sky = Sky::Sunset(),
                              .goal = {.key = "grid_ferry", .voiceOver = "grid/board_the_ferry"},
                              .teach = [](Script& intro, bool leftHand) { TeachPress(intro, leftHand, "Thumb"); }});
}

void BuildHiddenPath(SceneObject& root) {
  // The five h cells are the only link between the b and the lower half of the map. No finger
  // lesson is given here.
  BuildGridPuzzleLevel(root, {.rows = {"S*o..",  //
                                       "..o..",  //
                                       "..kob",  //
                                       "....h",  //
                                       "..hhh",  //
                                       "..h..",  //
                                       "p.o*.",  //
                                       "..k..",  //
                                       "..F.."},
                              .sky = Sky::Aurora(),
                              .goal = {.key = "grid_hidden", .voiceOver = "grid/remember_the_path"}});
}

}  // namespace orvessa::content
