/*
 * Switches player controllers off and on: one passed in, the level's own, or those that a scene
 * search finds. The search form returns a snapshot, which ReenableMotions needs to restore them.
 */
#include "player/core/disable_motion_input_controller.h"

#include "level/status/level_status_controller.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"

namespace orvessa::player::DisableMotionInputController {
namespace {

void SetLevelPlayerEnabled(bool enabled) {
  const auto status = level::LevelStatusController::Instance();
  if (status && status->playerCharacterController) status->playerCharacterController->SetEnabled(enabled);
}

}  // namespace

void DisableMotions(PlayerCharacterController& player) { player.SetEnabled(false); }

void EnableMotions(PlayerCharacterController& player) { player.SetEnabled(true); }

Data DisableMotions() {
  Data data;
  for (const auto& player : Scene::FindAll<PlayerCharacterController>()) {
    // The state is read before the player is disabled; afterwards it would be recorded as false
    // and never restored to true.
    data.emplace_back(player, player->IsEnabled());
    player->SetEnabled(false);
  }
  return data;
}

void ReenableMotions(const Data& data) {
  for (const auto& [player, wasEnabled] : data) {
    if (player) player->SetEnabled(wasEnabled);
  }
}

void DisablePlayerMotions() { SetLevelPlayerEnabled(false); }

void EnablePlayerMotions() { SetLevelPlayerEnabled(true); }

}  // namespace orvessa::player::DisableMotionInputController
