#pragma once

#include "level/status/level_status_controller.h"

namespace orvessa::missions {

/// The player that a requirement acts on: the one that it was given, else the level's. Empty when there is none.
inline Ref<player::PlayerCharacterController> LevelPlayer(Ref<player::PlayerCharacterController> given = {}) {
  if (given) return given;
  const auto controller = level::LevelStatusController::Instance();
  return controller ? controller->PlayerCharacterController() : nullptr;
}

}  // namespace orvessa::missions
