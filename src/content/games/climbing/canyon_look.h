#pragma once

#include "content/props/palette.h"
#include "platform/render/lighting/sky.h"

namespace orvessa::content {

/// The canyon at one hour of its long evening.
struct CanyonLook {
  Sky sky;
  Palette palette;
  Color sunlight;

  static CanyonLook GoldenHour();
  static CanyonLook Sunset();
  static CanyonLook Afterglow();
  static CanyonLook Twilight();
};

}  // namespace orvessa::content
