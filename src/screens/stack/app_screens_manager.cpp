/*
 * Ties the screen stack to the life of the main scene: it prepares the scene, opens the first
 * screen, shows dialogs, pickers and toasts, and hands over to a level and back. The three
 * lifecycle hooks do nothing while the app still requires reloading. Dialogs, pickers and the
 * loading screen go through the shared stack, one of each type, while toasts are made beside it.
 * Deactivate and Reactivate form a pair around a level, and both use the container that OnCreate
 * looked up.
 */
#include "screens/stack/app_screens_manager.h"

#include "app/startup/launcher.h"
#include "app/startup/load_app_controllers.h"
#include "catalog/localization/localization_db.h"
#include "catalog/localization/localization_manager.h"
#include "people/missions/user_mission_manager.h"
#include "platform/device/device.h"
#include "platform/scene/scene_loader.h"
#include "screens/lock/app_screen_container.h"
#include "screens/popups/base_dialog_controller.h"
#include "screens/popups/general_picker_popup.h"
#include "screens/popups/loaders.h"
#include "screens/popups/toast_controller.h"
#include "screens/progression/progression_screen_controller.h"

namespace orvessa::screens {

Ref<AppScreensManager> AppScreensManager::GetAppScreensManager(bool includeInactive) {
  return Scene::Find<AppScreensManager>(includeInactive ? Inactive::Include : Inactive::Skip);
}

void AppScreensManager::OpenLoaderScene() { SceneLoader::Load(app::kLauncherScene); }

void AppScreensManager::SwitchLanguage() {
  using catalog::Language, catalog::LocalizationManager;
  const bool english = LocalizationManager::GetApplicationLanguage() == Language::English;
  // The language must change before the load below, so that the screens of the reloaded scene are
  // built under the new one.
  LocalizationManager::ChangeLanguage(english ? Language::Hebrew : Language::English);
  SceneLoader::Load(SceneLoader::CurrentName());
}

// The container is searched for among inactive objects too, so it is found even while switched
// off. When reloading is required the reference stays empty.
void AppScreensManager::OnCreate() {
  if (!app::LoadAppControllers::RequiresReloading())
    appScreenContainer_ = Scene::Find<AppScreenContainer>(Inactive::Include);
}

void AppScreensManager::OnEnable() {
  if (app::LoadAppControllers::RequiresReloading()) return;
  catalog::LocalizationDB::GetLocalizationDB();
  Device::SetOrientation(Orientation::Portrait);
}

void AppScreensManager::OnFirstFrame() {
  if (!app::LoadAppControllers::RequiresReloading()) LoadFirstScreen();
}

// The template argument is ignored. The dialog never slides in, so the callback of a newly made
// one runs before the caller receives the view.
Ref<app::DialogView> AppScreensManager::ShowDialog(const Template&, Callback onOpeningCompleted) {
  return OpenScreen<BaseDialogController>(dialogController, std::move(onOpeningCompleted), false);
}

void AppScreensManager::CloseDialog(bool animate) { CloseScreen<BaseDialogController>(nullptr, animate); }

void AppScreensManager::OpenGeneralPickerPopup(const std::string& title, std::vector<PopupItem> selectionOptions,
                                               const std::string& selectedValue,
                                               std::function<void(const std::string&)> onSelectionCallback) {
  // A picker that is open already is filled again with the new title, items and callback instead
  // of getting a second one above it. The empty case is a manager that is no longer alive.
  if (const auto picker = OpenScreen<GeneralPickerPopup>(generalPickerPopup, nullptr, false))
    picker->ShowPicker(title, selectionOptions, selectedValue, std::move(onSelectionCallback));
}

void AppScreensManager::OpenGeneralPickerPopup(const std::string& title,
                                               const std::vector<std::pair<std::string, std::string>>& selectionOptions,
                                               const std::string& selectedValue,
                                               std::function<void(const std::string&)> onSelectionCallback) {
  std::vector<PopupItem> items;
  // Order and duplicates are kept. The pair {"a", "First"} becomes an item with the id "a" and the
  // value "First", and choosing it passes "a" to the callback.
  for (const auto& [id, value] : selectionOptions) items.push_back({.id = id, .value = value});
  // The vector of PopupItem selects the other overload, so this does not call itself.
  OpenGeneralPickerPopup(title, std::move(items), selectedValue, std::move(onSelectionCallback));
}

void AppScreensManager::CloseGeneralPickerPopup(bool animate) { CloseScreen<GeneralPickerPopup>(nullptr, animate); }

void AppScreensManager::ShowToast(std::string_view titleKey, std::string_view textKey, float duration) {
  // The toast becomes a child of this manager's object, so there must still be one.
  if (!IsAlive()) return;
  // A toast is not put on the stack: CloseScreen and TryGetScreen do not see it, and a further
  // call makes another toast instead of reusing this one.
  Instantiate(toastPrefab, {.parent = &Object(), .name = "Toast"})
      .Get<ToastController>()
      .Setup(titleKey, textKey, duration);
}

void AppScreensManager::OpenLoadingScreen(bool animate, Callback onComplete) {
  OpenScreen<LoadingScreenController>(loadingScreenController, std::move(onComplete), animate);
}

void AppScreensManager::CloseLoadingScreen(bool animate, Callback onComplete) {
  CloseScreen<LoadingScreenController>(std::move(onComplete), animate);
}

// Needs the container from OnCreate. The flag stays set until Reactivate clears it.
void AppScreensManager::Deactivate() { appScreenContainer_->SetLevelRunning(true); }

void AppScreensManager::Reactivate(const std::vector<app::PlayedLevel>& playedLevels) {
  // Just the last level played counts. If a mission level is followed by one outside any mission,
  // nothing is recorded and the manager keeps its earlier values.
  if (!playedLevels.empty()) {
    const app::PlayedLevel& last = playedLevels.back();
    if (last.Configuration && last.Configuration->IsForMissionLevel()) {
      people::UserMissionManager& missions = *people::UserMissionManager::Instance();
      // Result and mission are written together. A level without a result id stores an empty
      // string, so the result of an earlier play is not paired with this mission.
      missions.LastPlayedMissionLevel = last.ResultId.value_or("");
      missions.LastPlayedMissionId = last.Configuration->missionConfiguration->missionId;
    }
  }
  // After a level that failed to load, the screens were never hidden.
  if (TryGetScreen<LoadingScreenController>()) CloseLoadingScreen();
  // A level may have turned the device, so portrait is set again before the container learns that
  // the level is over.
  Device::SetOrientation(Orientation::Portrait);
  appScreenContainer_->SetLevelRunning(false);
  // Comes last, once the level is marked as finished. Without a progression panel the return
  // simply ends here.
  if (const auto panel = ProgressionScreenController::GetInstance()) panel->ShowUserProgressionAfterLevelFinished();
}

}  // namespace orvessa::screens
