/*
 * Shows the heading of a levels page, and the mode rows that lead to it. A tapped row hands its
 * game and mode to the screen stack it belongs to, and the back button asks the stack to close the
 * page.
 */
#include "screens/catalog/game_experience_levels_controller.h"

#include "catalog/localization/localization_manager.h"
#include "screens/catalog/catalog_picture.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {

using catalog::LocalizationManager;

void GameExperienceLevelsController::OnCreate() {
  Keep(backBtn->onClick.Add([this] { CloseExperiencePage(); }));
}

void GameExperienceLevelsController::SetGameExperience(const catalog::GameExperience& experience,
                                                       const catalog::GameExperienceMode* experienceMode) {
  ShowCatalogPicture(*icon, experience.gameExperienceIcon);
  LocalizationManager::LocalizeTMP(title, experience.gameExperienceTitle);
  LocalizationManager::LocalizeTMP(subtitle, experience.gameExperienceSubtitle);
  LocalizationManager::LocalizeTMP(publisher, experience.gameExperiencePublisher);
  // A null mode leaves this text untouched.
  if (experienceMode) LocalizationManager::LocalizeTMP(gameMode, experienceMode->gameModeTitle);
}

void GameExperienceLevelsController::CloseExperiencePage() { StackOf(*this).CloseExperienceLevelsScreen(true); }

void GameModeItemController::OnCreate() {
  Keep(button->onClick.Add([this] { OnGameModeClicked(); }));
}

void GameModeItemController::PopulateUI(const catalog::GameExperienceMode& gameMode,
                                        const catalog::GameExperience& gameExperience) {
  // The mode is copied into the row, but the game is kept by address and so must stay alive while
  // the row can be tapped.
  gameMode_ = gameMode;
  gameExperience_ = &gameExperience;
  LocalizationManager::LocalizeTMP(title, gameMode.gameModeTitle);
}

void GameModeItemController::OnGameModeClicked() {
  Log::Info("StartExperience");
  // A tap before PopulateUI opens nothing. The stack is given the address of the row's own copy of
  // the mode.
  if (gameExperience_) StackOf(*this).OpenLevelsExperienceScreen(*gameExperience_, &gameMode_, true);
}

}  // namespace orvessa::screens
