/*
 * Builds the page of a game or of one of its modes. SetGameExperience must come before the other
 * actions: it stores the experience, reads the focus through the chooser, and fills the settings,
 * the rows and the heading. A later choice of focus comes back through the chooser's callback and
 * rebuilds only the modes and levels. The buttons open popups or call the screen stack.
 */
#include "screens/game_intro/experience_intro_controller.h"

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_keys.h"
#include "app/analytics/analytics_manager.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "screens/catalog/catalog_picture.h"
#include "screens/catalog/experience_list_item_controller.h"
#include "screens/catalog/level_list_item_controller.h"
#include "screens/game_intro/experience_settings_controller.h"
#include "screens/game_intro/game_about_popup.h"
#include "screens/popups/animated_popup_controller.h"
#include "screens/stack/stack_of.h"
#include "screens/widgets/fill_rows.h"

namespace orvessa::screens {
namespace {

using catalog::GameExperience, catalog::GameExperienceLevel, catalog::LocalizationManager;

bool HasFocusLevels() { return app::AppAccessManager::Instance()->AppAccess().HasFocusLevels(); }

}  // namespace

void ExperienceIntroController::OnCreate() {
  Keep(aboutBtn->onClick.Add([this] { OnAboutClicked(); }));
  Keep(showAllSettingsBtn->onClick.Add([this] { OnShowAllSettingsClicked(); }));
  Keep(settingsPageBtn->onClick.Add([this] { OpenSettings(); }));
  Keep(backBtn->onClick.Add([this] { CloseExperiencePage(); }));
  // Both popups start hidden and wait for their buttons.
  aboutPicker->Object().SetActive(false);
  experienceAllSettingsController->Object().SetActive(false);
}

void ExperienceIntroController::SetGameExperience(GameExperience& experience) {
  gameExperience_ = &experience;
  aboutPicker->UpdateUI(experience);

  // The focus is read before the branches below may remove the stored entry, so this variable
  // keeps the earlier value. RepopulateModesAndLevels drops it when the access has no focus
  // levels.
  const Focus focus =
      focusController->Initialize(experience, [this](Focus chosen) { RepopulateModesAndLevels(chosen); });
  if (HasFocusLevels()) {
    focusController->FixFocusSetOnModeBug();
  } else {
    focusController->SetNoFocus();
    focusController->Object().SetActive(false);
  }
  PopulateSettings();
  RepopulateModesAndLevels(focus);

  // A page for a mode carries the parent game's title here, and the mode's own title goes into the
  // subtitle.
  LocalizationManager::LocalizeTMP(gameTitleTMP,
                                   (experience.parent ? *experience.parent : experience).gameExperienceTitle);
  gameSubTitleTMP->Object().SetActive(experience.IsGameMode());
  if (experience.IsGameMode()) LocalizationManager::LocalizeTMP(gameSubTitleTMP, experience.gameExperienceTitle);
  // When the experience's own picture cannot be shown, the game's is tried.
  if (!ShowCatalogPicture(*iconImg, experience.gameExperienceIcon))
    ShowCatalogPicture(*iconImg, experience.GetGame()->gameExperienceIcon);
}

void ExperienceIntroController::PopulateSettings() {
  // A panel that finds nothing to show hides itself and its buttons again.
  experienceSettingsController->Object().SetActive(true);
  // An earlier experience without settings may have switched these off through Hide, and nothing
  // else here would bring them back. The popup itself is not activated, since its button does
  // that.
  for (const auto& companion : experienceAllSettingsController->objectsToHideOnHide) companion->SetActive(true);
  experienceSettingsController->SetGameExperience(*gameExperience_);
  experienceAllSettingsController->SetGameExperience(*gameExperience_);
}

void ExperienceIntroController::RepopulateModesAndLevels(Focus focus) {
  // The chooser's callback also arrives here, so the access is checked at each rebuild and not
  // only when the page is set.
  if (!HasFocusLevels()) focus.reset();
  PopulateModes(focus);
  PopulateLevels(focus);
}

void ExperienceIntroController::PopulateModes(const Focus& focus) {
  auto modes = AllowedGames(gameExperience_->GameExperienceModes());
  // Without a focus this removes nothing, and all allowed modes stay.
  std::erase_if(modes, [&](const GameExperience* mode) { return focus && !mode->SupportsFocus(*focus); });
  modesContainer->SetActive(!modes.empty());
  FillRows<ModeRowController>(*modesTransform, modes, [this](ModeRowController& row, GameExperience* mode) {
    // An empty key stays empty and is not looked up.
    const auto localized = [](const std::string& key) {
      return key.empty() ? key : LocalizationManager::GetLocalizedStringForKey(key);
    };
    row.Object().name = mode->id;
    // Only a physician gets the mode's subtitle; others get an empty string.
    row.UpdateLocalization(localized(mode->gameExperienceTitle),
                           app::UserManager::IsPhysician() ? localized(mode->gameExperienceSubtitle) : "",
                           std::to_string(mode->index1Based),
                           [this, mode] { StackOf(*this).OpenExperienceModeScreen(*mode, true); });
    if (!ShowCatalogPicture(*row.picture, mode->gameExperienceIcon))
      ShowCatalogPicture(*row.picture, gameExperience_->gameExperienceIcon);
  });
}

void ExperienceIntroController::PopulateLevels(const Focus& focus) {
  auto levels = gameExperience_->Levels();
  // A level has to pass both tests. One that is allowed but does not support the chosen focus is
  // dropped, and returns when the focus is cleared.
  std::erase_if(levels, [&](const GameExperienceLevel* level) {
    return !app::AppAccessManager::Instance()->IsLevelAllowed(*level) || (focus && !level->SupportsFocus(*focus));
  });
  levelsContainer->SetActive(!levels.empty());
  // The number shown is levelIndex plus one, so index 0 appears as 1 and index 4 as 5.
  FillRows<LevelListItemController>(
      *levelsTransform, levels,
      [](LevelListItemController& row, GameExperienceLevel* level) { row.PopulateUI(*level, level->levelIndex + 1); });
}

void ExperienceIntroController::OnAboutClicked() {
  aboutPicker->ShowPopup();
  app::AnalyticsManager::TrackEvent(app::AnalyticsKeys::GamesAboutPopup);
}

void ExperienceIntroController::OnShowAllSettingsClicked() {
  experienceAllSettingsController->Object().Get<AnimatedPopupController>().Show();
  app::AnalyticsManager::TrackEvent(app::AnalyticsKeys::GamesPreferencesPopup);
}

void ExperienceIntroController::OpenSettings() { StackOf(*this).OpenExperienceSettingsPage(*gameExperience_, true); }

void ExperienceIntroController::CloseExperiencePage() { StackOf(*this).CloseExperienceIntroScreen(true); }

// The back button set up in OnCreate calls this virtual method, so a mode's page closes the mode
// screen rather than the intro screen.
void ExperienceIntroModesController::CloseExperiencePage() { StackOf(*this).CloseExperienceModeScreen(true); }

}  // namespace orvessa::screens
