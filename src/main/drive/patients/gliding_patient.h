#pragma once

#include "main/drive/patients/virtual_patient.h"
#include "player/core/player_character_controller.h"

namespace orvessa::main {

/// Flies to the next ring or island. A weak patient also steers with the trunk, lets the elbows sag as the arms tire,
/// and sets off without looking: once to a wrong island.
class GlidingPatient : public VirtualPatient {
 public:
  void Act(simulator::Body& body) override;

 private:
  struct Goal {
    Vector3 position;
    bool isIsland = false;
  };

  std::optional<Goal> ChooseGoal(bool isWeak);
  void TakeOff(simulator::Body& body, float bearing, bool isWeak) const;
  void Fly(simulator::Body& body, const Goal& goal, float bearing, bool isWeak) const;

  Ref<player::PlayerCharacterController> hero_;
  float timeStanding_ = 0, timeFlying_ = 0;
  bool hasLandedWrong_ = false;
};

}  // namespace orvessa::main
