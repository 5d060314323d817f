/*
 * Runs a debug screen that switches the debug displays, reopens the introduction, signs up or logs
 * in, and clears the app's settings; a separate component adds a console command for finishing a
 * level. The switches take their state from the preferences on creation and write each change
 * straight back. SignUp and Login both take their input from Credentials and do nothing when it
 * returns none.
 */
#include "screens/settings/debug_screen_controller.h"

#include "app/analytics/analytics_manager.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "level/session/level_tags.h"
#include "platform/core/strings.h"
#include "platform/ui/debug_console.h"
#include "screens/onboarding/onboarding.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {

using app::AppPreferences, app::UserManager;

void DebugScreenController::OnCreate() {
  // Set silently, so that showing the stored value does not count as a change.
  fpsToggle->SetOnSilently(AppPreferences::GetBool(AppPreferences::KeyDebugFPS, false));
  debugMetricsToggle->SetOnSilently(AppPreferences::GetBool(AppPreferences::KeyDebugMetricsView, false));
  // Guarded, so that a failure to read the address does not keep the listeners below from being
  // added.
  Guarded("DebugScreenController: the account's address", [this] {
    if (!UserManager::Instance()->IsAnonymous()) emailField->SetText(UserManager::Instance()->AuthEmail().value_or(""));
  });
  Keep(fpsToggle->onValueChanged.Add([this](bool on) { OnFPSChanged(on); }));
  Keep(debugMetricsToggle->onValueChanged.Add([this](bool on) { OnDebugMetricsViewChange(on); }));
  // This button is optional, unlike the others.
  if (resetOnBoarding) Keep(resetOnBoarding->onClick.Add([this] { OnResetOnBoarding(); }));
  Keep(openAppIntroBtn->onClick.Add([this] { OnOpenAppIntroClicked(); }));
  Keep(backBtn->onClick.Add([this] { OnBackPressed(); }));
  Keep(signUpBtn->onClick.Add([this] { SignUp(); }));
  Keep(loginBtn->onClick.Add([this] { Login(); }));
  Keep(clearAllSettingsBtn->onClick.Add([this] { ClearAllSettings(); }));
}

void DebugScreenController::OnFPSChanged(bool value) { AppPreferences::SetBool(AppPreferences::KeyDebugFPS, value); }

void DebugScreenController::OnDebugMetricsViewChange(bool value) {
  AppPreferences::SetBool(AppPreferences::KeyDebugMetricsView, value);
}

void DebugScreenController::OnResetOnBoarding() { OnBoardingManager::ResetOnBoarding(); }

void DebugScreenController::OnOpenAppIntroClicked() { StackOf(*this).OpenAppIntro(nullptr, false); }

void DebugScreenController::OnBackPressed() { StackOf(*this).CloseDebug(true); }

std::optional<std::pair<std::string, std::string>> DebugScreenController::Credentials() const {
  // Spaces around the address are dropped. The password is passed on exactly as typed and is only
  // refused when blank.
  std::string email(Trim(emailField->GetText()));
  const std::string& password = passwordField->GetText();
  if (email.empty() || IsBlank(password)) return std::nullopt;
  return std::pair{std::move(email), password};
}

Task<> DebugScreenController::SignUp() {
  const auto credentials = Credentials();
  if (!credentials) co_return;
  // Converts the current user's account. The credentials live in the coroutine's frame and so last
  // through the wait.
  const Task<> conversion =
      UserManager::Instance()->ConvertUserWithEmailAndPassword(credentials->first, credentials->second);
  co_await WhenSettled(conversion);
  // After a failure the screen stays open with its fields as they are, for another try.
  if (!conversion.Error()) OnBackPressed();
}

void DebugScreenController::Login() {
  const auto credentials = Credentials();
  if (!credentials) return;
  // The outcome is not awaited: the screen closes as soon as the sign-in has been started.
  UserManager::Instance()->SignInWithEmailAndPassword(credentials->first, credentials->second, [](bool) {});
  OnBackPressed();
}

Task<> DebugScreenController::ClearAllSettings() {
  // The flag is set before the first wait, so a second press during the logout ends here.
  if (std::exchange(clearedData_, true)) co_return;
  AppPreferences::ClearAllSettings();
  const Task<> logout = UserManager::Instance()->Logout();
  co_await WhenSettled(logout);
  // A failed logout is logged and goes no further: the settings are already cleared by then, and
  // the loader scene has to open either way.
  if (const auto error = logout.Error()) Log::Exception("DebugScreenController: logging out", error);
  AppScreensManager::OpenLoaderScene();
  app::AnalyticsManager::TrackEvent("debug-screen-clear-data");
}

void RegisterCommandHandlerComponent::OnCreate() {
  Keep(DebugConsole::Register({"FinishExperience", "Finishes the Experience", &FinishExperience}));
}

void RegisterCommandHandlerComponent::FinishExperience() {
  // The command only leaves a tag in the level's container; ending the level is up to the code
  // that reads it.
  level::LevelTags::Container().AddTag<level::LevelIsFinishedTag>();
}

}  // namespace orvessa::screens
