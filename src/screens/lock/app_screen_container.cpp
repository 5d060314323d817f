/*
 * Covers the app's screens until the device's owner has been recognised, and hides them while a
 * level runs. TryAuthenticate locks first and asks second; the answer comes back to OnAuthResult,
 * which unlocks, asks again or leaves the cover up with its two buttons. Lock and level are
 * separate flags, and SetLocked turns both into what is visible.
 */
#include "screens/lock/app_screen_container.h"

#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {

void AppScreenContainer::OnCreate() {
  Keep(retryBtn->onClick.Add([this] { TryAuthenticate(); }));
  Keep(signOutBtn->onClick.Add([this] { SignOut(); }));
}

void AppScreenContainer::OnApplicationPause(bool paused) {
  if (!paused) LockIfEnabled();
}

void AppScreenContainer::LockIfEnabled() {
  if (app::AppPreferences::BiometricAuthEnabled()) TryAuthenticate();
}

void AppScreenContainer::TryAuthenticate() {
  // A request made while one is open is dropped, for instance on a return from the background with
  // the prompt still up.
  if (std::exchange(authRequested_, true)) return;
  unavailablePanel->SetActive(false);
  SetLocked(true);
  BiometricAuth::RequestAuth([self = Ref(*this)](BiometricAuth::Result result, const std::string&) {
    if (self) self->OnAuthResult(result);
  });
}

void AppScreenContainer::OnAuthResult(BiometricAuth::Result result) {
  using enum BiometricAuth::Result;
  // Cleared first, or the TryAuthenticate below would return at once.
  authRequested_ = false;
  if (result == Success) {
    Log::Info("AppScreenContainer:TryAuthenticate authentication successful");
    SetLocked(false);
  } else if (result == Cancelled || result == Failure) {
    Log::Info("authentication failed");
    TryAuthenticate();
  } else {
    unavailablePanel->SetActive(true);
  }
}

void AppScreenContainer::SetLocked(bool locked) {
  isLocked_ = locked;
  auth->SetActive(locked);
  // With the lock lifted during a level, the screens still stay hidden until
  // SetLevelRunning(false).
  Object().SetActive(!isLocked_ && !isLevelRunning_);
}

void AppScreenContainer::SetLevelRunning(bool running) {
  isLevelRunning_ = running;
  SetLocked(isLocked_);
}

Task<> AppScreenContainer::SignOut() {
  unavailablePanel->SetActive(false);
  co_await app::UserManager::Instance()->Logout();
  // The lock is lifted only once there is no account behind it.
  if (app::UserManager::Instance()->IsLoggedIn()) co_return unavailablePanel->SetActive(true);
  app::AppPreferences::SetBiometricAuthEnabled(false);
  AppScreensManager::OpenLoaderScene();
}

}  // namespace orvessa::screens
