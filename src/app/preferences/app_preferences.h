#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/preferences/preference_keys.h"
#include "app/singleton.h"
#include "platform/cloud/documents.h"

namespace orvessa::app {

struct UserData;

/// The app's settings. Every value lives on the device, and may be mirrored to the user's cloud document, where a key
/// with dots is a path of nested maps.
///
/// A read with `local` asks the device alone; otherwise the cloud copy answers first. A write with `sync` also goes to
/// the cloud. All of it works before the manager exists, then on the device alone.
class AppPreferences : public SingletonAppManager<AppPreferences>, public PreferenceKeys {
 public:
  /// The fourth start-up step: makes the manager and loads the user's cloud copy.
  static Task<Ref<AppPreferences>> Setup();

  static bool GetBool(std::string_view key, bool defaultValue, bool local = false);
  static int GetInt(std::string_view key, int defaultValue, bool local = false);
  static float GetFloat(std::string_view key, float defaultValue, bool local = false);
  static std::string GetString(std::string_view key, std::string_view defaultValue, bool local = false);
  /// For whatever cloud::FromValue can read. Throws when the device's text is not the JSON of a T.
  template <class T>
  static T GetObject(std::string_view key, T defaultValue, bool local = false) {
    if (auto shared = local ? std::nullopt : GetShared<T>(key)) return *std::move(shared);
    const std::optional<cloud::Value> stored = GetDeviceObject(key);
    return stored ? cloud::FromValue<T>(*stored) : defaultValue;
  }
  static bool GetBoolFromPlayerPrefs(std::string_view key, bool defaultValue);
  /// From the cloud copy alone.
  static std::optional<std::string> TryGetRemoteString(std::string_view key);
  static bool Has(std::string_view key);

  /// With `sync`, these throw when a level of the dotted key holds something other than a map.
  static void SetBool(std::string_view key, bool value, bool sync = true);
  static void SetInt(std::string_view key, int value, bool sync = true);
  static void SetFloat(std::string_view key, float value, bool sync = true);
  static void SetString(std::string_view key, std::string_view value, bool sync = true);
  template <class T>
  static void SetObject(std::string_view key, const T& value, bool sync = true) {
    SetValue(key, cloud::ToValue(value), sync);
  }

  /// Removes the key everywhere.
  static void Delete(std::string_view key);
  /// Empties the device's settings and the cloud copy, and deletes the cloud document.
  static void ClearAllSettings();
  /// The same, but the cloud document stays.
  static void ClearLocalSettings();
  /// Lets go of the user's cloud copy.
  static void Logout();

  // Settings of the device alone. Changing a sound switch also sets its channel's volume.

  static bool IsAppSoundEnabled();
  static void SetAppSoundEnabled(bool enabled);
  static bool IsAppSFXEnabled();
  static void SetAppSFXEnabled(bool enabled);
  static bool IsAppVoiceOverEnabled();
  static void SetAppVoiceOverEnabled(bool enabled);
  /// How often the camera permission was asked for.
  static int AppCameraPermissionWasShown();
  static void SetAppCameraPermissionWasShown(int count);
  static bool IsDeveloperPhone();
  static void SetDeveloperPhone(bool isDeveloperPhone);
  /// Whether documents are cached on the device; a change counts from the next start of the process.
  static bool LocalDataStorageEnabled();
  static void SetLocalDataStorageEnabled(bool enabled);
  /// The device's switch, unless the user's role is known to lack the feature.
  static bool BiometricAuthEnabled();
  static void SetBiometricAuthEnabled(bool enabled);

  /// Of the signed-in account.
  static std::string SettingsDocumentPath();

 private:
  template <class T>
  static std::optional<T> GetShared(std::string_view key) {
    const cloud::Value* value = TryGetSharedValue(key);
    if (!value) return std::nullopt;
    try {
      return cloud::FromValue<T>(*value);
    } catch (const cloud::ConversionError&) {
      ReportWrongType(*value);
      return std::nullopt;
    }
  }
  static const cloud::Value* TryGetSharedValue(std::string_view key);
  static void ReportWrongType(const cloud::Value& value);
  static std::optional<cloud::Value> GetDeviceObject(std::string_view key);
  static void SetValue(std::string_view key, const cloud::Value& value, bool sync);
  static void SetSharedValue(std::string_view key, const cloud::Value& value);
  static Ref<AppPreferences> InstanceForClearing();

  void OnUserChanged(const UserData* user);
  Task<> InitializeSettings();
  Task<> MigrateLocalPrefs(cloud::DocumentReference document);
  void SendUpdate(std::string_view key, cloud::Value value) const;
  void DropCloudCopy();

  cloud::Map sharedPreferences_;
  std::optional<cloud::DocumentReference> settingsRef_;
  Subscription settingsListener_;
  Task<> loading_;
};

}  // namespace orvessa::app
