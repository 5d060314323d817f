/*
 * Declares the settings screen and the conversion between its performance slider and the profiles.
 * The public references are the controls it works on; they must be assigned before OnCreate, which
 * subscribes to them without testing for missing ones. The private methods set up each section,
 * answer the presses and redraw what depends on the user, and nearly all state lives in the
 * preferences and managers, not in the class.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/performance/performance_profile.h"
#include "catalog/localization/language.h"
#include "platform/core/task.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::app {
// Forward declarations are enough, as this header names both types only through a reference or a
// pointer.
struct AppAccess;
struct UserData;
}  // namespace orvessa::app

namespace orvessa::screens {

/// Between the performance slider's whole-number positions and the profiles.
namespace PerformanceProfileScrollbar {
// The highest profile's number, not a count: if it is 2, the slider runs from 0 to 2 and has three
// positions. This and the casts below need profiles numbered from 0 without gaps.
constexpr int NumberOfSteps() { return static_cast<int>(app::PerformanceProfileExtensions::GetHighest()); }
constexpr float ToScrollbarValue(app::PerformanceProfile profile) { return static_cast<float>(profile); }
// The cast drops a fraction and checks no range, so the value must be a whole position within the
// slider's range.
constexpr app::PerformanceProfile FromScrollbarValue(float value) {
  return static_cast<app::PerformanceProfile>(static_cast<int>(value));
}
}  // namespace PerformanceProfileScrollbar

/// The app's preferences. Every change is stored at once and reported; there is nothing to save.
class SettingsScreenController final : public Component {
 public:
  Ref<Button> backBtn;

  Ref<Toggle> soundToggle, sfxToggle, voiceoverToggle;  ///< Music, effects, voice-over.
  // Kept exclusive by UpdateLanguageButtons, which sets the three together.
  Ref<Toggle> langEnglishToggle, langHebrewToggle, langArabicToggle;
  Ref<SceneObject> voiceoverContainer;
  Ref<Toggle> voiceoverMaleToggle, voiceoverFemaleToggle;
  Ref<Slider> performanceSlider;

  Ref<Button> loginBtn, signUpBtn, logOutBtn;
  Ref<Text> logOutUserEmail;
  Ref<Button> deleteUser;

  Ref<Button> contactUsBtn, policyBtn, termsBtn, copyUserIdBtn, debugBtn;
  Ref<Text> userIdTmp, versionTmp;
  Ref<Button> appIntroBtn, appGamifiedIntroBtn;

  // The advanced section.
  Ref<Toggle> sendCrashToggle, localDataStorageToggle, enableMultiUserToggle, sendDataRecordingsToggle,
      enableBiometricAuthToggle, developmentLinkToggle;
  Ref<SceneObject> localDataStorageContainer, biometricAuthContainer, developmentLinkContainer;
  Ref<SceneObject> enableMultiUserContainer, sendDataRecordingsContainer;  ///< The rows of those two switches.
  Ref<SceneObject> recoverKeyContainer;
  Ref<Button> createRecoveryKeyBtn, recoverKeyBtn;
  Ref<Text> recoverKeyLabelHasKey, recoverKeyLabelNotHasKey;

  /// The languages that have a female voice-over.
  static constexpr std::array<catalog::Language, 2> SupportedFemaleLanguages = {catalog::Language::Hebrew,
                                                                                catalog::Language::English};

  void UpdateLoginStatus();
  void UpdateUIByUserAccess();
  void RedrawRecoveryKeyElements();
  /// The text's pieces of `chunkSize` characters; the last may be shorter.
  static std::vector<std::string> ChunkString(std::string text, std::size_t chunkSize);

 private:
  /// The role's, or an empty one while it is unknown.
  static const app::AppAccess& Access();

  void OnCreate() override;
  void OnEnable() override;

  void SetupAudio();
  void SetupLanguage();
  void SetupPerformance();
  void SetupOthers();
  void SetupFooter();
  void SetupGenderVoiceover();
  void SetupAdvanced();
  void RefreshAudio();
  void OnUserChanged(const app::UserData* user);
  void UpdateLanguageButtons(catalog::Language language);
  void UpdateGenderVoiceover(catalog::Language language);
  void OnLanguageChosen(catalog::Language language);

  void OnLoginPressed();
  void OnSignUpPressed();
  void OnLogOutPressed();
  Task<> ClearDataAndLogout();
  void OnDeleteUserPressed();
  Task<> DeleteUser();
  // Common body of ClearDataAndLogout and DeleteUser; true deletes the account and clears the
  // local settings before signing out.
  Task<> LeaveAccount(bool deleteAccount);
  void OpenWebWithLink(const std::string& link);
  void OpenMail(const std::string& mail, const std::string& subject, const std::string& body);
  void CopyUserIdToClipboard();
  void OpenDebug();

  void ChangeLocalDataStorage(bool value);
  void EnableMultiUser();
  void OnBiometricAuthChanged(bool value);
  void ChangeDevelopmentLink(bool on);
  void OpenRecoveryKeyCreation();
  Routine CreateRecoveryKeyDelayed();
  Task<> CreateRecoveryKey();
  void OpenKeyRecovery();
  Task<> TryRecoverKey();

  // The sanitized password from the recovery dialog, held from the input handler until
  // TryRecoverKey has used it. OpenKeyRecovery and the dialog's cancel action empty it.
  std::string providedRecoveryKey_;
};

}  // namespace orvessa::screens
