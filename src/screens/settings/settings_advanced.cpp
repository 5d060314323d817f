// The advanced section of the settings: switches that only some roles see, and a therapist's recovery key.
#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/crypto/crypto_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "devlink/server/development_link_panel.h"
#include "platform/cloud/crash_reporter.h"
#include "platform/core/strings.h"
#include "platform/device/device_settings.h"
#include "screens/lock/biometric_auth.h"
#include "screens/settings/settings_screen_controller.h"

namespace orvessa::screens {
namespace {

using app::AnalyticsManager, app::AppPreferences, app::PredefinedDialogs::ShowConfirmDialog,
    app::PredefinedDialogs::ShowInfoDialog;
using catalog::LocalizationManager;

// Length of a recovery password once SanitizeRecoveryKeyPassword has run; OpenKeyRecovery enables
// its button at exactly this count. If CryptoManager creates passwords of another length, this
// must change with it, or a genuine one could not be submitted.
constexpr std::size_t kRecoveryPasswordLength = 30;
// A password of 30 characters is shown as six groups of five joined by five spaces, 35 characters
// on screen.
constexpr std::size_t kPasswordGroup = 5;
constexpr double kAfterDialogSeconds = 0.1;

/// Fills `{name}` in a translated text; a translation that breaks the pattern shows as it is.
std::string FillIn(std::string_view key, std::string_view name, const std::string& value) {
  // The doubled braces are fmt's escape for literal ones, so the name "port" gives the pattern
  // {port}.
  return ReplaceAll(LocalizationManager::GetLocalizedStringForKey(key), fmt::format("{{{}}}", name), value);
}

}  // namespace

// Switches are drawn from their stored state with SetOnSilently, so that opening the screen does
// not run the handlers and store, report or ask again. Which rows are visible is worked out here.
// A hidden row keeps its handler, except the biometric one, which is wired only when the role has
// it.
void SettingsScreenController::SetupAdvanced() {
  sendCrashToggle->SetOnSilently(AppPreferences::GetBool(AppPreferences::KeyAppSendCrashReport, true));
  Keep(sendCrashToggle->onValueChanged.Add([](bool on) {
    AppPreferences::SetBool(AppPreferences::KeyAppSendCrashReport, on);
    cloud::CrashReporter::SetCollectionEnabled(on);
    AnalyticsManager::TrackEventWithValue("settings-allow-crash-reporting", on);
  }));

  localDataStorageContainer->SetActive(app::UserManager::IsPhysician());
  Keep(localDataStorageToggle->onValueChanged.Add([this](bool on) { ChangeLocalDataStorage(on); }));
  localDataStorageToggle->SetOnSilently(AppPreferences::LocalDataStorageEnabled());

  enableMultiUserContainer->SetActive(Access().EnableLargeModelOption());
  enableMultiUserToggle->SetOnSilently(AppPreferences::GetBool(AppPreferences::KeyEnableMultiUser, false));
  Keep(enableMultiUserToggle->onValueChanged.Add([this](bool on) {
    // Turning on waits for a confirmation and stores nothing yet; turning off is stored and
    // reported at once by the two lines below.
    if (on) return EnableMultiUser();
    AppPreferences::SetBool(AppPreferences::KeyEnableMultiUser, false);
    AnalyticsManager::TrackEventWithValue("settings-allow-multi-person", false);
  }));

  sendDataRecordingsContainer->SetActive(Access().EnableDataRecording());
  sendDataRecordingsToggle->SetOnSilently(AppPreferences::GetBool(AppPreferences::KeyDataRecording, false));
  Keep(sendDataRecordingsToggle->onValueChanged.Add([](bool on) {
    AppPreferences::SetBool(AppPreferences::KeyDataRecording, on);
    AnalyticsManager::TrackEventWithValue("settings-allow-data-recording", on);
  }));

  biometricAuthContainer->SetActive(Access().HasBiometricAuth());
  if (Access().HasBiometricAuth()) {
    enableBiometricAuthToggle->SetOnSilently(AppPreferences::BiometricAuthEnabled());
    Keep(enableBiometricAuthToggle->onValueChanged.Add([this](bool on) { OnBiometricAuthChanged(on); }));
  }

  // Developers only, or whoever finds it on, so that it can be turned off again.
  const bool linkOn = DeviceSettings::GetInt(devlink::kDevelopmentLinkSetting, 0) == 1;
  developmentLinkContainer->SetActive(app::UserManager::IsDeveloper() || linkOn);
  developmentLinkToggle->SetOnSilently(linkOn);
  Keep(developmentLinkToggle->onValueChanged.Add([this](bool on) { ChangeDevelopmentLink(on); }));

  Keep(createRecoveryKeyBtn->onClick.Add([this] { OpenRecoveryKeyCreation(); }));
  Keep(recoverKeyBtn->onClick.Add([this] { OpenKeyRecovery(); }));
  RedrawRecoveryKeyElements();
}

void SettingsScreenController::ChangeLocalDataStorage(bool value) {
  // Ends the loop that a declined dialog would start. Suppose storage is off and the user switches
  // it on: declining calls SetOn(false), which brings this method back with false, equal to the
  // stored value, so no second dialog opens.
  if (value == AppPreferences::LocalDataStorageEnabled()) return;
  ShowConfirmDialog(
      "app_settings_dialog_local_data_storage_title", "app_settings_dialog_local_data_storage_text",
      [value] {
        // Only this branch stores and reports, so the preference keeps its old value while the
        // dialog is open.
        AppPreferences::SetLocalDataStorageEnabled(value);
        AnalyticsManager::TrackEventWithValue("settings-allow-local-storage", value);
      },
      [self = Ref(*this), value] {
        if (self) self->localDataStorageToggle->SetOn(!value);
      });
}

void SettingsScreenController::EnableMultiUser() {
  ShowConfirmDialog(
      "app_settings_dialog_multi_user_title", "app_settings_dialog_multi_user_text",
      [] {
        AppPreferences::SetBool(AppPreferences::KeyEnableMultiUser, true);
        AnalyticsManager::TrackEventWithValue("settings-allow-multi-person", true);
      },
      [self = Ref(*this)] {
        // Unlike a silent change, SetOn runs the switch's handler, which stores false and reports
        // it, so a declined request leaves an event with false.
        if (self) self->enableMultiUserToggle->SetOn(false);
      },
      "app_settings_dialog_multi_user_confirm_btn");
}

// The event tells what the user asked for, before the outcome is known: a request that the check
// then refuses is still reported as true. Turning off needs no check.
void SettingsScreenController::OnBiometricAuthChanged(bool value) {
  AnalyticsManager::TrackEventWithValue("settings-allow-biometric-auth", value);
  if (!value) return AppPreferences::SetBiometricAuthEnabled(false);
  BiometricAuth::RequestAuth([self = Ref(*this)](BiometricAuth::Result result, const std::string&) {
    const bool granted = result == BiometricAuth::Result::Success;
    // Stored even if the screen has gone when the answer comes. A result other than Success stores
    // false, and the silent correction below does not ask for the check again.
    AppPreferences::SetBiometricAuthEnabled(granted);
    if (self) self->enableBiometricAuthToggle->SetOnSilently(granted);
  });
}

// The link's wire carries no credential: whoever reaches the port can feed the app body data, so turning it on
// says so first. It starts with the app, as the link must be up before any level loads its components.
void SettingsScreenController::ChangeDevelopmentLink(bool on) {
  if (!on) {
    DeviceSettings::SetInt(devlink::kDevelopmentLinkSetting, 0);
    ShowInfoDialog("app_settings_dialog_development_link_title", "app_settings_dialog_development_link_off_text");
    return;
  }
  const int port = DeviceSettings::GetInt(devlink::kDevelopmentLinkPortSetting, devlink::kDefaultDevelopmentLinkPort);
  // With dialogTextAsKeys off, title and body are taken as finished text, which is why they are
  // translated here, while the two button labels are still passed as keys. The setting becomes 1
  // only on confirmation, so declining needs nothing but the silent switch back.
  app::DialogManager::Open(
      {.title = LocalizationManager::GetLocalizedStringForKey("app_settings_dialog_development_link_title"),
       .body = FillIn("app_settings_dialog_development_link_text", "port", std::to_string(port)),
       .positiveLabel = "app_settings_dialog_development_link_confirm_btn",
       .negativeLabel = "dialog_button_cancel",
       .positiveAction = [] { DeviceSettings::SetInt(devlink::kDevelopmentLinkSetting, 1); },
       .negativeAction =
           [self = Ref(*this)] {
             if (self) self->developmentLinkToggle->SetOnSilently(false);
           },
       .dialogTextAsKeys = false,
       .useWarningPositiveLabelColor = true,
       .negativeActionIfNoDialog = true});
}

// Two separate facts drive the row. Keys on this device pick the button: create when there are
// some, recover when there are none. A backup on the user's record picks the label. A physician on
// a new device who has a backup but no keys therefore sees the recover button together with the
// backup's creation time.
void SettingsScreenController::RedrawRecoveryKeyElements() {
  if (!app::UserManager::IsPhysician()) {
    recoverKeyContainer->SetActive(false);
    return;
  }
  recoverKeyContainer->SetActive(true);
  // HasInstance comes first, so a CryptoManager that does not exist yet counts as having no keys
  // and Instance() is not reached.
  const bool hasKeys = app::CryptoManager::HasInstance() && app::CryptoManager::Instance()->HasKeys();
  createRecoveryKeyBtn->Object().SetActive(hasKeys);
  recoverKeyBtn->Object().SetActive(!hasKeys);
  const auto& user = app::UserManager::Instance()->CurrentUser();
  // True only with a user present, and the block below depends on this when it reads
  // user->RecoveryKey.
  const bool hasBackup = user && user->RecoveryKey;
  recoverKeyLabelHasKey->Object().SetActive(hasBackup);
  recoverKeyLabelNotHasKey->Object().SetActive(!hasBackup);
  if (hasBackup) {
    recoverKeyLabelHasKey->SetText(FillIn("app_settings_dialog_create_recovery_key_text_exists", "createdAt",
                                          user->RecoveryKey->createdAt.ToLocal().Format("dd/MM/yyyy HH:mm")));
  } else {
    recoverKeyLabelNotHasKey->SetText(
        LocalizationManager::GetLocalizedStringForKey("app_settings_dialog_create_recovery_key_text_not_exists"));
  }
}

void SettingsScreenController::OpenRecoveryKeyCreation() {
  ShowConfirmDialog(
      "app_settings_dialog_create_recovery_key_title", "app_settings_dialog_create_recovery_key_text",
      [self = Ref(*this)] {
        if (self) self->StartRoutine(self->CreateRecoveryKeyDelayed());
      },
      nullptr, "app_settings_dialog_create_recovery_key_confirm_btn");
}

// The confirmation has closed by then, so that the password's dialog does not take its place.
Routine SettingsScreenController::CreateRecoveryKeyDelayed() {
  co_await Seconds(kAfterDialogSeconds);
  CreateRecoveryKey();
}

// Needs a live CryptoManager; the create button that leads here is shown only when one exists and
// has keys. An exception goes to the log and no dialog opens.
Task<> SettingsScreenController::CreateRecoveryKey() {
  AnalyticsManager::TrackEvent("settings-create-recovery-key");
  try {
    const auto created = co_await app::CryptoManager::Instance()->CreateAndStoreRecoveryKey();
    const std::string grouped = Join(ChunkString(created.password, kPasswordGroup), " ");
    app::DialogManager::Open(
        {.title =
             LocalizationManager::GetLocalizedStringForKey("app_settings_dialog_create_recovery_key_created_title"),
         .body = FillIn("app_settings_dialog_create_recovery_key_created_text", "password", grouped),
         .positiveLabel = "dialog_button_ok",
         .dialogTextAsKeys = false});
  } catch (...) {
    Log::Exception("SettingsScreenController: creating the recovery key");
  }
}

void SettingsScreenController::OpenKeyRecovery() {
  // Starts each attempt from nothing, since the input handler below fills this member only when
  // the text changes.
  providedRecoveryKey_.clear();
  app::DialogManager::Open({.title = "app_settings_dialog_recover_key_title",
                            .body = "app_settings_dialog_recover_key_detail",
                            .positiveLabel = "app_settings_dialog_recover_key_title_btn_recover",
                            .negativeLabel = "dialog_button_cancel",
                            .positiveAction =
                                [self = Ref(*this)] {
                                  if (self) self->TryRecoverKey();
                                },
                            // The typed password is kept no longer than the dialog.
                            .negativeAction =
                                [self = Ref(*this)] {
                                  if (self) self->providedRecoveryKey_.clear();
                                },
                            .inputPlaceholderLabel = "app_settings_dialog_recover_key_title_label_placeholder",
                            .inputValueChangeAction =
                                [self = Ref(*this)](const std::string& text, InputField&, Button& positive, Button&) {
                                  // Length is judged on the sanitized form, not on what was typed,
                                  // and the same form is what TryRecoverKey sends. At 29 or 31
                                  // characters the button stays disabled; only exactly 30 enables
                                  // it.
                                  const std::string key = app::CryptoManager::SanitizeRecoveryKeyPassword(text);
                                  if (self) self->providedRecoveryKey_ = key;
                                  positive.SetInteractable(key.size() == kRecoveryPasswordLength);
                                }});
}

// Runs from the dialog's positive button. An answer of false is a normal outcome with its own
// event and dialog; an exception is logged instead.
Task<> SettingsScreenController::TryRecoverKey() {
  AnalyticsManager::TrackEvent("settings-create-recovery-try-recover");
  try {
    const bool recovered = co_await app::CryptoManager::Instance()->LoadRecoveryKey(providedRecoveryKey_);
    providedRecoveryKey_.clear();
    if (!recovered) {
      AnalyticsManager::TrackEvent("settings-create-recovery-try-recover-fail");
      ShowInfoDialog("app_settings_key_recovery_failed_info_title", "app_settings_key_recovery_failed_info_detail");
      co_return;
    }
    AnalyticsManager::TrackEvent("settings-create-recovery-try-recover-success");
    ShowInfoDialog("app_settings_key_recovery_succeeded_info_title", "app_settings_key_recovery_succeeded_info_detail");
    // If HasKeys now answers true, this swaps the recover button for the create button.
    RedrawRecoveryKeyElements();
  } catch (...) {
    Log::Exception("SettingsScreenController: recovering the keys");
  }
}

}  // namespace orvessa::screens
