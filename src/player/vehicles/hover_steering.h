#pragma once

#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/scene_object.h"

namespace orvessa::player {

class DriveableBehaviour;

/// How a bot, or the auto-pilot, drives a hover bike.
struct BotParameters {
  float maxSpeed = 1;           ///< Thrust while the way ahead is clear.
  float turnSpeed = 0.8f;       ///< Thrust while steering away from an obstacle.
  float maxTurn = 1;            ///< Scale of the turning force.
  float maxTraceDistance = 35;  ///< Metres looked ahead, at most.
  float minTraceDistance = 35;  ///< At least; a bot draws between the two every frame.

  BotParameters Clone() const { return *this; }
};

/// The directions tried for a way out, in the vehicle's own space and in this order: four to the left, four to the
/// right, and a ninth straight to the right that has no match on the left.
std::vector<Vector3> DefaultRaycastOptions();

/// The steering value, -1 (left) to 1 (right), of the first option along which a thin cast from `origin` meets nothing
/// within `traceDistance`; when every one meets something, that of the one that got farthest, the earlier on a tie.
float FindBestDirection(const SceneObject& origin, const std::vector<Vector3>& options, float traceDistance);

/// One steering step: a cast ahead from `origin` along its forward (lifted a little) up to `traceDistance`; a wall or
/// an obstacle there (a hit whose normal is not mostly up) turns the vehicle toward the best way out at `turnSpeed`
/// thrust, else it goes at `maxSpeed`. Casts leave out the player's layer and trigger volumes.
void SteerHoverVehicle(const SceneObject& origin, DriveableBehaviour& vehicle, const BotParameters& parameters,
                       const std::vector<Vector3>& options, float traceDistance);

/// Drives the player's own bike for a while, as a bot would: after the finish, the rider lets go.
struct HoverAutoPilot {
  BotParameters parameters;
  Ref<DriveableBehaviour> racer;  ///< Set by the bike.
  std::vector<Vector3> raycastOptions = DefaultRaycastOptions();

  /// One step, looking ahead the full `maxTraceDistance` from the vehicle.
  void UpdateAutoPilot(const SceneObject& vehicle);
};

}  // namespace orvessa::player
