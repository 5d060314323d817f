#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace orvessa {

/// A banded planet in the sky, lit from the side.
struct SkyPlanet {
  float azimuth = 9;     ///< Degrees from +z towards +x. A portrait view spans about 18 degrees to each side.
  float elevation = 14;  ///< Degrees above the horizon.
  float radius = 5;      ///< Degrees.
  Color color{1, 0.72f, 0.5f, 1};
  Color bandColor{1, 0.52f, 0.55f, 1};
  Color ringColor{1, 0.93f, 0.8f, 0.75f};  ///< Alpha 0 for no ring.

  bool operator==(const SkyPlanet&) const = default;
};

/// The "sky material": a gradient with soft clouds, stars, planets and the sun.
struct Sky {
  Color zenith{0.16f, 0.25f, 0.75f, 1};
  Color middle{0.33f, 0.6f, 0.98f, 1};  ///< About 15 degrees up.
  Color horizon{0.8f, 0.92f, 1, 1};
  Color nadir{0.5f, 0.66f, 0.95f, 1};
  Color clouds{1, 1, 1, 0.2f};  ///< Wisps or nebulae; alpha is their strength.
  float stars = 0.7f;           ///< Brightness, 0..1.
  bool starsBelowHorizon = false;
  std::vector<SkyPlanet> planets{SkyPlanet{}};

  static Sky Day();
  static Sky Sunset();
  static Sky Aurora();  ///< A teal and violet night that is still bright enough to play in.
  static Sky Space();   ///< Stars all round.

  /// The gradient's colour at a height: the y of a unit direction.
  Color GradientAt(float height) const;

  bool operator==(const Sky&) const = default;
};

}  // namespace orvessa
