#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/level/level_builder.h"
#include "world/builders/grid/grid_level_creator.h"

namespace orvessa::content {

inline constexpr char kIceMusic[] = "ice_lake", kIceFinale[] = "ice_lake_finale";

/// One level of the frozen lake, its layout written as rows of cells, the nearest row first, one character a cell:
///
///     '.' water      'o' floe       '*' floe with a crystal   'x' floe with ice spikes   'p' floe with a propeller
///     'f' ferry, which drifts to the cell on its right and back       'k' sinking floe
///     'b' the blue switch, which shows the hidden floes 'h' while it is stood on
///     'S' the start   'F' the finish
struct GridPuzzlePlan {
  std::vector<std::string> rows;
  Sky sky = Sky::Day();
  LevelGoal goal;
  /// The directions that may be hopped; the tutorial opens them one by one.
  bool allowBackwards = true, allowSideways = true;
  /// Adds what the player is taught before play, after the goal.
  std::function<void(Script& intro, bool leftHand)> teach;
};

/// The cells of a plan as the grid builder's columns: x from the left, z from the nearest row.
std::vector<world::GridLevelCreator::Column> GridColumns(const std::vector<std::string>& rows);

void BuildGridPuzzleLevel(SceneObject& root, const GridPuzzlePlan& plan);

/// Teaches one finger: the card stays until that finger of the chosen hand has pressed.
void TeachPress(Script& intro, bool leftHand, const char* finger);

}  // namespace orvessa::content
