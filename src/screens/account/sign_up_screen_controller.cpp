/*
 * Leads an anonymous user through sign-up: it checks the fields, sets the address on the account
 * and opens the verification screen above this one. Once the address is verified, that screen
 * calls `UserVerifiedCompleteSignUp`, which links address and password and leaves for the first
 * screen; skipping leaves the same way without linking. Address and password are not stored but
 * read again from the fields at that point, so this screen has to stay alive beneath the
 * verification screen with its fields unchanged.
 */
#include "screens/account/sign_up_screen_controller.h"

#include <algorithm>

#include "app/analytics/analytics_manager.h"
#include "app/device/email_format_checker.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "platform/cloud/error.h"
#include "screens/account/password_rules.h"
#include "screens/account/user_verification_screen_controller.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {

using app::AnalyticsManager, app::UserManager, catalog::LocalizationManager;

// Overrides the login screen's `OnCreate` without calling it, so none of that screen's handlers
// are attached and each button used here is wired in this method.
void SignUpScreenController::OnCreate() {
  Keep(signUpBtn->onClick.Add([this] { OnSignUpPressed(); }));
  for (const Ref<InputField>& field : {confirmPasswordInputField, passwordInputField})
    Keep(field->onValueChanged.Add([this](const std::string&) { OnInputChanged(*errorPassword); }));
  Keep(emailInputField->onValueChanged.Add([this](const std::string&) { OnInputChanged(*errorEmail); }));
  Keep(emailInputField->onEndEdit.Add([this](const std::string&) { explainOnRelease_ = true; }));
  Keep(skipBtn->onClick.Add([this] { OnSkipPressed(); }));
  Keep(loginBtn->onClick.Add([this] { OnLoginPressed(); }));
  Keep(backBtn->onClick.Add([this] { StackOf(*this).CloseSignUpScreen(true); }));
  loginBtn->Object().SetActive(false);
  for (const Ref<Text>& error : {errorEmail, errorPassword, generalErrorPassword}) error->Object().SetActive(false);
}

void SignUpScreenController::OnFrame() {
  // Not sooner: the notice moves the fields below it, and the touch would miss the one it was meant for.
  if (!explainOnRelease_ || std::ranges::any_of(Input::Pointers(), &Pointer::isHeld)) return;
  explainOnRelease_ = false;
  ExplainAddressFormat(true);
}

void SignUpScreenController::AllowBackBtn(bool allow) {
  backBtn->Object().SetActive(allow);
  skipBtn->Object().SetActive(!allow);
}

// Hides the notice of the edited field and the general one, then locks or unlocks the button by
// the new contents. The button asks only for a valid address and two non-empty passwords; equality
// and the password rules wait until it is pressed.
void SignUpScreenController::OnInputChanged(Text& fieldError) {
  fieldError.Object().SetActive(false);
  generalErrorPassword->Object().SetActive(false);
  signUpBtn->SetInteractable(app::EmailFormatChecker::IsEmailValid(emailInputField->GetText()) &&
                             !passwordInputField->GetText().empty() && !confirmPasswordInputField->GetText().empty());
  // Comes after the hiding above, as it may have to show `errorEmail` again at once.
  ExplainAddressFormat(false);
}

void SignUpScreenController::ExplainAddressFormat(bool doneWithAddress) {
  const std::string& email = emailInputField->GetText();
  if (email.empty() || app::EmailFormatChecker::IsEmailValid(email)) return;
  // While the address is being typed it is incomplete, and says nothing until the rest is filled in.
  const bool restFilled = !passwordInputField->GetText().empty() && !confirmPasswordInputField->GetText().empty();
  // With a malformed address and one password field still empty, typing shows nothing, while
  // leaving the address field does.
  if (doneWithAddress || restFilled) ShowAddressError("user_mgt_email_invalid");
}

void SignUpScreenController::ShowAddressError(std::string_view key) {
  LocalizationManager::LocalizeTMP(errorEmail, key);
  errorEmail->Object().SetActive(true);
}

// Despite its name it applies every rule of `FindPasswordError`, not length alone. It sets just
// the text; the caller has to make `generalErrorPassword` visible.
bool SignUpScreenController::PasswordHasMinimumCharacters() {
  const std::string_view errorKey = FindPasswordError(passwordInputField->GetText());
  if (!errorKey.empty()) LocalizationManager::LocalizeTMP(generalErrorPassword, errorKey);
  return errorKey.empty();
}

Task<> SignUpScreenController::OnSignUpPressed() {
  if (passwordInputField->GetText() != confirmPasswordInputField->GetText())
    co_return errorPassword->Object().SetActive(true);
  if (!PasswordHasMinimumCharacters()) co_return generalErrorPassword->Object().SetActive(true);

  SetBusy(*signUpBtn, true);
  const std::string email = emailInputField->GetText();
  const Task<> update = UserManager::Instance()->UpdateMail(email);
  co_await WhenSettled(update);
  // Null after a success. The tracking and the log need no screen, so they come before the
  // `IsAlive` check.
  const std::exception_ptr failure = update.Error();
  AnalyticsManager::TrackEvent(failure ? AnalyticsManager::SignupFailed : AnalyticsManager::SignupCompleted);
  if (failure) Log::Error("Failed to sign up new user {}", ErrorMessage(failure));
  if (!IsAlive()) co_return;

  SetBusy(*signUpBtn, false);
  if (!failure) co_return OpenVerification(email);
  const auto code = ReadErrorAs<cloud::Error>(failure, &cloud::Error::Code);
  if (code) ShowAddressError("user_mgt_email_error");
  // An address in use by this very account is no obstacle: verification opens as after a success.
  if (code == cloud::ErrorCode::EmailAlreadyInUse && UserManager::Instance()->AuthEmail() == email)
    OpenVerification(email);
}

void SignUpScreenController::OpenVerification(const std::string& email) {
  // The password is read from its field when the address is verified, so no key may reach the fields meanwhile.
  if (const auto field = InputField::Focused()) field->Unfocus();
  StackOf(*this).OpenUserVerificationScreen(true)->SetEmail(email);
}

Task<> SignUpScreenController::UserVerifiedCompleteSignUp() {
  const Task<> link = UserManager::Instance()->ConvertUserWithEmailAndPassword(emailInputField->GetText(),
                                                                               passwordInputField->GetText());
  co_await WhenSettled(link);
  if (link.IsFaulted()) Log::Error("Failed to sign up new user {}", ErrorMessage(link.Error()));
  if (!IsAlive()) co_return;
  if (link.Succeeded()) co_return LeaveSignUp();
  // Holds a `Ref` because the dialog may still be open when the screen is gone; a retry then does
  // nothing. A retry that fails ends here again and shows a new dialog.
  const auto retry = [self = Ref(*this)] {
    if (self) self->UserVerifiedCompleteSignUp();
  };
  app::PredefinedDialogs::ShowConfirmDialog("error_other_title", "error_other_text", retry, nullptr, "shell_try_again");
}

void SignUpScreenController::OnSkipPressed() {
  AnalyticsManager::TrackEvent(AnalyticsManager::SignupSkip);
  LeaveSignUp();
}

// Ends both a skip and a completed sign-up, so it closes the verification screen too, whether the
// skip came from there or from here.
void SignUpScreenController::LeaveSignUp() {
  AppScreensManager& stack = StackOf(*this);
  stack.CloseSignUpScreen(false);
  stack.CloseUserVerificationScreen(false);
  stack.LoadFirstScreen();
}

void SignUpScreenController::OnLoginPressed() {
  // This screen answers for the login screen too, so it must leave the stack first.
  AppScreensManager& stack = StackOf(*this);
  stack.CloseSignUpScreen(false);
  stack.OpenLoginScreen(false, true);
}

}  // namespace orvessa::screens
