// The operations of AppScreensManager that lead from the start of the app to its main screen.
#include "app/app_data/app_data_manager.h"
#include "app/cloud/connection_manager.h"
#include "app/cloud/firebase_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "screens/account/login_screen_controller.h"
#include "screens/catalog/main_screen_controller.h"
#include "screens/gates/maintenance_mode_screen_controller.h"
#include "screens/gates/version_upgrade_screen_controller.h"
#include "screens/gates/welcome_screens.h"
#include "screens/intro/app_intro_screen_controller.h"
#include "screens/intro/gamified_app_intro_screen_controller.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {

// Only maintenance and a required upgrade hold back the notice of an ended session. It can appear
// above the terms, the privacy text or the intro as well as above the main screen.
void AppScreensManager::LoadFirstScreen() {
  if (!OpenNextFirstScreen()) TellOfEndedSession();
}

bool AppScreensManager::OpenNextFirstScreen() {
  // Switched off on every pass, so the gates and the intro can be shown without a connection;
  // OpenMainScreen switches it on again.
  app::ConnectionManager::Instance()->requireConnection = false;
  const app::AppDataManager& appData = *app::AppDataManager::Instance();
  // The comma operator opens the screen and then yields true. When maintenance and an upgrade both
  // apply, maintenance wins and the upgrade waits for a later call.
  if (appData.MaintenanceMode()) return OpenMaintenanceMode(true), true;
  if (appData.UpdateRequired()) return OpenVersionUpgradeScreen(true), true;
  // One screen is opened per call. With the terms passed but privacy and intro pending, this call
  // opens privacy; a later call that finds privacy passed opens the intro.
  if (WelcomeScreenTermsController::NeedToShowWelcomeTermsScreen()) {
    OpenWelcomeTermsScreen(nullptr, false);
  } else if (WelcomeScreenPrivacyController::NeedToShowWelcomePrivacyScreen()) {
    OpenWelcomePrivacyScreen(nullptr, false);
  } else if (AppIntroScreenController::NeedToShowAppIntroScreen()) {
    OpenAppIntro(nullptr, false);
  } else {
    OpenMainScreen(nullptr, false);
  }
  // The terms, privacy and intro screens also end here, as they do not count as holding the app.
  return false;
}

void AppScreensManager::TellOfEndedSession() {
  const cloud::Auth auth = app::FirebaseManager::App().Auth();
  const std::optional<cloud::Account> ended = auth.EndedSession();
  // The flag is touched only when there is an ended session, so a call without one leaves the
  // notice available. With one, the first call reads false and goes on, and the second reads true
  // and stops.
  if (!ended || std::exchange(endedSessionWasTold_, true)) return;
  if (ended->isAnonymous) {
    // Its session was its only key, so nothing can take its waiting results to it any more.
    auth.ForgetEndedSession();
    return app::PredefinedDialogs::ShowInfoDialog("session_ended_title", "session_ended_anonymous_text");
  }
  // Above the first screen, which going back leads to.
  if (const Ref<LoginScreenController> login = OpenLoginScreen(true, false))
    login->emailInputField->SetText(ended->email);
  // Stands outside the check for the login screen, so the user is told even if that did not open.
  app::PredefinedDialogs::ShowInfoDialog("session_ended_title", "session_ended_text");
}

void AppScreensManager::OpenMainScreen(Callback onOpenCompleted, bool animate) {
  // Never reset here, so it says that the main screen was asked for at least once, not that it is
  // open now.
  mainScreenWasOpened_ = true;
  // Set before opening, because without a slide the callback runs inside OpenScreen and should
  // already find the connection required.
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
// Only removes this text. The next gate is opened by another pass through LoadFirstScreen.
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

void AppScreensManager::OpenGamifiedAppIntro() {
  // Searches the scene instead of calling TryGetScreen, because the story is not kept on the
  // stack.
  if (Scene::Find<GamifiedAppIntroScreenController>()) return;
  // Without a parent it is made outside this manager's object, and CloseScreen cannot remove it.
  Instantiate(gamifiedAppIntro, {.name = "GamifiedAppIntro"});
}

}  // namespace orvessa::screens
