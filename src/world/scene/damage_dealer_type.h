#pragma once

namespace orvessa::world {

/// What kind of hazard hurt the player.
enum class DamageDealerType { ClimbBomb, Asteroid, FlyingRobot, IceSpikes, LargePropeller, SmallPropeller };

}  // namespace orvessa::world
