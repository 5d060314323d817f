#pragma once

#include "app/startup/launcher.h"
#include "content/content.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/visible_texts.h"
#include "screens/gates/welcome_screens.h"
#include "screens/stack/app_screens_manager.h"
#include "support/app_test.h"
#include "support/fake_sdk.h"
#include "support/touch.h"

namespace orvessa::test {

/// The whole app with its real scenes and screens, for tests under tests/content. Prepare the device or the backend,
/// then launch.
class ScreensTest : public AppTest {
 protected:
  ScreensTest() : AppTest(Start::Later) {}

  /// Runs the launcher, until the first screen stands still.
  void Launch() {
    FakeSdk::Install();
    content::RegisterContent();
    SceneLoader::Load(app::kLauncherScene);
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(screens::AppScreensManager::GetAppScreensManager(true)); }));
    RunFor(1);
  }
  /// As a user who has accepted the terms and the privacy policy.
  void LaunchToMainScreen() {
    Launch();
    screens::WelcomeScreenTermsController::SetNeedToShowWelcomeTermsScreen(false);
    screens::WelcomeScreenPrivacyController::SetNeedToShowWelcomePrivacyScreen(false);
    SceneLoader::Load(app::kMainScene);
    Settle();
    ASSERT_TRUE(Stack().MainScreenWasOpened());
  }

  static screens::AppScreensManager& Stack() { return *screens::AppScreensManager::GetAppScreensManager(true); }
  /// Empty while no T is open.
  template <class T>
  static Ref<T> Screen() {
    return Stack().TryGetScreen<T>();
  }
  /// Whether a text that holds this one can be read.
  static bool Shows(std::string_view part) {
    return std::ranges::any_of(VisibleTexts(), [&](const std::string& text) { return Contains(text, part); });
  }
};

}  // namespace orvessa::test
