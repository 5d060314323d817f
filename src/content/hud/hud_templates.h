#pragma once

#include "content/hud/hud_parts.h"
#include "content/hud/level_ui.h"
#include "level/ui/feedback/sound_events_feedback.h"
#include "level/ui/hud/hud_controller.h"
#include "level/ui/settings/mini_game_settings.h"

/// The pieces that `AddLevelUi` puts together.
namespace orvessa::content {

/// Score, targets, timer and meters. The HUD must know its player.
void AddTopStrip(level::HUDController& hud, const LevelUiOptions& options);
/// Oxygen and health go into `column`; the stamina ring and the focus bars float on the HUD.
void AddMeters(level::HUDController& hud, SceneObject& column, const LevelUiOptions& options);
void AddRaceWidgets(level::HUDController& hud, SceneObject& startColumn, SceneObject& endColumn, bool shown);
/// What appears in the middle of the screen: messages, cards, the countdown, the game-over panel and the cover.
void AddHudCards(level::HUDController& hud);
void AddShapeSequenceCard(SceneObject& hud);
void AddGuidanceOverlay(SceneObject& hud);
player::IEventFeedback& AddEventLog(SceneObject& hud);

level::MiniGameSettings& AddLevelSettings(SceneObject& levelRoot);
/// Score popups, badges, the score panel and the way out of a level without one.
void AddScoreFeedback(SceneObject& levelRoot, player::PlayerCharacterController& player);
void BuildScorePanel(SceneObject& root);

level::CollectablesAssetMapPtr CollectableAssets();
level::EventsSoundConfiguration EventSounds();

}  // namespace orvessa::content
