/*
 * Does the part of opening and closing that does not depend on a screen's type: logging,
 * analytics, slides and destruction. The templates in the class find or make the screen and pass
 * its object here. A screen reaching Dismiss has already left the stack, so opening its type again
 * during the slide makes a new one.
 */
#include "screens/stack/screen_stack.h"

#include "app/analytics/analytics_manager.h"
#include "app/ui/screen_transition_animator.h"
#include "catalog/localization/localization_manager.h"

namespace orvessa::screens {

void ScreenStack::TrackOpening(const std::string& screenType) {
  app::AnalyticsManager::TrackScreenOpenEvent(screenType);
}

void ScreenStack::TrackClosing(const std::string& screenType) {
  Log::Info("Closing Screen: {}", screenType);
  app::AnalyticsManager::TrackScreenCloseEvent(screenType);
}

void ScreenStack::Present(SceneObject& screen, Callback onCompleted, bool animate) {
  if (animate) {
    app::ScreenTransitionAnimator::StartOpeningScreenTransitionAnimation(screen, std::move(onCompleted),
                                                                         catalog::LocalizationManager::IsRtlLanguage());
  } else if (onCompleted) {
    // Tested first because many callers pass null, and calling an empty std::function throws.
    onCompleted();
  }
}

void ScreenStack::Dismiss(SceneObject& screen, Callback onCompleted, bool animate) {
  if (!animate) {
    // Out of sight at once; the screen's own handler may still be running, so it is destroyed with the frame.
    screen.SetActive(false);
    screen.Destroy();
    return;
  }
  app::ScreenTransitionAnimator::StartClosingScreenTransitionAnimation(
      screen,
      [&screen, onCompleted = std::move(onCompleted)] {
        // Destruction is requested before the callback runs, so the callback should not rely on
        // the closed screen.
        screen.Destroy();
        if (onCompleted) onCompleted();
      },
      catalog::LocalizationManager::IsRtlLanguage());
}

}  // namespace orvessa::screens
