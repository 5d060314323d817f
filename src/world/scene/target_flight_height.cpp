/*
 * Keeps three things in step: the marker's height above its anchor, targetHeight and the tunnel's
 * y scale. The change may start from a number or from the marker's own position.
 */
#include "world/scene/target_flight_height.h"

namespace orvessa::world {

void TargetFlightHeightController::SetTargetHeight(float target) {
  targetHeight = target;
  // Without an anchor the marker stays where it is, but the tunnel still takes the new height.
  if (bottomAnchor) Object().SetPosition(Object().Position().WithY(bottomAnchor->Position().y + targetHeight));
  UpdateTunnel();
}

void TargetFlightHeightController::UpdateOnSceneGUI() {
  if (bottomAnchor) targetHeight = Object().Position().y - bottomAnchor->Position().y;
  UpdateTunnel();
}

void TargetFlightHeightController::UpdateTunnel() const {
  if (tunnel) tunnel->SetLocalScale(tunnel->LocalScale().WithY(targetHeight));
}

}  // namespace orvessa::world
