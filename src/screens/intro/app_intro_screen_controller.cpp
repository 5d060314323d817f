/*
 * Runs the paged introduction, from choosing its pages to handing over to the first screen.
 * `OnCreate` removes the pages for other roles before it activates the pager, then lets a timer
 * animate the first page and the centring event animate and track pages after that. The next
 * button clears the stored flag and closes the introduction.
 */
#include "screens/intro/app_intro_screen_controller.h"

#include "app/analytics/analytics_manager.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "platform/animation/tween/tweens.h"
#include "screens/intro/intro_screen_animator.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {
namespace {

constexpr float kFirstPageDelay = 0.5f;

}  // namespace

bool AppIntroScreenController::NeedToShowAppIntroScreen() {
  return app::AppPreferences::GetBool(app::AppPreferences::KeyNeedToShowAppIntroScreen, false);
}

void AppIntroScreenController::SetNeedToShowAppIntroScreen(bool need) {
  app::AppPreferences::SetBool(app::AppPreferences::KeyNeedToShowAppIntroScreen, need);
}

void AppIntroScreenController::OnCreate() {
  Keep(nextBtn->onClick.Add([this] { OnNextClicked(); }));
  UpdateIntroScreens();
  pagesView->Object().SetActive(true);
  Keep(pagesView->onPanelCentered.Add([this](int current, int) { OnPanelCentered(current); }));
  DelayedCall(*this, kFirstPageDelay, [this] { AnimatePanel(0); }).WithUnscaledTime();
}

void AppIntroScreenController::UpdateIntroScreens() {
  // Runs backwards because a removal shifts the later children: when child 2 of 0 to 3 goes, child
  // 3 moves to 2, which has been checked already.
  for (int i = screensTransform->ChildCount() - 1; i > 0; --i) {
    SceneObject& page = screensTransform->Child(i);
    if (!IsScreenPresentable(page.Get<AppIntroScreen>())) page.DestroyNow();
  }
}

bool AppIntroScreenController::IsScreenPresentable(const AppIntroScreen& screen) {
  using enum AppIntroScreen::ScreenType;
  return screen.screenType == All || screen.screenType == (app::UserManager::IsPhysician() ? Therapist : Patient);
}

void AppIntroScreenController::AnimatePanel(int index) {
  if (const auto animator = pagesView->Panels().at(index)->Find<IntroScreenAnimator>())
    animator->StartScreenAnimation();
}

void AppIntroScreenController::OnPanelCentered(int current) {
  AnimatePanel(current);
  app::AnalyticsManager::TrackAppIntroScreenViewed(current);
}

void AppIntroScreenController::OnNextClicked() {
  // Cleared first, so whatever reads the flag while the first screen loads finds the introduction
  // done.
  SetNeedToShowAppIntroScreen(false);
  AppScreensManager& stack = StackOf(*this);
  stack.CloseAppIntro(false);
  stack.LoadFirstScreen();
}

}  // namespace orvessa::screens
