#pragma once

#include "platform/core/task.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/toggle.h"

namespace orvessa::screens {

/// Switches and shortcuts for developers: overlays in levels, the therapist's tour and the intro again, a quick sign-up
/// and sign-in, and a reset of every setting.
class DebugScreenController final : public Component {
 public:
  Ref<Button> backBtn;
  Ref<Toggle> fpsToggle;           ///< The frame rate in levels.
  Ref<Toggle> debugMetricsToggle;  ///< The metrics overlay in levels.
  Ref<Button> resetOnBoarding, openAppIntroBtn;
  Ref<InputField> emailField, passwordField;
  Ref<Button> signUpBtn, loginBtn, clearAllSettingsBtn;

  void OnFPSChanged(bool value);
  void OnDebugMetricsViewChange(bool value);
  /// The tour starts again for this account, from its first step, on the next screen that has steps.
  void OnResetOnBoarding();
  void OnOpenAppIntroClicked();
  void OnBackPressed();
  Task<> SignUp();
  void Login();
  /// Once per screen: clears every setting, here and in the cloud, signs out and restarts the app.
  Task<> ClearAllSettings();

 private:
  void OnCreate() override;
  /// The trimmed address and the password, or none when either is blank.
  std::optional<std::pair<std::string, std::string>> Credentials() const;

  bool clearedData_ = false;
};

/// Offers the developer's console commands of a level while the level lives: "FinishExperience" ends it as its finish
/// line would.
class RegisterCommandHandlerComponent final : public Component {
 public:
  static void FinishExperience();

 private:
  void OnCreate() override;
};

}  // namespace orvessa::screens
