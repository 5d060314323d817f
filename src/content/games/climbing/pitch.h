#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/props/palette.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {
class MovingElementsSpawner;
}

namespace orvessa::content {

/// The face from one ledge to the next as the player sees it, top row first, in cells of 2 by 2 m. The rows are even in
/// number and equal in length.
///
///     o d     a blue, a pink mineral                   *     a star
///     L R     a bomb that patrols from this cell to the left or to the right
///     =       an overhang, which must be passed        ^ < > a painted arrow
using PitchMap = std::vector<std::string>;

/// A map of one column, given from the bottom up.
PitchMap Straight(std::string_view cells);

struct Pitch {
  Ref<SceneObject> top;  ///< The middle of its upper edge.
  /// Holds its minerals and bombs. It neither spawns nor moves them until told to.
  Ref<world::MovingElementsSpawner> spawner;
};

/// Builds the face with the middle of its lower edge at `foot`, and the rock that carries it. Bombs patrol at
/// `bombSpeed` metres a second. Throws std::invalid_argument for a map that breaks the rules above.
Pitch AddPitch(SceneObject& parent, const Palette& palette, const PitchMap& map, Vector3 foot, float bombSpeed);

}  // namespace orvessa::content
