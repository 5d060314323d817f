/*
 * Drives the settings and debug screens of a launched app by tapping their controls, letting
 * simulated time run, and then checking the stored preferences, the logged events and the backend.
 * The fixture brings the app to the main screen before each test. Its helpers look a screen up
 * anew on each call, so a reference obtained from them belongs to the screen that was open at that
 * moment and has to be fetched again after a restart.
 */
#include "app/performance/performance_profile.h"
#include "app/preferences/app_preferences.h"
#include "catalog/localization/localization_manager.h"
#include "screens/lock/stand_in_biometric_prompt.h"
#include "screens/popups/base_dialog_controller.h"
#include "screens/settings/debug_screen_controller.h"
#include "screens/settings/settings_screen_controller.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using app::AppPreferences, catalog::Language, catalog::LocalizationManager, test::Tap;

class SettingsScreensTest : public test::ScreensTest {
 protected:
  SettingsScreensTest() { LaunchToMainScreen(); }

  static SettingsScreenController& Settings() {
    Stack().OpenSettings(false);
    RunFor(0.5);
    return *Screen<SettingsScreenController>();
  }
  static BaseDialogController& Dialog() { return *Screen<BaseDialogController>(); }
};

TEST_F(SettingsScreensTest, EachChoiceIsStoredOnceAndKeptAcrossARestart) {
  SettingsScreenController& settings = Settings();
  // Hiding and showing the screen must not subscribe its controls a second time; the single music
  // event expected below for a single tap proves it.
  for (int i = 0; i < 3; ++i) {
    settings.Object().SetActive(false);
    settings.Object().SetActive(true);
  }
  Tap(*settings.soundToggle);
  Tap(*settings.voiceoverFemaleToggle);
  settings.performanceSlider->SetValue(3);
  RunFor(0.2);
  EXPECT_EQ(Events("settings-audio-music").size(), 1u);
  EXPECT_EQ(Events("settings-vo-gender-changed").back().at("value"), "Female");

  // Arabic has no female voice, so the choice hides; it comes back with the language that has one.
  Tap(*settings.langArabicToggle);
  RunFor(0.2);
  EXPECT_EQ(LocalizationManager::GetApplicationLanguage(), Language::Arabic);
  EXPECT_FALSE(settings.voiceoverContainer->IsActive());
  Tap(*settings.langHebrewToggle);
  RunFor(0.2);
  EXPECT_TRUE(settings.voiceoverContainer->IsActive());
  EXPECT_TRUE(settings.voiceoverFemaleToggle->IsOn());

  RestartProcess();
  LaunchToMainScreen();
  SettingsScreenController& again = Settings();
  EXPECT_FALSE(again.soundToggle->IsOn());
  // This toggle was never tapped, so it shows that switching the sound off leaves the effects
  // alone.
  EXPECT_TRUE(again.sfxToggle->IsOn());
  EXPECT_TRUE(again.voiceoverFemaleToggle->IsOn());
  EXPECT_TRUE(again.langHebrewToggle->IsOn());
  EXPECT_EQ(again.performanceSlider->Value(), 3);
  EXPECT_EQ(app::PerformanceProfileExtensions::GetFromAppPreferences(), app::PerformanceProfile::Turbo);
}

TEST_F(SettingsScreensTest, TheAccountIsDeletedOnlyForTheConfirmationWordAndOnlyAfterTheRequestIsStored) {
  // Kept from before the deletion, because UserPath() names another account once the deletion is
  // through.
  const std::string user = UserPath();
  Tap(*Settings().deleteUser);
  RunFor(0.5);
  Button& confirm = Dialog().PositiveButton();
  EXPECT_FALSE(confirm.IsInteractable());
  // One letter short, one letter too many, then the whole word in capitals, so case is ignored.
  // The accepted word comes last, which leaves the button usable for the tap below.
  for (const auto& [typed, usable] : {std::pair{"delet", false}, {"deletes", false}, {"DELETE", true}}) {
    Dialog().inputTmp->SetText(typed);
    EXPECT_EQ(confirm.IsInteractable(), usable) << typed;
  }
  Tap(confirm);
  ASSERT_TRUE(RunUntil([&] { return UserPath() != user && Users().IsLoggedIn(); }));
  EXPECT_TRUE(server->Get("RequestUserDeletion/" + user.substr(9)).has_value());
}

TEST_F(SettingsScreensTest, OnlyADevelopersAccountOpensTheDebugScreenButAnyDeviceIsMarked) {
  Stack().OpenDebug(false);
  RunFor(0.5);
  EXPECT_FALSE(Screen<DebugScreenController>());
  // The refused attempt still leaves its mark on the device.
  EXPECT_TRUE(AppPreferences::IsDeveloperPhone());
  EXPECT_TRUE(Shows("Developer phone"));

  BecomeDeveloper();
  Stack().OpenDebug(false);
  RunFor(0.5);
  DebugScreenController& debug = *Screen<DebugScreenController>();
  Tap(*debug.fpsToggle);
  EXPECT_TRUE(AppPreferences::GetBool(AppPreferences::KeyDebugFPS, false));
  // Blank credentials do nothing: the screen stays.
  debug.emailField->SetText("  ");
  debug.passwordField->SetText("Rocket123");
  Tap(*debug.loginBtn);
  RunFor(0.5);
  EXPECT_TRUE(Screen<DebugScreenController>());
}

TEST_F(SettingsScreensTest, TheAppLockIsOnOnlyAfterTheOwnerPassedThePromptAndOnlyForARoleThatHasIt) {
  EXPECT_FALSE(Settings().biometricAuthContainer->IsActive());
  // Closed before the role changes, so that the screen is opened afresh for the therapist.
  Stack().CloseSettings(false);
  BecomeTherapist();
  SettingsScreenController& settings = Settings();
  ASSERT_TRUE(settings.biometricAuthContainer->IsActive());
  StandInBiometricPrompt& prompt = *Scene::Find<StandInBiometricPrompt>();

  // The switch lies below the fold; a switch set by code reports like a tap.
  settings.enableBiometricAuthToggle->SetOn(true);
  Step(2);
  ASSERT_TRUE(prompt.IsAuthenticating());
  Tap(*prompt.cancelBtn);
  Step(2);
  // Cancelling the prompt turns the switch back off, and nothing is stored.
  EXPECT_FALSE(settings.enableBiometricAuthToggle->IsOn());
  EXPECT_FALSE(AppPreferences::BiometricAuthEnabled());

  settings.enableBiometricAuthToggle->SetOn(true);
  Step(2);
  Tap(*prompt.sensorBtn);
  Step(2);
  EXPECT_TRUE(settings.enableBiometricAuthToggle->IsOn());
  EXPECT_TRUE(AppPreferences::BiometricAuthEnabled());
  // The switch changed three times, on, back off and on again, but the fall back after the cancel
  // is not logged.
  EXPECT_EQ(Events("settings-allow-biometric-auth").size(), 2u);
}

}  // namespace
}  // namespace orvessa::screens
