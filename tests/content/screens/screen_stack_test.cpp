/*
 * Drives the real screen stack through a launched app and checks which screens exist, where they
 * sit and when their callbacks run. One fixture launches to the main screen and supplies a
 * counting callback; a second builds on it to turn on the biometric lock. Tests act through the
 * stack or by tapping buttons, then advance time before they look at the outcome.
 */
#include "catalog/localization/localization_manager.h"
#include "people/missions/user_mission_manager.h"
#include "screens/account/sign_up_screen_controller.h"
#include "screens/lock/app_screen_container.h"
#include "screens/lock/stand_in_biometric_prompt.h"
#include "screens/popups/loaders.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using test::Tap;

class ScreenStackTest : public test::ScreensTest {
 protected:
  ScreenStackTest() { LaunchToMainScreen(); }

  int calls = 0;
  // Captures the fixture, so copies handed to the stack all raise the same counter, which starts
  // at 0 for each test.
  const std::function<void()> count = [this] { ++calls; };
};

TEST_F(ScreenStackTest, AScreenOpensOnceAndCallsBackOnlyAfterItsOwnSlide) {
  const size_t opened = Events("open_screen").size();
  Stack().OpenLoadingScreen(true, count);
  const Ref<LoadingScreenController> first = Screen<LoadingScreenController>();
  EXPECT_LT(first->Object().LocalPosition().x, -1000);
  Stack().OpenLoadingScreen(true, count);
  RunFor(1);
  EXPECT_EQ(calls, 1);
  // Both opens are logged although just one callback has run; the baseline leaves out events from
  // the launch.
  EXPECT_EQ(Events("open_screen").size(), opened + 2);
  EXPECT_EQ(Events("open_screen").back().at("screenName").AsString(), "LoadingScreenController");

  catalog::LocalizationManager::ChangeLanguage(catalog::Language::Hebrew);
  Stack().CloseLoadingScreen(true, count);
  Stack().OpenLoadingScreen(false, nullptr);
  const Ref<LoadingScreenController> second = Screen<LoadingScreenController>();
  RunFor(0.5);
  // After the switch to Hebrew the closing screen leaves towards positive x, whereas it had
  // entered from below -1000.
  EXPECT_GT(first->Object().LocalPosition().x, 500);
  Stack().CloseLoadingScreen(false, count);
  RunFor(0.5);
  // Both closes were given the counter, yet the total only moves from 1 to 2.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

TEST_F(ScreenStackTest, ADerivedScreenAnswersForItsBase) {
  const Ref<LoginScreenController> login = Stack().OpenLoginScreen(false, false);
  Stack().OpenSignUpScreen(nullptr, false);
  EXPECT_EQ(Screen<LoginScreenController>(), login);
  // Takes away the sign-up screen on top and leaves the login screen beneath it open.
  Stack().CloseLoginScreen(false);
  EXPECT_FALSE(Screen<SignUpScreenController>());
  EXPECT_EQ(Screen<LoginScreenController>(), login);
}

TEST_F(ScreenStackTest, TheScreensStepAsideForALevelAndComeBackUpright) {
  Stack().OpenLoadingScreen(count);
  Stack().Deactivate();
  Device::SetOrientation(Orientation::LandscapeLeft);
  EXPECT_THAT(VisibleTexts(), ::testing::IsEmpty());

  const app::LevelRuntimeConfiguration mission{.missionConfiguration = {{"m1", "step"}}};
  Stack().Reactivate({{{}, "r0"}, {mission, "r1"}});
  EXPECT_TRUE(AppScreensManager::GetAppScreensManager());
  EXPECT_FALSE(Device::IsLandscape());
  EXPECT_FALSE(Screen<LoadingScreenController>());

  // The last entry decides: r2 has a mission but r3, after it, has none, so the r1 and m1 recorded
  // by the previous call stay.
  Stack().Reactivate({{mission, "r2"}, {app::LevelRuntimeConfiguration(), "r3"}});
  EXPECT_EQ(people::UserMissionManager::Instance()->LastPlayedMissionLevel, "r1");
  EXPECT_EQ(people::UserMissionManager::Instance()->LastPlayedMissionId, "m1");
}

class AppLockTest : public ScreenStackTest {
 protected:
  // The base constructor has already launched the app, so a test must restart or return from
  // background to meet the lock.
  AppLockTest() {
    BecomeTherapist();
    app::AppPreferences::SetBiometricAuthEnabled(true);
  }

  static void ReturnFromBackground() {
    Application::SetPaused(true);
    Application::SetPaused(false);
    Step(2);
  }
  static bool ScreensShow() { return static_cast<bool>(AppScreensManager::GetAppScreensManager()); }
  static StandInBiometricPrompt& Prompt() { return *Scene::Find<StandInBiometricPrompt>(); }
};

TEST_F(AppLockTest, OnlyASuccessShowsTheScreens) {
  RestartProcess();
  Launch();
  EXPECT_FALSE(ScreensShow());
  Tap(*Prompt().cancelBtn);
  // Cancelling leaves the prompt authenticating, so the sensor can still be tapped next.
  EXPECT_TRUE(Prompt().IsAuthenticating());
  EXPECT_FALSE(ScreensShow());
  Tap(*Prompt().sensorBtn);
  Step(2);
  EXPECT_TRUE(Stack().MainScreenWasOpened());

  ReturnFromBackground();
  // Reactivating the stack does not get past a pending unlock.
  Stack().Reactivate({});
  EXPECT_FALSE(ScreensShow());
  // A level that came up behind the cover keeps the screens away.
  Stack().Deactivate();
  Tap(*Prompt().sensorBtn);
  EXPECT_THAT(VisibleTexts(), ::testing::IsEmpty());
}

TEST_F(AppLockTest, WithoutASensorTheWayForwardIsToLeaveTheAccount) {
  // Must be set before the return from background, which is when the lock comes up.
  Prompt().hasSensor = false;
  ReturnFromBackground();
  AppScreenContainer& container = *Scene::Find<AppScreenContainer>(Inactive::Include);
  Tap(*container.retryBtn);
  EXPECT_FALSE(ScreensShow());
  Tap(*container.signOutBtn);
  RunFor(2);
  EXPECT_TRUE(ScreensShow());
  EXPECT_EQ(app::FirebaseManager::UserId(), "u2");
}

}  // namespace
}  // namespace orvessa::screens
