/*
 * Assembles the whole interface of a level in one pass and returns its `HUDController`. The
 * controller gets its player and its settings first, because the top strip that follows is built
 * from it. The options choose the place of the camera picture, whether the event log exists, and
 * which events are announced or left silent.
 */
#include "content/hud/level_ui.h"

#include "content/hud/hud_templates.h"
#include "content/hud/tuning_panel.h"
#include "player/core/player_message_system.h"

namespace orvessa::content {

level::HUDController& AddLevelUi(SceneObject& levelRoot, player::PlayerCharacterController& player,
                                 const LevelUiOptions& options) {
  SceneObject& canvas = AddOverlay(levelRoot, "HUD", kHudOrder);
  canvas.Add<CanvasGroup>();
  auto& hud = canvas.Add<level::HUDController>();
  hud.characterController = player;
  hud.settings = AddLevelSettings(levelRoot);
  AddTopStrip(hud, options);
  switch (options.cameraPicture) {
    case CameraPicturePlace::LowerCorner:
      // No request is added for this place, so the camera picture stays where it goes without one.
      break;
    case CameraPicturePlace::TopMiddle:
      canvas.Add<level::CameraPreviewRequest>().place = {Alignment::Top, {0, -Theme::kGap}};
      break;
    case CameraPicturePlace::LowerLeft:
      canvas.Add<level::CameraPreviewRequest>().place = {Alignment::BottomLeft, {Theme::kGap, Theme::kGap}};
      break;
    case CameraPicturePlace::UnderTopLeft:
      // The vertical offset is one gap, one control of touch height and a second gap, which puts
      // the picture below the strip's corner.
      canvas.Add<level::CameraPreviewRequest>().place = {Alignment::TopLeft,
                                                         {Theme::kGap, -(Theme::kTouchSize + 2 * Theme::kGap)}};
      break;
  }
  AddGuidanceOverlay(canvas);

  SceneObject& feedback = levelRoot.AddChild("Event feedback");
  auto& sounds = feedback.Add<level::SoundEventsFeedback>();
  sounds.configuration = EventSounds();
  auto& messages = feedback.Add<player::PlayerMessageSystem>();
  messages.eventSounds = sounds;
  // Without the log `eventMessages` stays unset, while the sounds are connected either way.
  if (options.eventLog) messages.eventMessages = AddEventLog(canvas);
  messages.modeConfigurations.events = options.announcedSettings;
  messages.excludeEvents = options.excludedEvents;

  AddHudCards(hud);
  AddScoreFeedback(levelRoot, player);
  AddClimbTuning(levelRoot, player);
  return hud;
}

}  // namespace orvessa::content
