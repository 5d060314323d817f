/*
 * Checks the two fields, signs the user in through `UserManager` and leaves for the first screen
 * or, with `needToReloadScreens`, for the loader scene. `OnCreate` wires the buttons and fields,
 * `OnFrame` shows the delayed notice about the address, and sign-in and password reset both finish
 * asynchronously. The user can close the screen before either answer arrives, so code that runs
 * afterwards checks that the screen still exists before it touches a member.
 */
#include "screens/account/login_screen_controller.h"

#include <algorithm>

#include "app/analytics/analytics_manager.h"
#include "app/device/email_format_checker.h"
#include "app/users/user_manager.h"
#include "screens/account/password_rules.h"
#include "screens/popups/loaders.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {
namespace {

constexpr float kResetToastSeconds = 6;

}  // namespace

using app::AnalyticsManager, app::EmailFormatChecker::IsEmailValid;

void LoginScreenController::OnCreate() {
  Keep(forgetPasswordBtn->onClick.Add([this] { OnForgetPasswordPressed(); }));
  Keep(loginBtn->onClick.Add([this] { OnLoginPressed(); }));
  Keep(signUpBtn->onClick.Add([this] { OnSignUpPressed(); }));
  Keep(backBtn->onClick.Add([this] { StackOf(*this).CloseLoginScreen(true); }));
  // Either field can make the pair valid or invalid, so both rerun the whole check.
  for (const Ref<InputField>& field : {emailInputField, passwordInputField})
    Keep(field->onValueChanged.Add([this](const std::string&) { loginBtn->SetInteractable(IsInputValid()); }));
  // `explainOnRelease_` is set only in this block; without the optional text, `OnFrame` returns
  // early and never dereferences it.
  if (errorEmailFormat) {
    Keep(emailInputField->onValueChanged.Add([this](const std::string&) {
      errorEmailFormat->Object().SetActive(false);
      // Typing again withdraws a notice that was due but not yet shown.
      explainOnRelease_ = false;
    }));
    Keep(emailInputField->onEndEdit.Add([this](const std::string&) { explainOnRelease_ = true; }));
    errorEmailFormat->Object().SetActive(false);
  }
  signUpBtn->Object().SetActive(false);
  errorContainer->SetActive(false);
}

void LoginScreenController::OnFrame() {
  // Once the touch that left the field has ended, as the notice moves what is below it.
  if (!explainOnRelease_ || std::ranges::any_of(Input::Pointers(), &Pointer::isHeld)) return;
  explainOnRelease_ = false;
  const std::string& email = emailInputField->GetText();
  // An empty field gets no notice, though it does keep the login button locked.
  errorEmailFormat->Object().SetActive(!email.empty() && !IsEmailValid(email));
}

bool LoginScreenController::IsInputValid() const {
  return IsEmailValid(emailInputField->GetText()) && IsPasswordLongEnough(passwordInputField->GetText());
}

void LoginScreenController::SetBusy(Button& button, bool busy) {
  button.SetInteractable(!busy);
  // The search takes in inactive objects, so a hidden spinner is still found when it has to be
  // shown.
  button.Object().FindInChildren<LoadingSpinnerController>(Inactive::Include)->Show(busy);
}

void LoginScreenController::OnLoginPressed() {
  SetBusy(*loginBtn, true);
  errorContainer->SetActive(false);
  progress->SetActive(true);
  // The callback may outlive the screen: `self` tells whether it is still there, and `restarts` is
  // copied beforehand because the member could no longer be read.
  app::UserManager::Instance()->SignInWithEmailAndPassword(
      emailInputField->GetText(), passwordInputField->GetText(),
      [self = Ref(*this), restarts = needToReloadScreens](bool succeeded) {
        // Tracked before the check of `self`, so the outcome counts even when the screen is gone.
        AnalyticsManager::TrackEvent(succeeded ? AnalyticsManager::LoginCompleted : AnalyticsManager::LoginFailed);
        if (self) return self->OnSignInEnded(succeeded);
        // The user went back meanwhile, but the account has changed all the same.
        if (succeeded && restarts) AppScreensManager::OpenLoaderScene();
      });
}

void LoginScreenController::OnSignInEnded(bool succeeded) {
  progress->SetActive(false);
  SetBusy(*loginBtn, false);
  errorContainer->SetActive(!succeeded);
  if (succeeded) LoginCompleted();
}

void LoginScreenController::LoginCompleted() {
  if (needToReloadScreens) return AppScreensManager::OpenLoaderScene();
  AppScreensManager& stack = StackOf(*this);
  stack.CloseLoginScreen(false);
  stack.LoadFirstScreen();
}

Task<> LoginScreenController::OnForgetPasswordPressed() {
  const std::string email = emailInputField->GetText();
  errorContainer->SetActive(!IsEmailValid(email));
  if (!IsEmailValid(email)) co_return;
  forgetPasswordBtn->SetInteractable(false);
  progress->SetActive(true);

  // Taken before the wait, since the toast is shown even if this screen is closed in the meantime,
  // provided the stack still exists.
  const Ref<AppScreensManager> stack = StackOf(*this);
  const Task<> request = app::UserManager::Instance()->SendPasswordResetEmail(email);
  // Success and failure both go on from here; the outcome is read from `request`.
  co_await WhenSettled(request);
  if (request.IsFaulted()) {
    Log::Error("Failed to send password with error: {}", ErrorMessage(request.Error()));
  } else {
    if (stack)
      stack->ShowToast("user_mgt_reset_password_sent", "user_mgt_reset_password_sent_info", kResetToastSeconds);
    AnalyticsManager::TrackEvent(AnalyticsManager::LoginPasswordReset);
  }
  // From here on members are touched, so a closed screen stops here.
  if (!IsAlive()) co_return;
  if (request.IsFaulted()) errorContainer->SetActive(true);
  forgetPasswordBtn->SetInteractable(true);
  progress->SetActive(false);
}

void LoginScreenController::OnSignUpPressed() {
  AppScreensManager& stack = StackOf(*this);
  stack.CloseLoginScreen(true);
  stack.OpenSignUpScreen(nullptr, true);
}

}  // namespace orvessa::screens
