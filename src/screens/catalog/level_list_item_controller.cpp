/*
 * Shows a level as a numbered row with its stars, and starts it on a tap. The tap first goes
 * through the camera permission; once granted, the level goes to the navigation manager with the
 * active patient's preferences, and the progression screen, if there is one, is told afterwards.
 */
#include "screens/catalog/level_list_item_controller.h"

#include "app/device/camera_permission_manager.h"
#include "app/navigation/navigation_manager.h"
#include "people/patients/patient_data_manager.h"
#include "people/progress/basic_progress_manager.h"
#include "people/progress/user_progression_manager.h"
#include "screens/progression/progression_screen_controller.h"
#include "screens/stack/stack_of.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

void StartLevel(catalog::GameExperienceLevel& level, AppScreensManager& stack) {
  auto overrides = people::PatientDataManager::Instance()->GetGameExperiencePreferencesForActivePatient(
      level.GameId().value_or(""), level.GameModeId().value_or(""));
  app::NavigationManager::Instance()->StartExperience(level, {.parameterOverrides = std::move(overrides)}, stack);
  if (const auto panel = ProgressionScreenController::GetInstance()) panel->OnLevelStarting();
}

}  // namespace

void LevelListItemController::OnCreate() {
  Keep(btn->onClick.Add([this] { StartExperience(); }));
}

void LevelListItemController::PopulateUI(catalog::GameExperienceLevel& level, int levelIndex) {
  // Only the address is kept, so the level must outlive the row and a permission request that is
  // still pending.
  level_ = &level;
  Object().name = level.id;
  indexTMP->SetText(std::to_string(levelIndex));
  // The subtitle is a localization key or finished text, and this flag tells which.
  if (level.usesLocalizationKeys) {
    catalog::LocalizedTMPExtension::LocalizeTMP(title, level.levelSubtitle);
  } else {
    ShowReadyText(*title, level.levelSubtitle);
  }
  UpdateStarsIfNeeded();
}

void LevelListItemController::UpdateStarsIfNeeded() {
  // A row enabled before PopulateUI has no level yet; PopulateUI calls this again once it has one.
  if (!level_ || !people::UserProgressionManager::IsUserProgressionAllowed()) return;
  levelsStarsUIController->Object().SetActive(true);
  levelsStarsUIController->SetStars(level_->maxStarCount,
                                    people::BasicProgressManager::Instance()->Progress().BestStars(level_->id));
}

void LevelListItemController::StartExperience() {
  Log::Info("StartExperience");
  // The callback captures the level and the stack instead of the row, so it does not need the row
  // when the answer comes.
  app::CameraPermissionManager::GetInstance()->RunIfCameraPermissionGranted(
      [level = level_, stack = Ref<AppScreensManager>(StackOf(*this))](bool granted) {
        if (!granted) {
          Log::Info("Missing Camera Permission");
        } else if (stack) {
          StartLevel(*level, *stack);
        }
      });
}

}  // namespace orvessa::screens
