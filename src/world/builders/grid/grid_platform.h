#pragma once

#include "platform/scene/component.h"

namespace orvessa::world {

/// A platform of a grid level that the player hops onto. Its kind only chooses how the landing shows and counts:
/// other components of its template move, hide or sink it.
class GridPlatform : public Component {
 public:
  enum class GridPlatformType { Normal, Moving, Invisible, Sinking };

  GridPlatformType type = GridPlatformType::Normal;
  Vector3 centerPosition{0, 1, 0};  ///< In its own space: where the player is centred and brought back.
  bool canSpawnOn = false;          ///< Standing here makes it the return point after hits and falls.
  float minIdleTime = 0;            ///< Seconds the player must rest after landing, while `idleTimesNeeded` lasts.
  int idleTimesNeeded = 1;          ///< How many more landings force the rest.

  Vector3 GetPosition() const { return Object().TransformPoint(centerPosition); }
  /// The player has landed, and rests.
  void OnIdle() { idleTimesNeeded -= 1; }
};

}  // namespace orvessa::world
