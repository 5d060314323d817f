#pragma once

#include <vector>

#include "player/core/available_event.h"
#include "player/core/player_character_controller.h"

namespace orvessa::level {
class HUDController;
}

namespace orvessa::content {

/// Where the camera picture stands during play, when the player shows it.
enum class CameraPicturePlace {
  LowerCorner,   ///< For play in the middle of the screen.
  TopMiddle,     ///< Between the top strip's corners.
  UnderTopLeft,  ///< Under the top strip's left corner, on that side in either direction of writing.
  LowerLeft      ///< In the lower left corner, in either direction of writing.
};

/// What a game's HUD shows from the start. All else appears when the level's script asks for it.
struct LevelUiOptions {
  bool score = true;
  bool oxygen = false, health = false;
  bool stamina = false;      ///< Seen only while it is not full.
  bool itemCounter = false;  ///< Of collected minerals.
  bool race = false;         ///< Laps, time, speed, place and the track strip.
  bool shapeSequence = false;
  bool eventLog = false;  ///< Lines such as "Left hand" beside the sounds.
  /// The settings that the level announces when play starts, such as `UseLeftHand` and `UseRightHand`.
  std::vector<player::AvailableEvent> announcedSettings;
  /// Events that stay silent in this level.
  std::vector<player::AvailableEvent> excludedEvents;
  CameraPicturePlace cameraPicture = CameraPicturePlace::LowerCorner;
};

/// Adds the HUD, guidance overlay, score popups and panel, in-level settings, and the sounds of player events with the
/// message system that drives them. Call it after the player and the instruction cards have been added.
level::HUDController& AddLevelUi(SceneObject& levelRoot, player::PlayerCharacterController& player,
                                 const LevelUiOptions& options = {});

/// The process-wide result screen.
void AddResultScreen(SceneObject& managers);

}  // namespace orvessa::content
