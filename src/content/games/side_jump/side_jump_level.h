#pragma once

#include <functional>
#include <string>

#include "content/level/level_builder.h"
#include "world/builders/side_scroller/side_scroller_course_creator.h"

namespace orvessa::content {

inline constexpr char kRidgeMusic[] = "crystal_ridge", kRidgeFinale[] = "crystal_ridge_finale";

/// One run along the crystal ridge, seen from the side, its course written as two strings of cells, one character a
/// column of 5 m:
///
///     ground:  '=' ground   '_' water   'b' ground with a bomb   't' ground with a bounce pad
///              '*' ground with a crystal overhead, to jump for   'F' the finish
///     above:   '-' a ledge 2.5 m up   '*' a ledge with a crystal   ' ' nothing
struct SideJumpPlan {
  std::string ground, above;
  Sky sky = Sky::Day();
  LevelGoal goal;
  /// After the goal, before play; the hero stands still meanwhile.
  std::function<void(Script& intro, bool leftHand)> teach;
};

void BuildSideJumpLevel(SceneObject& root, const SideJumpPlan& plan);
/// The ridge's kit of ground, ledges, crystals, bombs, bounce pads and the finish.
std::shared_ptr<const world::SideScrollerConfiguration> SideJumpKit();
/// A plan's course as a layout: a column for each character, its ground and its ledge.
std::vector<world::SideScrollerCourseCreator::Column> SideJumpColumns(const SideJumpPlan& plan);

/// A card that stays until the chosen hand has pinched with this finger, "Index" or "Middle".
void TeachPinch(Script& intro, bool leftHand, const char* finger);

}  // namespace orvessa::content
