// The operations of AppScreensManager for the settings and the developers' screen.
#include "app/analytics/analytics_manager.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "screens/settings/debug_screen_controller.h"
#include "screens/settings/settings_screen_controller.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {
namespace {

constexpr float kToastSeconds = 6;

}  // namespace

Ref<SettingsScreenController> AppScreensManager::OpenSettings(bool animate) {
  return OpenScreen<SettingsScreenController>(settingsScreen, nullptr, animate);
}
void AppScreensManager::CloseSettings(bool animate) { CloseScreen<SettingsScreenController>(nullptr, animate); }

void AppScreensManager::OpenDebug(bool animate) {
  // Read before the marks below are set, so they cannot change the answer for this call. Anyone
  // who is not a developer gets the toast in place of the screen.
  const bool developer = app::UserManager::IsDeveloper();
  if (!developer) ShowToast("toast_text_mark_dev_mode_title", "toast_text_mark_dev_mode_text", kToastSeconds);
  // Both marks are set for either kind of user, before the screen is made.
  app::AppPreferences::SetDeveloperPhone(true);
  app::AnalyticsManager::MarkUserAsDev();
  if (developer) OpenScreen<DebugScreenController>(debugScreen, nullptr, animate);
}
// Closing the screen leaves the developer marks as they are.
void AppScreensManager::CloseDebug(bool animate) { CloseScreen<DebugScreenController>(nullptr, animate); }

}  // namespace orvessa::screens
