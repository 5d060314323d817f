// The operations of AppScreensManager that lead from the start of the app to its main screen.
#include "app/app_data/app_data_manager.h"
#include "app/cloud/connection_manager.h"
#include "screens/catalog/main_screen_controller.h"
#include "screens/gates/maintenance_mode_screen_controller.h"
#include "screens/gates/version_upgrade_screen_controller.h"
#include "screens/gates/welcome_screens.h"
#include "screens/intro/app_intro_screen_controller.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {

void AppScreensManager::LoadFirstScreen() {
  app::ConnectionManager::Instance()->requireConnection = false;
  const app::AppDataManager& appData = *app::AppDataManager::Instance();
  if (appData.MaintenanceMode()) return OpenMaintenanceMode(true);
  if (appData.UpdateRequired()) return OpenVersionUpgradeScreen(true);
  if (WelcomeScreenTermsController::NeedToShowWelcomeTermsScreen()) return OpenWelcomeTermsScreen(nullptr, false);
  if (WelcomeScreenPrivacyController::NeedToShowWelcomePrivacyScreen()) return OpenWelcomePrivacyScreen(nullptr, false);
  if (AppIntroScreenController::NeedToShowAppIntroScreen()) return OpenAppIntro(nullptr, false);
  OpenMainScreen(nullptr, false);
}

void AppScreensManager::OpenMainScreen(Callback onOpenCompleted, bool animate) {
  mainScreenWasOpened_ = true;
  app::ConnectionManager::Instance()->requireConnection = true;
  OpenScreen<MainScreenController>(homeScreen, std::move(onOpenCompleted), animate);
}

void AppScreensManager::OpenMaintenanceMode(bool animate) {
  OpenScreen<MaintenanceModeScreenController>(maintenanceModeScreenController, nullptr, animate);
}
void AppScreensManager::CloseMaintenanceScreen(bool animate) {
  CloseScreen<MaintenanceModeScreenController>(nullptr, animate);
}

void AppScreensManager::OpenVersionUpgradeScreen(bool animate) {
  OpenScreen<VersionUpgradeScreenController>(versionUpgradeScreenController, nullptr, animate);
}
void AppScreensManager::CloseVersionUpgradeScreen(bool animate) {
  CloseScreen<VersionUpgradeScreenController>(nullptr, animate);
}

void AppScreensManager::OpenWelcomeTermsScreen(Callback onOpeningCompleted, bool animate) {
  OpenScreen<WelcomeScreenTermsController>(welcomeTermsScreenController, std::move(onOpeningCompleted), animate);
}
void AppScreensManager::CloseWelcomeTermsScreen(bool animate) {
  CloseScreen<WelcomeScreenTermsController>(nullptr, animate);
}

void AppScreensManager::OpenWelcomePrivacyScreen(Callback onOpeningCompleted, bool animate) {
  OpenScreen<WelcomeScreenPrivacyController>(welcomePrivacyScreenController, std::move(onOpeningCompleted), animate);
}
void AppScreensManager::CloseWelcomePrivacyScreen(bool animate) {
  CloseScreen<WelcomeScreenPrivacyController>(nullptr, animate);
}

void AppScreensManager::OpenAppIntro(Callback onOpeningCompleted, bool animate) {
  OpenScreen<AppIntroScreenController>(appIntroScreenController, std::move(onOpeningCompleted), animate);
}
void AppScreensManager::CloseAppIntro(bool animate) { CloseScreen<AppIntroScreenController>(nullptr, animate); }

}  // namespace orvessa::screens
