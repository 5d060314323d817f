#pragma once

#include "missions/core/mission_modifier.h"
#include "missions/core/objective_requirement.h"
#include "player/vehicles/space_ship_controller.h"

/// Steps of the space-ship levels' scripts.
namespace orvessa::content {

/// Met once somebody sits in the ship.
class ShipBoarded : public missions::ObjectiveRequirement {
 public:
  Ref<player::SpaceShipController> ship;
  bool IsMet() override { return static_cast<bool>(ship->driver); }
};

/// Met once the ship has come down on the ground.
class ShipLanded : public missions::ObjectiveRequirement {
 public:
  Ref<player::SpaceShipController> ship;
  bool IsMet() override;
};

/// Met once the ship has flown so far along +z.
class ShipPassed : public missions::ObjectiveRequirement {
 public:
  Ref<player::SpaceShipController> ship;
  float z = 0;
  bool IsMet() override { return ship->Object().Position().z >= z; }
};

/// Puts physics queries back to leaving trigger volumes out, whatever an earlier level made of them.
class ResetTriggerQueries : public missions::MissionModifier {
 public:
  void OnStart() override;
};

}  // namespace orvessa::content
