/*
 * Fills one row with a level's play statistics and opens the level's activity popup from its info
 * button. PopulateUI resolves the level id in the catalog, and the pointer it keeps decides
 * whether a press does anything. The patient and the date navigator are kept as well, because the
 * popup needs them only at the press. PopulateUIForAlerts runs the same path and then replaces the
 * subtitle.
 */
#include "screens/progress/experience_level_list_item_controller.h"

#include "catalog/catalog_manager.h"
#include "catalog/localization/localization_manager.h"
#include "platform/core/log.h"
#include "screens/catalog/catalog_picture.h"
#include "screens/progress/date_navigation_controller.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

using catalog::LocalizationManager;

std::string Localized(const std::string& key) {
  return key.empty() ? "" : LocalizationManager::GetLocalizedStringForKey(key);
}

void Show(const Ref<IconTextComponent>& widget, bool shown) {
  if (widget) widget->Object().SetActive(shown);
}

void Set(const Ref<IconTextComponent>& widget, std::string_view text) {
  if (widget && widget->textTMP) ShowReadyText(*widget->textTMP, text);
}

}  // namespace

// Walks the catalog's levels and returns the first with this id, or null when there is none, which
// callers have to check. The activity log rows use it too.
const catalog::GameExperienceLevel* FindCatalogLevel(std::string_view levelId) {
  for (const catalog::GameExperienceLevel* level : catalog::CatalogManager::GetGameExperienceLevels())
    if (level->id == levelId) return level;
  return nullptr;
}

void ExperienceLevelListItemController::OnCreate() {
  if (infoBtn) Keep(infoBtn->onClick.Add([this] { OnInfoPressed(); }));
}

// Returns false when the level or its game mode is missing. The widgets are then untouched and
// still show what they showed before, so the caller has to deal with the row.
bool ExperienceLevelListItemController::PopulateUI(const people::LevelDataViewModel& level, bool enableMoreInfoButton,
                                                   people::PatientPtr patient,
                                                   Ref<DateNavigationController> dateNavigationController) {
  levelViewModel_ = level;
  patient_ = std::move(patient);
  dateNavigationController_ = dateNavigationController;
  experienceLevel_ = FindCatalogLevel(level.levelId);
  if (!experienceLevel_ || !experienceLevel_->gameMode) {
    Log::Warn("Level with id {} cannot be found, skipping", level.levelId);
    // Cleared also when the level exists but has no game mode, so that OnInfoPressed ignores the
    // row.
    experienceLevel_ = nullptr;
    return false;
  }
  const bool completed = level.IsCompleted();
  const catalog::GameExperience& mode = *experienceLevel_->gameMode;
  if (icon) ShowCatalogPicture(*icon, mode.gameExperienceIcon);

  std::string game = Localized(mode.GetGame()->gameExperienceTitle);
  // The hand comes either as a number or as a word; "1" and "Left" both add the left suffix to the
  // game's name, and a value outside the four known ones adds nothing.
  if (level.handedness == "1" || level.handedness == "Left") {
    game += " (" + LocalizationManager::GetLocalizedStringForKey("generic_left") + ")";
  } else if (level.handedness == "2" || level.handedness == "Right") {
    game += " (" + LocalizationManager::GetLocalizedStringForKey("generic_right") + ")";
  }
  const std::string levelTitle =
      experienceLevel_->usesLocalizationKeys ? Localized(experienceLevel_->levelTitle) : experienceLevel_->levelTitle;
  if (title) ShowReadyText(*title, levelTitle + " - " + Localized(mode.gameExperienceTitle));
  if (subtitle) ShowReadyText(*subtitle, game);

  Set(playedCount, std::to_string(level.GetTotalGames()));
  // Only a count of exactly 1 takes the singular caption; 0 takes the plural.
  if (playedCountCaption)
    ShowReadyText(*playedCountCaption,
                  Localized(level.GetTotalGames() == 1 ? "statistic_chip_play" : "statistic_chip_plays"));
  Set(playedTime, LocalizationManager::LocalizeDuration(static_cast<float>(level.GetTotalTime()), false));
  Set(playedSuccess, std::to_string(level.GetSucceededGames()));
  // Every play that did not succeed: the failed and the stopped ones alike.
  Set(playedFailed, std::to_string(level.GetFailedGames() + level.GetCanceledGames()));
  Show(playedCount, true);
  // A completed level shows its time and successes, another one its unsuccessful plays, so the two
  // counts never stand side by side. All the texts are filled above in either case.
  Show(playedTime, completed);
  Show(playedSuccess, completed);
  Show(playedFailed, !completed);
  // Needs at least three successes as well as the caller's consent: with 2 the button stays
  // hidden, with 3 it appears.
  if (infoBtn) infoBtn->Object().SetActive(enableMoreInfoButton && level.GetSucceededGames() > 2);
  if (starsUIController) starsUIController->SetStars(experienceLevel_->maxStarCount, experienceLevel_->maxStarCount);
  return true;
}

bool ExperienceLevelListItemController::PopulateUIForAlerts(const people::LevelDataViewModel& level,
                                                            bool enableMoreInfoButton, people::PatientPtr patient,
                                                            Ref<DateNavigationController> dateNavigationController) {
  // Stopping here on failure matters, since experienceLevel_ is null then and is dereferenced
  // below.
  if (!PopulateUI(level, enableMoreInfoButton, std::move(patient), dateNavigationController)) return false;
  // Overwrites the subtitle that PopulateUI has just set, so the game's name and its hand suffix
  // do not appear in alerts.
  if (subtitle) ShowReadyText(*subtitle, Localized(experienceLevel_->Game()->gameExperienceSubtitle));
  return true;
}

void ExperienceLevelListItemController::HideDivider() {
  if (divider) divider->SetActive(false);
}

void ExperienceLevelListItemController::OnInfoPressed() {
  const auto stack = AppScreensManager::GetAppScreensManager();
  if (!stack || !experienceLevel_) return;
  // Read at the press and not when the row was filled, so the popup opens on the navigator's date
  // and period of that moment. A row without a navigator uses the present time and a daily period.
  const DateTime date = dateNavigationController_ ? dateNavigationController_->GetCurrentDate() : Time::UtcNow();
  const CalendarPeriod period =
      dateNavigationController_ ? dateNavigationController_->DateInterval() : CalendarPeriod::Daily;
  stack->OpenActivityInfoPopup(*experienceLevel_, patient_, date, period);
}

}  // namespace orvessa::screens
