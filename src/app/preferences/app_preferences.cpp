/*
 * Answers settings from two places: sharedPreferences_, an in-memory copy of the user's cloud
 * document, and the device's own store behind it. A synced write changes the copy, sends the one
 * field to the cloud and then writes the device. InitializeSettings fills the copy for the
 * signed-in account, a listener keeps it current, and a change of user drops or reloads it.
 * settingsRef_ ties the copy to its account, so updates and late results are checked against it.
 */
#include "app/preferences/app_preferences.h"

#include "app/cloud/firebase_manager.h"
#include "app/cloud/firestore_utils.h"
#include "app/users/user_audit_log.h"
#include "app/users/user_manager.h"
#include "platform/device/device_settings.h"

namespace orvessa::app {
namespace {

constexpr const char* kMigrationLogType = "sync_player_prefs";

// Checks each level above the last one: for "a.b.c" these are "a" and "a.b". A level that doesn't
// exist yet passes; one that holds, say, a number throws.
void RequireMapsAlong(const cloud::Map& fields, std::string_view key) {
  for (size_t dot = key.find('.'); dot != key.npos; dot = key.find('.', dot + 1)) {
    const cloud::Value* level = cloud::FindField(fields, key.substr(0, dot));
    if (level && !level->TryGet<cloud::Map>()) {
      throw cloud::ConversionError(fmt::format("Cannot save {}: {} is not a map", key, key.substr(0, dot)));
    }
  }
}

}  // namespace

Task<Ref<AppPreferences>> AppPreferences::Setup() {
  if (const Ref<AppPreferences> existing = Instance()) {
    // After a logout the next user's copy may still be on its way.
    if (existing->loading_ && !existing->loading_.IsDone()) co_await existing->loading_;
    co_return existing;
  }
  const Ref<AppPreferences> manager = Scene::Create("AppPreferences").Add<AppPreferences>();
  co_await manager->InitializeSettings();
  // Subscribed only after the first load has finished; from here on, sign-ins and logouts drive
  // the copy.
  manager->Keep(
      UserManager::Instance()->OnUserChanged([manager](const UserData* user) { manager->OnUserChanged(user); }));
  co_return manager;
}

std::string AppPreferences::SettingsDocumentPath() {
  return fmt::format("UserData/{}/Control/AppPreferences", FirebaseManager::UserId());
}

bool AppPreferences::GetBool(std::string_view key, bool defaultValue, bool local) {
  // An optional keeps "not there" apart from a stored false, so a false in the cloud still wins
  // over a true on the device. A value of the wrong type is logged and then counts as not there.
  if (const auto shared = local ? std::nullopt : GetShared<bool>(key)) return *shared;
  return GetBoolFromPlayerPrefs(key, defaultValue);
}

int AppPreferences::GetInt(std::string_view key, int defaultValue, bool local) {
  if (const auto shared = local ? std::nullopt : GetShared<int>(key)) return *shared;
  return DeviceSettings::GetInt(key, defaultValue);
}

float AppPreferences::GetFloat(std::string_view key, float defaultValue, bool local) {
  if (const auto shared = local ? std::nullopt : GetShared<float>(key)) return *shared;
  return DeviceSettings::GetFloat(key, defaultValue);
}

std::string AppPreferences::GetString(std::string_view key, std::string_view defaultValue, bool local) {
  if (auto shared = local ? std::nullopt : GetShared<std::string>(key)) return *std::move(shared);
  return DeviceSettings::GetString(key, defaultValue);
}

bool AppPreferences::GetBoolFromPlayerPrefs(std::string_view key, bool defaultValue) {
  // Only 1 reads as true; any other stored integer, 2 for example, is false.
  return DeviceSettings::GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::optional<std::string> AppPreferences::TryGetRemoteString(std::string_view key) {
  return GetShared<std::string>(key);
}

bool AppPreferences::Has(std::string_view key) { return TryGetSharedValue(key) || DeviceSettings::Has(key); }

// The pointer leads into sharedPreferences_, so use it before the copy is changed, replaced or
// cleared.
const cloud::Value* AppPreferences::TryGetSharedValue(std::string_view key) {
  if (HasInstance()) return cloud::FindField(Instance()->sharedPreferences_, key);
  Log::Warn("Failed to look-up {} in cloud preferences.", key);
  return nullptr;
}

void AppPreferences::ReportWrongType(const cloud::Value& value) {
  Log::Exception(fmt::format("Could not cast value {}", cloud::ToString(value)));
}

std::optional<cloud::Value> AppPreferences::GetDeviceObject(std::string_view key) {
  // An absent key must not reach the parser; the empty result makes GetObject return its default.
  if (!DeviceSettings::Has(key)) return std::nullopt;
  return cloud::ParseJson(DeviceSettings::GetString(key));
}

void AppPreferences::SetBool(std::string_view key, bool value, bool sync) {
  // The cloud part comes first because it may throw on a bad key, in which case the device keeps
  // its old value too. A missing manager only logs a warning, and the device is still written. The
  // other setters follow the same order.
  if (sync) SetSharedValue(key, value);
  DeviceSettings::SetInt(key, value ? 1 : 0);
}

void AppPreferences::SetInt(std::string_view key, int value, bool sync) {
  if (sync) SetSharedValue(key, value);
  DeviceSettings::SetInt(key, value);
}

void AppPreferences::SetFloat(std::string_view key, float value, bool sync) {
  if (sync) SetSharedValue(key, value);
  DeviceSettings::SetFloat(key, value);
}

void AppPreferences::SetString(std::string_view key, std::string_view value, bool sync) {
  if (sync) SetSharedValue(key, value);
  DeviceSettings::SetString(key, value);
}

void AppPreferences::SetValue(std::string_view key, const cloud::Value& value, bool sync) {
  if (sync) SetSharedValue(key, value);
  // The device store gets the value as JSON text, which GetDeviceObject parses again, while the
  // cloud gets it as a structured value.
  DeviceSettings::SetString(key, cloud::ToJson(value));
}

void AppPreferences::SetSharedValue(std::string_view key, const cloud::Value& value) {
  const Ref<AppPreferences> manager = Instance();
  if (!manager) {
    Log::Warn("Failed to save {} to cloud preferences.", key);
    return;
  }
  // Must precede SetField, so that a refused key leaves both the copy and the cloud unchanged.
  RequireMapsAlong(manager->sharedPreferences_, key);
  // The copy changes even if SendUpdate then sends nothing, so reads see the new value at once.
  cloud::SetField(manager->sharedPreferences_, key, value);
  manager->SendUpdate(key, value);
}

void AppPreferences::Delete(std::string_view key) {
  // Done before the manager is looked up, so the key leaves the device even when there is no cloud
  // copy.
  DeviceSettings::Delete(key);
  const Ref<AppPreferences> manager = Instance();
  if (!manager) {
    Log::Warn("Could not delete key {} from cloud storage.", key);
    return;
  }
  cloud::EraseField(manager->sharedPreferences_, key);
  manager->SendUpdate(key, cloud::FieldValue::Delete);
}

void AppPreferences::SendUpdate(std::string_view key, cloud::Value value) const {
  // Between a sign-in and the load of its user, the reference is still the previous account's.
  if (!settingsRef_ || settingsRef_->Path() != SettingsDocumentPath()) return;
  // Nobody waits for the update: a failure is only logged, and the copy and the device keep the
  // new value.
  FirestoreUtils::WarnOnFailure(settingsRef_->Update(std::string(key), std::move(value)),
                                fmt::format("AppPreferences: {} did not reach the cloud", key));
}

Ref<AppPreferences> AppPreferences::InstanceForClearing() {
  if (!HasInstance()) Log::Warn("Could not clear preferences in cloud.");
  return Instance();
}

void AppPreferences::ClearAllSettings() {
  ClearLocalSettings();
  // ClearLocalSettings empties the copy but leaves settingsRef_ in place, which is what makes the
  // document reachable here.
  if (HasInstance() && Instance()->settingsRef_) {
    FirestoreUtils::WarnOnFailure(Instance()->settingsRef_->Delete(), "Could not clear preferences in cloud");
  }
}

void AppPreferences::ClearLocalSettings() {
  DeviceSettings::DeleteAll();
  if (const auto manager = InstanceForClearing()) manager->sharedPreferences_.clear();
}

void AppPreferences::Logout() {
  // The device's settings stay, unlike in the two clearing methods above.
  if (const auto manager = InstanceForClearing()) manager->DropCloudCopy();
}

void AppPreferences::DropCloudCopy() {
  // Cancelled before the copy is cleared, since the listener's callback would fill it again.
  settingsListener_.Cancel();
  settingsRef_.reset();
  sharedPreferences_.clear();
}

// A repeated notice for the same account changes nothing. A different path starts a load, and so
// does a missing reference, as left by a logout or a failed read.
void AppPreferences::OnUserChanged(const UserData* user) {
  if (!user) {
    DropCloudCopy();
  } else if (!settingsRef_ || settingsRef_->Path() != SettingsDocumentPath()) {
    // Kept so that Setup can wait for a reload in progress.
    loading_ = InitializeSettings();
  }
}

Task<> AppPreferences::InitializeSettings() {
  // Empties the copy before the read, so the previous account's values don't answer while the new
  // ones are on their way.
  DropCloudCopy();
  const cloud::DocumentReference document = FirebaseManager::Firestore().Document(SettingsDocumentPath());
  // Set before the wait as a mark of whose load this is; a logout or another account's load
  // changes it in the meantime.
  settingsRef_ = document;
  const Task<cloud::DocumentSnapshot> read = document.Get();
  // Waits for the end of the read, good or bad, so the checks below run before its result is used.
  co_await WhenSettled(read);
  const bool failed = read.Error() != nullptr;
  // An overtaken load stops here, before it can overwrite the newer account's copy or reference.
  if (!IsAlive() || settingsRef_ != document) co_return;

  // Without a reference, the next user change tries again.
  if (failed) settingsRef_.reset();
  const cloud::DocumentSnapshot snapshot = read.Result();
  sharedPreferences_ = snapshot.Fields();
  // Only an account without a document takes over the device's values. The upload isn't awaited,
  // so loading can finish before it.
  if (!snapshot.Exists()) MigrateLocalPrefs(document);
  settingsListener_ =
      document.Listen([this](const cloud::DocumentSnapshot& now) { sharedPreferences_ = now.Fields(); });
}

Task<> AppPreferences::MigrateLocalPrefs(cloud::DocumentReference document) {
  const Ref<UserManager> users = UserManager::Instance();
  users->WriteAuditLog(UserAuditLog::InitStartLog(kMigrationLogType, AuditLogStatus::Success));

  cloud::Map collected;
  // Only keys present on the device are collected, so defaults aren't saved as if the user had
  // chosen them.
  if (DeviceSettings::Has(KeyAppLanguage)) collected[KeyAppLanguage] = DeviceSettings::GetString(KeyAppLanguage);
  for (const char* key : {KeyAppSound, KeyAppSFX, KeyAppVoiceOverOn, KeyAppVoiceOverFemale}) {
    if (DeviceSettings::Has(key)) collected[key] = GetBoolFromPlayerPrefs(key, false);
  }
  // Makes the collected values readable before the upload is through.
  sharedPreferences_ = collected;

  AuditLogStatus outcome = AuditLogStatus::Success;
  try {
    co_await document.Set(collected);
    // The three sound switches stay, since the device is the only place they are read from.
    for (const char* key : {KeyAppLanguage, KeyAppVoiceOverFemale}) {
      // Runs only after Set has succeeded; if it throws, the device still holds each value.
      if (collected.contains(key)) DeviceSettings::Delete(key);
    }
  } catch (...) {
    outcome = AuditLogStatus::Failed;
    Log::Exception("Couldn't save settings to " + document.Path());
  }
  // The outcome is logged only while this document is still the current one, not after a logout or
  // a switch of account.
  if (users && settingsRef_ == document) users->WriteAuditLog(UserAuditLog::InitFinishLog(kMigrationLogType, outcome));
}

}  // namespace orvessa::app
