/*
 * Steers a hover vehicle by casting ahead and, when something blocks the way, trying a list of
 * side directions for a way out. The result reaches the vehicle only as turning and thrust forces,
 * so each call is one frame's worth of driving and keeps no state.
 */
#include "player/vehicles/hover_steering.h"

#include <algorithm>

#include "level/physics/layer_mask_util.h"
#include "platform/physics/physics.h"
#include "player/vehicles/driveable_behaviour.h"

namespace orvessa::player {

namespace {

QueryFilter Filter() { return {level::LayerMaskUtil::LayerMaskExcludingPlayer(), Triggers::Ignore}; }

}  // namespace

std::vector<Vector3> DefaultRaycastOptions() {
  return {{-0.85f, 0, 0.15f}, {-0.75f, 0, 0.25f}, {-0.5f, 0, 0.5f},  {-0.25f, 0, 0.75f}, {0.25f, 0, 0.75f},
          {0.5f, 0, 0.5f},    {0.75f, 0, 0.25f},  {0.85f, 0, 0.15f}, {1, 0, 0}};
}

float FindBestDirection(const SceneObject& origin, const std::vector<Vector3>& options, float traceDistance) {
  float bestDistance = 0, bestX = 0;
  for (const Vector3& option : options) {
    const Vector3 direction = origin.Rotation() * option;
    const auto hit = Physics::SphereCast(origin.Position(), 0.01f, direction, traceDistance, Filter());
    // Doubling makes every option with x at 0.5 or beyond a full turn, while 0.25 gives a half
    // turn.
    if (!hit) return std::clamp(2 * option.x, -1.0f, 1.0f);
    // Hits at distance 0 never beat the starting value, so if all are that close the result is 0,
    // no turn.
    if (hit->distance > bestDistance) {
      bestDistance = hit->distance;
      bestX = option.x;
    }
  }
  return std::clamp(2 * bestX, -1.0f, 1.0f);
}

void SteerHoverVehicle(const SceneObject& origin, DriveableBehaviour& vehicle, const BotParameters& parameters,
                       const std::vector<Vector3>& options, float traceDistance) {
  const Vector3 ahead = origin.Forward() + Vector3{0, 0.2f, 0};
  const auto hit = Physics::SphereCast(origin.Position(), 0.3f, ahead, traceDistance, Filter());
  float thrust = parameters.maxSpeed;
  // A normal with y above 0.75 belongs to a slope of less than about 41 degrees, which counts as
  // ground to ride over.
  if (hit && hit->normal.y <= 0.75f) {
    vehicle.AddHorizontalRotationForce(FindBestDirection(origin, options, traceDistance) * parameters.maxTurn);
    thrust = parameters.turnSpeed;
  }
  vehicle.AddThrustForce(thrust);
}

void HoverAutoPilot::UpdateAutoPilot(const SceneObject& vehicle) {
  if (racer) SteerHoverVehicle(vehicle, *racer, parameters, raycastOptions, parameters.maxTraceDistance);
}

}  // namespace orvessa::player
