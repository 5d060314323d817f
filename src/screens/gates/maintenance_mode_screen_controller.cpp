/*
 * Follows the app data: a change refreshes the text and, once maintenance mode is off, closes the
 * screen. A granted bypass leaves by the same path, CloseMaintenanceScreen.
 */
#include "screens/gates/maintenance_mode_screen_controller.h"

#include "app/app_data/app_data_manager.h"
#include "app/device/native_layer_api.h"
#include "screens/stack/stack_of.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {

void MaintenanceModeScreenController::OnCreate() {
  Keep(quitBtn->onClick.Add([this] { Quit(); }));
  Keep(bypassBtn->onClick.Add([this] { Bypass(); }));
  Keep(app::AppDataManager::Instance()->OnAppDataChanged([this](const app::AppData& data) { AppDataChanged(data); }));
}

void MaintenanceModeScreenController::AppDataChanged(const app::AppData& appData) {
  // Without a description the body keeps the text it had.
  if (appData.maintenanceDescription) ShowReadyText(*body, appData.maintenanceDescription->Localized());
  if (!appData.maintenanceMode) CloseMaintenanceScreen();
}

void MaintenanceModeScreenController::CloseMaintenanceScreen() {
  AppScreensManager& stack = StackOf(*this);
  stack.CloseMaintenanceScreen(true);
  // If the app was barred before its main screen opened, there is no main screen to go back to, so
  // the normal start is run now.
  if (!stack.MainScreenWasOpened()) stack.LoadFirstScreen();
}

void MaintenanceModeScreenController::Quit() { app::NativeLayerAPI::Quit(); }

void MaintenanceModeScreenController::Bypass() {
  if (app::AppDataManager::Instance()->TryBypassMaintenanceMode()) CloseMaintenanceScreen();
}

}  // namespace orvessa::screens
