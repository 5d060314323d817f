/*
 * Offers the store, an explanation of automatic updates and a way to quit. The store link comes
 * with the app data and is kept in VersionUpgradeScreenController; the overlay holds no copy and
 * finds that screen in the scene when its button is pressed. New app data changes the link and the
 * buttons that depend on it but does not close the screen.
 */
#include "screens/gates/version_upgrade_screen_controller.h"

#include "app/app_data/app_data_manager.h"
#include "app/device/native_layer_api.h"
#include "catalog/localization/localization_manager.h"
#include "platform/core/strings.h"
#include "platform/device/device.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {

void AutoUpdateScreenController::OnFirstFrame() {
  androidImgInstruction->SetActive(true);
  catalog::LocalizationManager::LocalizeTMP(info, "screen_version_auto_update_info_android");
  Keep(closeBtn->onClick.Add([this] { CloseScreen(); }));
  Keep(button->onClick.Add([this] { OpenStore(); }));
}

void AutoUpdateScreenController::OpenStore() { Scene::Find<VersionUpgradeScreenController>()->OpenStore(); }

void VersionUpgradeScreenController::OnCreate() {
  Keep(app::AppDataManager::Instance()->OnAppDataChanged([this](const app::AppData& appData) {
    upgradeLink_ = appData.upgradeLink;
    // A blank link hides both ways to the store and leaves the quit button.
    upgradeBtn->Object().SetActive(!IsBlank(upgradeLink_));
    autoUpdateBtn->Object().SetActive(!IsBlank(upgradeLink_));
  }));
  Keep(upgradeBtn->onClick.Add([this] { OnUpgradeLinkPressed(); }));
  Keep(quitBtn->onClick.Add([this] { Quit(); }));
  Keep(autoUpdateBtn->onClick.Add([this] { OpenAutoUpdateInstruction(); }));
  Keep(bypassBtn->onClick.Add([this] { Bypass(); }));
}

void VersionUpgradeScreenController::OpenStore() const {
  if (!IsBlank(upgradeLink_)) Device::OpenUrl(upgradeLink_);
}

void VersionUpgradeScreenController::OnUpgradeLinkPressed() {
  // The store is opened before the app quits. With a blank link the app only quits.
  OpenStore();
  Quit();
}

void VersionUpgradeScreenController::Quit() { app::NativeLayerAPI::Quit(); }

void VersionUpgradeScreenController::Bypass() {
  // A refused bypass leaves the screen as it is.
  if (!app::AppDataManager::Instance()->TryBypassVersionCheck()) return;
  AppScreensManager& stack = StackOf(*this);
  stack.CloseVersionUpgradeScreen(true);
  if (!stack.MainScreenWasOpened()) stack.LoadFirstScreen();
}

}  // namespace orvessa::screens
