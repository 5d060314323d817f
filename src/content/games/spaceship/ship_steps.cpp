/*
 * Tells when a landing is over and sets how physics queries treat triggers.
 */
#include "content/games/spaceship/ship_steps.h"

#include "platform/physics/physics.h"

namespace orvessa::content {

bool ShipLanded::IsMet() {
  using Landing = player::SpaceShipLandingController;
  const auto& behaviour = ship->playerBehaviour;
  // None counts only while the behaviour is in Landing; in any other state the step stays unmet.
  return behaviour.CurrentState() == player::PlayerSpaceShipDrivingBehaviour::State::Landing &&
         behaviour.stateControllers.landingController.state == Landing::State::None;
}

void ResetTriggerQueries::OnStart() { Physics::SetQueriesHitTriggers(false); }

}  // namespace orvessa::content
