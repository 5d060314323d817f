/*
 * Drives the settings screen: it shows the stored preferences, stores and reports changes as they
 * happen, and runs the steps for signing in, signing out and deleting the account. OnCreate wires
 * the controls section by section, and stored values go into them silently, so drawing the screen
 * does not trigger the handlers. Later changes of the user or the role arrive through
 * subscriptions and redraw parts of the screen. Leaving an account ends in a restart through the
 * loader scene.
 */
#include "screens/settings/settings_screen_controller.h"

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/device/build_settings.h"
#include "app/device/device_api.h"
#include "app/device/native_layer_api.h"
#include "app/dialogs/dialog_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "platform/core/strings.h"
#include "platform/device/clipboard.h"
#include "platform/device/device.h"
#include "screens/account/sign_up_screen_controller.h"
#include "screens/popups/loaders.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {
namespace {

using app::AnalyticsManager, app::AppPreferences, app::UserManager;
using catalog::Language, catalog::LocalizationManager;

constexpr float kToastSeconds = 6;

std::string_view AnalyticsName(Language language) {
  switch (language) {
    case Language::Hebrew:
      return "Hebrew";
    case Language::Arabic:
      return "Arabic";
    default:
      return "English";
  }
}

bool IsPhysician() { return UserManager::IsPhysician(); }

/// Runs the handler with each new state of the switch.
void OnChange(Component& owner, Toggle& toggle, std::function<void(bool)> handler) {
  owner.Keep(toggle.onValueChanged.Add(std::move(handler)));
}

}  // namespace

// kNone is static because a reference is returned; a plain local would be gone by the time the
// caller reads it. The manager is asked on each call, so a later role is picked up without storing
// anything here.
const app::AppAccess& SettingsScreenController::Access() {
  static const app::AppAccess kNone;
  return app::AppAccessManager::HasInstance() ? app::AppAccessManager::Instance()->AppAccess() : kNone;
}

// The Setup methods both draw and subscribe, so they belong here and not in OnEnable, which can
// run again: a second run would make one press act twice.
void SettingsScreenController::OnCreate() {
  Keep(backBtn->onClick.Add([this] { StackOf(*this).CloseSettings(true); }));
  SetupAudio();
  SetupLanguage();
  SetupPerformance();
  SetupOthers();
  SetupFooter();
  SetupGenderVoiceover();
  SetupAdvanced();
  Keep(appIntroBtn->onClick.Add([this] {
    StackOf(*this).OpenAppIntro(nullptr, false);
    AnalyticsManager::TrackEvent("settings-app-intro");
  }));
  Keep(appGamifiedIntroBtn->onClick.Add([this] {
    StackOf(*this).OpenGamifiedAppIntro();
    AnalyticsManager::TrackEvent("settings-gamified-app-intro");
  }));
  Keep(UserManager::Instance()->OnUserChanged([this](const app::UserData* user) { OnUserChanged(user); }));
  // A role that changes while the screen is open shows or hides the story at once.
  if (app::AppAccessManager::HasInstance())
    Keep(app::AppAccessManager::Instance()->OnAccessChanged([this](const app::AppAccess& access) {
      appGamifiedIntroBtn->Object().SetActive(access.HasGamifiedAppIntro());
    }));
}

// The preferences may have changed elsewhere while the screen was disabled, so the audio switches
// are read again whenever it is enabled.
void SettingsScreenController::OnEnable() { RefreshAudio(); }

// Without a user nothing is redrawn and the last state stays on screen.
void SettingsScreenController::OnUserChanged(const app::UserData* user) {
  if (!user) return;
  RedrawRecoveryKeyElements();
  UpdateUIByUserAccess();
}

void SettingsScreenController::UpdateUIByUserAccess() {
  UpdateLoginStatus();
  appGamifiedIntroBtn->Object().SetActive(Access().HasGamifiedAppIntro());
}

// --- Audio, language, voice and picture.

void SettingsScreenController::RefreshAudio() {
  soundToggle->SetOnSilently(AppPreferences::IsAppSoundEnabled());
  sfxToggle->SetOnSilently(AppPreferences::IsAppSFXEnabled());
  voiceoverToggle->SetOnSilently(AppPreferences::IsAppVoiceOverEnabled());
}

void SettingsScreenController::SetupAudio() {
  RefreshAudio();
  OnChange(*this, *soundToggle, [](bool on) {
    AppPreferences::SetAppSoundEnabled(on);
    AnalyticsManager::TrackEventWithValue("settings-audio-music", on);
  });
  OnChange(*this, *sfxToggle, [](bool on) {
    AppPreferences::SetAppSFXEnabled(on);
    AnalyticsManager::TrackEventWithValue("settings-audio-sfx", on);
  });
  OnChange(*this, *voiceoverToggle, [](bool on) {
    AppPreferences::SetAppVoiceOverEnabled(on);
    AnalyticsManager::TrackEventWithValue("settings-audio-voiceover", on);
  });
}

void SettingsScreenController::SetupLanguage() {
  const Language language = LocalizationManager::GetApplicationLanguage();
  langEnglishToggle->SetOnSilently(language != Language::Hebrew && language != Language::Arabic);
  langHebrewToggle->SetOnSilently(language == Language::Hebrew);
  langArabicToggle->SetOnSilently(language == Language::Arabic);
  for (const auto& [toggle, choice] :
       {std::pair{langEnglishToggle, Language::English}, std::pair{langHebrewToggle, Language::Hebrew},
        std::pair{langArabicToggle, Language::Arabic}}) {
    // Each handler copies its own language and ignores being switched off, so that only picking a
    // language changes it.
    OnChange(*this, *toggle, [this, choice](bool on) {
      if (on) OnLanguageChosen(choice);
    });
  }
}

void SettingsScreenController::OnLanguageChosen(Language language) {
  // Drawn from the argument, as the new language is handed to LocalizationManager only on the next
  // line. The other two switches go off silently, so one choice is reported once.
  UpdateLanguageButtons(language);
  LocalizationManager::ChangeLanguage(language);
  AnalyticsManager::TrackEventWithValue("settings-language-changed", std::string(AnalyticsName(language)));
}

void SettingsScreenController::UpdateLanguageButtons(Language language) {
  langEnglishToggle->SetOnSilently(language == Language::English);
  langHebrewToggle->SetOnSilently(language == Language::Hebrew);
  langArabicToggle->SetOnSilently(language == Language::Arabic);
  UpdateGenderVoiceover(language);
}

void SettingsScreenController::SetupGenderVoiceover() {
  UpdateGenderVoiceover(LocalizationManager::GetApplicationLanguage());
  const auto choose = [this](bool female) {
    // Stored before the redraw, because UpdateGenderVoiceover reads the preference back to set
    // both switches; the other way round they would jump back to the old voice.
    AppPreferences::SetBool(AppPreferences::KeyAppVoiceOverFemale, female);
    UpdateGenderVoiceover(LocalizationManager::GetApplicationLanguage());
    AnalyticsManager::TrackEventWithValue("settings-vo-gender-changed", female ? "Female" : "Male");
  };
  OnChange(*this, *voiceoverMaleToggle, [choose](bool on) {
    if (on) choose(false);
  });
  OnChange(*this, *voiceoverFemaleToggle, [choose](bool on) {
    if (on) choose(true);
  });
}

// Male is the voice while none is stored. The row goes away for Arabic, which is not in
// SupportedFemaleLanguages, and returns for Hebrew. Hiding it leaves the stored choice alone, so a
// female voice picked in Hebrew is still chosen after a visit to Arabic.
void SettingsScreenController::UpdateGenderVoiceover(Language language) {
  const bool female = AppPreferences::GetBool(AppPreferences::KeyAppVoiceOverFemale, false);
  voiceoverMaleToggle->SetOnSilently(!female);
  voiceoverFemaleToggle->SetOnSilently(female);
  voiceoverContainer->SetActive(std::ranges::find(SupportedFemaleLanguages, language) !=
                                SupportedFemaleLanguages.end());
}

void SettingsScreenController::SetupPerformance() {
  using namespace PerformanceProfileScrollbar;
  // Whole numbers matter because FromScrollbarValue cuts off fractions: 1.9 would come back as
  // profile 1. The range is set before the value, so the stored profile is placed on the final
  // scale.
  performanceSlider->wholeNumbers = true;
  performanceSlider->SetRange(0, static_cast<float>(NumberOfSteps()));
  performanceSlider->SetValueSilently(ToScrollbarValue(app::PerformanceProfileExtensions::GetFromAppPreferences()));
  Keep(performanceSlider->onValueChanged.Add([](float value) {
    AnalyticsManager::TrackEventWithValue("settings-graphics-changed", fmt::format("{}", value));
    app::PerformanceProfileExtensions::SetToAppPreferences(FromScrollbarValue(value));
  }));
}

// --- The account.

void SettingsScreenController::SetupOthers() {
  UpdateLoginStatus();
  Keep(loginBtn->onClick.Add([this] { OnLoginPressed(); }));
  Keep(signUpBtn->onClick.Add([this] { OnSignUpPressed(); }));
  Keep(logOutBtn->onClick.Add([this] { OnLogOutPressed(); }));
  Keep(deleteUser->onClick.Add([this] { OnDeleteUserPressed(); }));
}

// Log-in and sign-up show together, and log-out takes their place once sign-up is completed; a
// role without EnableLogin sees none of the three. The address shows only beside the log-out
// button, and only when AuthEmail has one.
void SettingsScreenController::UpdateLoginStatus() {
  const bool enableLogin = Access().EnableLogin();
  const bool signedUp = UserManager::Instance()->IsSingUpCompleted();
  loginBtn->Object().SetActive(enableLogin && !signedUp);
  signUpBtn->Object().SetActive(enableLogin && !signedUp);
  logOutBtn->Object().SetActive(enableLogin && signedUp);
  const auto email = UserManager::Instance()->AuthEmail();
  logOutUserEmail->SetText(email.value_or(""));
  logOutUserEmail->Object().SetActive(enableLogin && signedUp && email);
  deleteUser->Object().SetActive(true);
}

void SettingsScreenController::OnLoginPressed() {
  app::PredefinedDialogs::ShowConfirmDialog("", "user_mgt_login_warning_title", [self = Ref(*this)] {
    if (!self) return;
    StackOf(*self).OpenLoginScreen(true, true);
    AnalyticsManager::TrackEvent("settings-login");
  });
}

void SettingsScreenController::OnSignUpPressed() {
  AnalyticsManager::TrackEvent("settings-signup");
  // OpenSignUpScreen may return nothing, in which case there is no back button to allow.
  if (const auto signUp = StackOf(*this).OpenSignUpScreen(nullptr, true)) signUp->AllowBackBtn(true);
}

void SettingsScreenController::OnLogOutPressed() {
  app::DialogManager::Open({.body = "user_mgt_logout_confirmation",
                            .positiveLabel = "user_mgt_logout_btn",
                            .negativeLabel = "dialog_button_cancel",
                            .positiveAction =
                                [self = Ref(*this)] {
                                  if (self) self->ClearDataAndLogout();
                                },
                            .useWarningPositiveLabelColor = true});
}

Task<> SettingsScreenController::ClearDataAndLogout() { return LeaveAccount(false); }

// The app restarts only once the sign-out has ended, or the launcher would sign the old account in again. A step that
// fails is logged, and the steps after it do not run.
Task<> SettingsScreenController::LeaveAccount(bool deleteAccount) {
  const auto loader = LoaderScreenController::Instance();
  if (loader) loader->ShowLoader();
  try {
    if (deleteAccount) {
      // The account goes first: if DeleteUser throws, the local settings are still in place and no
      // sign-out follows. Clearing them earlier would lose them for an account that still exists.
      co_await UserManager::Instance()->DeleteUser();
      AppPreferences::ClearLocalSettings();
    } else {
      AppPreferences::Logout();
    }
    co_await UserManager::Instance()->Logout();
    AppScreensManager::OpenLoaderScene();
    // Reached only when the steps before it ended without an exception, so the event counts
    // completed departures, not attempts.
    AnalyticsManager::TrackEvent(deleteAccount ? "settings-delete-user" : "settings-logout");
  } catch (...) {
    Log::Exception(deleteAccount ? "SettingsScreenController: deleting the account"
                                 : "SettingsScreenController: logging out");
  }
  // Outside the try, so the loader is taken away after a failure too; `loader` may be null, hence
  // the second test.
  if (loader) loader->HideLoader();
}

void SettingsScreenController::OnDeleteUserPressed() {
  app::DialogManager::Open(
      {.body = "user_mgt_delete_confirmation",
       .positiveLabel = "user_mgt_delete_btn",
       .negativeLabel = "dialog_button_cancel",
       .positiveAction =
           [self = Ref(*this)] {
             if (self) self->DeleteUser();
           },
       .inputPlaceholderLabel = "user_mgt_delete_confirmation_placeholder",
       .inputValueChangeAction =
           [](const std::string& text, InputField&, Button& positive, Button&) {
             // Only the typed side is lowered, so the translated word must itself be in lower
             // case: with "delete" as the translation, "Delete" and "DELETE" both enable the
             // button, "delet" does not.
             positive.SetInteractable(
                 ToLower(text) == LocalizationManager::GetLocalizedStringForKey("user_mgt_delete_confirmation_input"));
           },
       .useWarningPositiveLabelColor = true});
}

Task<> SettingsScreenController::DeleteUser() { return LeaveAccount(true); }

// --- The footer.

void SettingsScreenController::SetupFooter() {
  // The policy and terms handlers keep a reference to these settings and read the links at each
  // press, so the object must outlive the screen. IsPhysician is asked at the press too, which
  // picks the pages for the role of that moment.
  const app::BuildSettings& links = app::BuildSettings::Get();
  Keep(contactUsBtn->onClick.Add([this, mail = links.supportEmail] {
    AnalyticsManager::TrackEvent("settings-contact-us");
    OpenMail(mail, "", "");
  }));
  Keep(policyBtn->onClick.Add([this, &links] {
    AnalyticsManager::TrackEvent("settings-policy");
    OpenWebWithLink(IsPhysician() ? links.privacyTherapistsUrl : links.privacyPatientsUrl);
  }));
  Keep(termsBtn->onClick.Add([this, &links] {
    AnalyticsManager::TrackEvent("settings-terms");
    OpenWebWithLink(IsPhysician() ? links.termsTherapistsUrl : links.termsPatientsUrl);
  }));
  Keep(copyUserIdBtn->onClick.Add([this] { CopyUserIdToClipboard(); }));
  Keep(debugBtn->onClick.Add([this] { OpenDebug(); }));

  const auto& user = UserManager::Instance()->CurrentUser();
  userIdTmp->SetText("UserID: " + (user && !user->id.empty() ? user->id : std::string("null")));
  // With version 1.2.0 and build number 45 the label reads "1.2.0 - (45)", followed by " -
  // Developer Phone" on such a device.
  versionTmp->SetText(fmt::format("{} - ({}){}", app::DeviceApi::GetBuildVersion(),
                                  app::NativeLayerAPI::GetBuildNumberStr(),
                                  AppPreferences::IsDeveloperPhone() ? " - Developer Phone" : ""));
}

void SettingsScreenController::OpenWebWithLink(const std::string& link) { Device::OpenUrl(link); }

void SettingsScreenController::OpenMail(const std::string& mail, const std::string& subject, const std::string& body) {
  // The parts are joined as they are, with no URL escaping, so a subject or body must come already
  // escaped. The contact button passes two empty ones, giving "?subject=&body=" after the address.
  Device::OpenUrl("mailto:" + mail + "?subject=" + subject + "&body=" + body);
}

void SettingsScreenController::CopyUserIdToClipboard() {
  // Reported before the id is looked at, so the event counts presses. With no user or an empty id
  // the clipboard stays as it was and no toast appears.
  AnalyticsManager::TrackEvent("settings-userid-copy");
  const auto& user = UserManager::Instance()->CurrentUser();
  if (!user || user->id.empty()) return;
  Clipboard::SetText(user->id);
  StackOf(*this).ShowToast("toast_title_copy", "toast_text_copy_id", kToastSeconds);
}

void SettingsScreenController::OpenDebug() {
  AnalyticsManager::TrackEvent("settings-open-debug-screen");
  StackOf(*this).OpenDebug(true);
}

std::vector<std::string> SettingsScreenController::ChunkString(std::string text, std::size_t chunkSize) {
  std::vector<std::string> chunks;
  // A size of 0 would never advance `at`, so the condition ends the loop at once and the result is
  // empty, as it is for an empty text. For 12 characters in fives, `at` takes 0, 5 and 10, and the
  // pieces have 5, 5 and 2, as substr stops at the end.
  for (std::size_t at = 0; chunkSize > 0 && at < text.size(); at += chunkSize)
    chunks.push_back(text.substr(at, chunkSize));
  return chunks;
}

}  // namespace orvessa::screens
