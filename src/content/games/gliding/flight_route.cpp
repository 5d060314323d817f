#include "content/games/gliding/flight_route.h"

#include "world/objects/landing/gliding_game_collectable_target.h"

namespace orvessa::content {

/// Metres before a ring at which the way on is shown.
constexpr float kLead = 4;

void FlightRoute::OnFrame() {
  while (next_ + 1 < waypoints.size() && IsDone(Next())) ++next_;
  signpost->SetPosition(Next().Position());
}

bool FlightRoute::IsDone(const SceneObject& waypoint) const {
  if (const auto island = waypoint.FindInChildren<world::GlidingGameCollectableTarget>()) return island->collected;
  return Dot(flyer->Position() - waypoint.Position(), waypoint.Forward()) > -kLead;
}

}  // namespace orvessa::content
