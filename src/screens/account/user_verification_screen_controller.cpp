/*
 * Sends the verification mail as soon as the screen is created, then polls the account until its
 * address counts as verified and hands over to the sign-up screen. Three activities share the
 * state: `OnResendEmail` sends and restarts the cooldown, `OnFrame` counts it down and locks or
 * frees the button, and the polling routine alone sets `isVerified_`. While `isSendingMail_` is
 * set, `OnFrame` stands still and leaves the button locked.
 */
#include "screens/account/user_verification_screen_controller.h"

#include <cmath>

#include "app/analytics/analytics_manager.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "platform/cloud/error.h"
#include "platform/core/text_template.h"
#include "screens/account/sign_up_screen_controller.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {
namespace {

constexpr double kPollSeconds = 5;
constexpr double kPauseAfterSending = 1;

// Catches its own errors, since the polling loop starts it without awaiting it and would not see
// them.
Task<> ReloadAccount() {
  try {
    co_await app::UserManager::Instance()->ReloadUserData();
  } catch (const std::exception& error) {
    Log::Error("Failed to ReloadAsync {}", error.what());
  }
}

}  // namespace

using app::AnalyticsManager;

void UserVerificationScreenController::OnCreate() {
  Keep(resendEmailBtn->onClick.Add([this] { OnResendEmail(); }));
  Keep(backBtn->onClick.Add([this] { StackOf(*this).CloseUserVerificationScreen(true); }));
  Keep(skipBtn->onClick.Add([] { Scene::Find<SignUpScreenController>()->OnSkipPressed(); }));
  verificationMailCooldownActive->SetText("");
  skipBtn->Object().SetActive(false);
  OnResendEmail();
}

// The app lock hides the screens, which ends their routines, just when the user comes back from reading the mail.
void UserVerificationScreenController::OnEnable() {
  // After verification no new routine starts, so a later enable does not link the account a second
  // time.
  if (!isVerified_) StartRoutine(PollUntilVerified());
}

void UserVerificationScreenController::OnFrame() {
  if (isSendingMail_) return;
  secondsUntilResend_ -= Time::Delta();
  const bool mayResend = secondsUntilResend_ < 1;
  resendEmailBtn->SetInteractable(mayResend);
  verificationMailCooldownActive->Object().SetActive(!mayResend);
  const int seconds = static_cast<int>(std::lround(secondsUntilResend_));
  // The text is rebuilt only when the rounded second changes: 59.4 and 58.6 both show 59. Below 1
  // the button is free instead, so the number shown never falls to 0.
  if (mayResend || std::exchange(secondsShown_, seconds) == seconds) return;
  verificationMailCooldownActive->SetText(
      FillTemplate(catalog::LocalizationManager::GetLocalizedStringForKey(VerificationEmailResendInKey), {seconds}));
}

Task<> UserVerificationScreenController::OnResendEmail() {
  resendEmailBtn->SetInteractable(false);
  AnalyticsManager::TrackEvent(AnalyticsManager::SignupVerificationResend);
  isSendingMail_ = true;
  tryAgainError->Object().SetActive(false);
  progress->SetActive(false);

  const Task<> sending = app::UserManager::Instance()->SendEmailVerification();
  co_await WhenSettled(sending);
  if (const std::exception_ptr failure = sending.Error()) {
    AnalyticsManager::TrackEvent(AnalyticsManager::SignupVerificationResendFailed);
    Log::Error("Failed to resend verification email {}", ErrorMessage(failure));
    if (IsAlive() && ReadErrorAs<cloud::Error>(failure, &cloud::Error::Code) == cloud::ErrorCode::TooManyRequests)
      tryAgainError->Object().SetActive(true);
  } else {
    Log::Info("Verification email sent");
    // Only a send that succeeds starts a new cooldown; after a failure the old count goes on from
    // where it stood.
    secondsUntilResend_ = VerificationEmailCooldownInSeconds;
  }

  co_await RealSeconds(kPauseAfterSending);
  if (!IsAlive()) co_return;
  progress->SetActive(true);
  isSendingMail_ = false;
}

Routine UserVerificationScreenController::PollUntilVerified() {
  while (!isVerified_) {
    // Not awaited: the check after the pause sees whatever the reloads finished so far have
    // brought, and a slow one is picked up in a later round.
    ReloadAccount();
    co_await Seconds(kPollSeconds);
    Guarded("Failed to check email verification",
            [this] { isVerified_ = app::UserManager::Instance()->IsSingUpCompleted(); });
  }
  MailAddressWasVerified();
}

void UserVerificationScreenController::MailAddressWasVerified() {
  Log::Info("Email address verified.");
  Scene::Find<SignUpScreenController>()->UserVerifiedCompleteSignUp();
}

}  // namespace orvessa::screens
