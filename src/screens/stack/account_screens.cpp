// The operations of AppScreensManager for logging in and signing up.
#include "screens/account/sign_up_screen_controller.h"
#include "screens/account/user_verification_screen_controller.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {

// An open login screen is reused and given the new flag, so the latest caller decides what a
// sign-in does. The result is empty when the manager is no longer alive.
Ref<LoginScreenController> AppScreensManager::OpenLoginScreen(bool needToReloadScreens, bool animate) {
  const auto screen = OpenScreen<LoginScreenController>(loginScreenController, nullptr, animate);
  if (screen) screen->needToReloadScreens = needToReloadScreens;
  return screen;
}
void AppScreensManager::CloseLoginScreen(bool animate) { CloseScreen<LoginScreenController>(nullptr, animate); }

// Without a slide, `onOpenCompleted` of a newly made screen runs before this returns, so it cannot
// count on the caller having the returned reference yet.
Ref<SignUpScreenController> AppScreensManager::OpenSignUpScreen(Callback onOpenCompleted, bool animate) {
  return OpenScreen<SignUpScreenController>(signUpScreenController, std::move(onOpenCompleted), animate);
}
void AppScreensManager::CloseSignUpScreen(bool animate) { CloseScreen<SignUpScreenController>(nullptr, animate); }

Ref<UserVerificationScreenController> AppScreensManager::OpenUserVerificationScreen(bool animate) {
  return OpenScreen<UserVerificationScreenController>(userVerificationScreenController, nullptr, animate);
}
// The screen is looked up by type, not by place: anything opened above it stays on the stack.
void AppScreensManager::CloseUserVerificationScreen(bool animate) {
  CloseScreen<UserVerificationScreenController>(nullptr, animate);
}

}  // namespace orvessa::screens
