#pragma once

#include <string>

#include "platform/math/color.h"

namespace orvessa::content {

/// The colours of a world. Start from one of the presets and change what you like.
struct Palette {
  Color ground, groundShade;
  Color rock, rockShade;
  Color foliage, foliageShade;
  Color trunk;
  Color crystal;  ///< Whatever glows.
  Color accent;   ///< Mushroom caps, blossoms and trim.
  Color cloud;

  static Palette Meadow();   ///< Green with pink trees; for Sky::Day.
  static Palette Canyon();   ///< Sand, orange rock and teal trees; for Sky::Day or Sunset.
  static Palette Frost();    ///< Snow and ice; for Sky::Aurora or Day.
  static Palette Candy();    ///< Violet with mint trees; for Sky::Aurora or Space.
  static Palette Volcano();  ///< Green tops on plum rock; for Sky::Sunset.

  /// Tells palettes apart in the names of shared meshes.
  std::string Key() const;
};

}  // namespace orvessa::content
