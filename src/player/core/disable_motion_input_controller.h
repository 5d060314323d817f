#pragma once

#include <utility>
#include <vector>

#include "platform/scene/ref.h"

namespace orvessa::player {

class PlayerCharacterController;

/// Freezes the player, with its meters, for scripted moments.
namespace DisableMotionInputController {

/// Players, and whether each was enabled.
using Data = std::vector<std::pair<Ref<PlayerCharacterController>, bool>>;

void DisableMotions(PlayerCharacterController& player);
void EnableMotions(PlayerCharacterController& player);

/// Disables every active player.
[[nodiscard]] Data DisableMotions();
/// Puts those that still exist back as they were.
void ReenableMotions(const Data& data);

/// These two act on the level's player, if there is one.
void DisablePlayerMotions();
void EnablePlayerMotions();

}  // namespace DisableMotionInputController
}  // namespace orvessa::player
