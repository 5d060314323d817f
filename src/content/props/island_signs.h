#pragma once

#include <vector>

#include "world/objects/landing/gliding_game_collectable_target.h"

namespace orvessa::content {

/// The 17 shapes, 1 m across and read from -z, and the 6 colours that tell the gliding game's islands apart.
std::vector<world::GlidingGameCollectableTarget::ShapeObject> IslandShapes();
std::vector<world::GlidingGameCollectableTarget::ColorObject> IslandColors();

}  // namespace orvessa::content
