#pragma once

#include "main/drive/patients/virtual_patient.h"
#include "player/core/player_character_controller.h"

namespace orvessa::main {

/// Runs the crystal ridge with pinches, allowing for the run between a pinch and its jump: jumps before a gap or a
/// bomb and for a crystal overhead, up onto the ledges for the crystals on them, again over a wide gap, and dives onto
/// the ground from high up. A weak patient jumps late, so that it falls in now and then, and once pinches on and off
/// faster than it can jump.
class SideJumpPatient : public VirtualPatient {
 public:
  void Act(simulator::Body& body) override;

 private:
  enum class Pinch { None, Index, Middle };

  Pinch Decide(bool isWeak);

  Ref<player::PlayerCharacterController> hero_;
  Pinch pinching_ = Pinch::None;
  float pinchTime_ = 0, releasedTime_ = 1, fidgetTime_ = 0;
};

}  // namespace orvessa::main
