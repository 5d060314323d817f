/*
 * Hides three parts of the interface, each looked up separately so that a missing one does not
 * keep the others on screen.
 */
#include "level/results/level_interface.h"

#include "input/guidelines/experience_guidelines_controller.h"
#include "level/ui/hud/hud_controller.h"
#include "level/ui/settings/mini_game_settings.h"

namespace orvessa::level {

void HideLevelInterface() {
  using Cards = input::ExperienceGuidelinesController;
  if (const auto hud = HUDController::Instance()) hud->Hide();
  if (const auto settings = Scene::Find<MiniGameSettings>()) settings->HideSettingsCanvas();
  if (Cards::HasInstance()) Cards::GetInstance()->HideInstructions();
}

}  // namespace orvessa::level
