/*
 * Holds the user at the terms or the privacy policy until the text is accepted. AgreementScreen
 * runs the shared steps: reaching the end of the text unlocks the toggle, the toggle unlocks the
 * continue button, and that button calls the subclass's OnContinuePressed. The two subclasses
 * supply texts and event names, clear their own preference and choose what comes next.
 */
#include "screens/gates/welcome_screens.h"

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "platform/ui/ui.h"
#include "screens/intro/app_intro_screen_controller.h"
#include "screens/stack/stack_of.h"
#include "screens/widgets/tmp_text_file_loader.h"

namespace orvessa::screens {

using app::AnalyticsManager, app::AppPreferences;

void AgreementScreen::OnCreate() {
  Keep(termsAndPrivacyPolicyToggle->onValueChanged.Add([this](bool value) { OnToggleClicked(value); }));
  Keep(infoScrollbar->onValueChanged.Add([this](float position) { OnInfoScrollbarScroll(position); }));
  Keep(continueBtn->onClick.Add([this] {
    AnalyticsManager::TrackEvent(agreement_.continueEvent);
    OnContinuePressed();
  }));
  termsAndPrivacyPolicyToggle->SetInteractable(false);
  // Position 0 is the end of the text, the same end that OnInfoScrollbarScroll tests for.
  if (const auto hint = scrollHint ? scrollHint->FindInChildren<Button>() : nullptr)
    Keep(hint->onClick.Add([this] { infoScrollbar->SetValue(0); }));
}

void AgreementScreen::OnFirstFrame() {
  const auto& user = app::UserManager::Instance()->CurrentUser();
  auto& loader = termsAndPolicyInfo->Object().GetOrAdd<TMPTextFileLoader>();
  loader.textTMP = termsAndPolicyInfo;
  // Without a user yet, the patients' text is shown.
  loader.LoadText(!user || user->IsPatient() ? agreement_.patientText : agreement_.therapistText);
  // A list that has not grown to its text yet would report that it is at its end.
  Ui::RebuildLayout(Object());
}

void AgreementScreen::OnInfoScrollbarScroll(float position) {
  constexpr float kEnd = 1e-4f;  // Allows for rounding.
  // A position of 0.00005 counts as the end, 0.01 does not. A toggle that is already unlocked
  // means that the end was reached before, so the event is tracked once and scrolling back up
  // locks nothing.
  if (position > kEnd || termsAndPrivacyPolicyToggle->IsInteractable()) return;
  AnalyticsManager::TrackEvent(agreement_.scrolledEvent);
  termsAndPrivacyPolicyToggle->SetInteractable(true);
  if (scrollHint) scrollHint->SetActive(false);
}

void AgreementScreen::OnToggleClicked(bool value) {
  AnalyticsManager::TrackEvent(agreement_.approvedEvent);
  // Clearing the toggle locks the button again.
  continueBtn->SetInteractable(value);
}

WelcomeScreenTermsController::WelcomeScreenTermsController()
    : AgreementScreen({"orvessa_app_terms_patients", "orvessa_app_terms_therapists", AnalyticsManager::TermsScrolled,
                       AnalyticsManager::TermsApproved, AnalyticsManager::TermsContinue}) {}

bool WelcomeScreenTermsController::NeedToShowWelcomeTermsScreen() {
  // With nothing stored the answer is true, so a new user sees the terms.
  return AppPreferences::GetBool(AppPreferences::KeyNeedToShowWelcomeTermsScreen, true);
}

void WelcomeScreenTermsController::SetNeedToShowWelcomeTermsScreen(bool need) {
  AppPreferences::SetBool(AppPreferences::KeyNeedToShowWelcomeTermsScreen, need);
}

void WelcomeScreenTermsController::OnContinuePressed() {
  // Both preferences are written before LoadFirstScreen, so that the choice of the next screen can
  // already take them into account.
  SetNeedToShowWelcomeTermsScreen(false);
  AppIntroScreenController::SetNeedToShowAppIntroScreen(
      app::AppAccessManager::Instance()->AppAccess().EnableAppIntro());
  StackOf(*this).LoadFirstScreen();
}

WelcomeScreenPrivacyController::WelcomeScreenPrivacyController()
    : AgreementScreen({"orvessa_app_privacy_patients", "orvessa_app_privacy_therapists",
                       AnalyticsManager::PrivacyPolicyScrolled, AnalyticsManager::PrivacyPolicyApproved,
                       AnalyticsManager::PrivacyPolicyContinue}) {}

bool WelcomeScreenPrivacyController::NeedToShowWelcomePrivacyScreen() {
  return AppPreferences::GetBool(AppPreferences::KeyNeedToShowWelcomePrivacyScreen, true);
}

void WelcomeScreenPrivacyController::SetNeedToShowWelcomePrivacyScreen(bool need) {
  AppPreferences::SetBool(AppPreferences::KeyNeedToShowWelcomePrivacyScreen, need);
}

void WelcomeScreenPrivacyController::OnContinuePressed() {
  SetNeedToShowWelcomePrivacyScreen(false);
  // The callback below may run after this method has returned. It captures its own Ref to the
  // stack and not this screen, so it does not depend on the screen still being there.
  const Ref<AppScreensManager> stack = StackOf(*this);
  // Without login, or with the sign-up already done, there is nothing to ask and the normal start
  // goes on.
  if (!app::AppAccessManager::Instance()->AppAccess().EnableLogin() ||
      app::UserManager::Instance()->IsSingUpCompleted()) {
    stack->LoadFirstScreen();
  } else {
    // This screen is not closed here; that is left to the callback handed to the sign-up screen.
    stack->OpenSignUpScreen([stack] { stack->CloseWelcomePrivacyScreen(false); }, true);
  }
}

}  // namespace orvessa::screens
