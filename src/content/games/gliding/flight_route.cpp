#include "content/games/gliding/flight_route.h"

#include "world/objects/landing/gliding_game_collectable_target.h"

namespace orvessa::content {
namespace {

using Island = world::GlidingGameCollectableTarget;

/// Metres before a ring at which the way on is shown.
constexpr float kLead = 4;
/// A flyer who comes this near to a later waypoint has rejoined the course there.
constexpr float kRejoinDistance = 12;
/// Any nearer, and an arrow would only swing about.
constexpr float kArrivedDistance = 8;

}  // namespace

void FlightRoute::OnFrame() {
  for (size_t i = next_; i < waypoints.size(); ++i) {
    const SceneObject& waypoint = *waypoints[i];
    const Vector3 offset = (flyer->Position() - waypoint.Position()).WithY(0);
    if (offset.Length() < kRejoinDistance) next_ = i;

    const auto island = waypoint.FindInChildren<Island>();
    if (island && !island->collected) break;
    const bool isBehind = i == next_ && Dot(offset, waypoint.Forward()) > -kLead;
    if (island || isBehind) next_ = std::min(i + 1, waypoints.size() - 1);
  }
  signpost->SetPosition(Next().Position());
  signpost->SetActive((flyer->Position() - Next().Position()).WithY(0).Length() > kArrivedDistance);
}

}  // namespace orvessa::content
