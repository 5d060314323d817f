#pragma once

#include <memory>
#include <vector>

#include "content/props/palette.h"
#include "world/builders/climbing/climbing_wall_constructor.h"

namespace orvessa::content {

inline constexpr float kWallSectionHeight = 4, kWallDepth = 8;

/// Climbable sections of rock, with holds and route marks that have no colliders. A section's origin is the middle of
/// its face's top edge; the face looks toward -z.
std::shared_ptr<const world::ClimbWallConfiguration> ClimbingWallKit(const Palette& palette, float width);

/// An arrow painted on a wall.
struct RouteMark {
  Vector2 place;  ///< From the middle of the wall's foot.
  int side = 0;   ///< Points left for -1, right for 1, and otherwise up.
};

/// A cliff with colourful holds and a grassy top to stand on. Its foot is a new child's origin, and its face is at z =
/// 0.
world::ClimbingWallConstructor& AddClimbingWall(SceneObject& parent, const Palette& palette, int sections,
                                                float width = 12, const std::vector<RouteMark>& route = {});

}  // namespace orvessa::content
