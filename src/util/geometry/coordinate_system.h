#pragma once

#include <initializer_list>

namespace orvessa::util {

enum class CoordinateSystem {
  Camera,  ///< The engine's, in metres: x toward the image's right, y up, z negative in front of the lens.
  Model,   ///< A block's stored positions, without its transform.
  World,   ///< The app's axes, in metres, through the camera's pose.
  Image,   ///< Camera pixels from the top left, as (x, y, 1).
  Screen,  ///< Screen pixels from the bottom left, as (x, y, 0); mirrored for the front lens.
  Unknown,
};

/// Logs a warning unless `value` is among the expected systems.
void WarnUnlessIs(CoordinateSystem value, std::initializer_list<CoordinateSystem> expected);
inline void WarnUnlessIs(CoordinateSystem value, CoordinateSystem expected) { WarnUnlessIs(value, {expected}); }

}  // namespace orvessa::util
