#pragma once

#include <span>

#include "content/props/palette.h"
#include "platform/render/lighting/sky.h"
#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// The lava sea at one time of day.
struct LavaWorldLook {
  Sky sky;
  Palette palette;

  static LavaWorldLook Morning();
  static LavaWorldLook Noon();
  static LavaWorldLook Twilight();
};

/// Nothing further off shows through the haze.
inline constexpr float kLavaWorldSight = 340;

/// A sea of lava at height 0, with volcanoes, sea stacks, islets, balloons and clouds around `places` but not between
/// them. Unseen walls and a ceiling keep the flyer over it.
void AddLavaWorld(SceneObject& parent, const LavaWorldLook& look, std::span<const Vector3> places);

}  // namespace orvessa::content
