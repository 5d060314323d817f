// The named settings of AppPreferences, which belong to the device alone.

#include "app/access/app_access_manager.h"
#include "app/ports.h"
#include "app/preferences/app_preferences.h"

namespace orvessa::app {
namespace {

bool GetSwitch(const char* key, bool defaultValue) { return AppPreferences::GetBool(key, defaultValue, true); }
void SetSwitch(const char* key, bool value) { AppPreferences::SetBool(key, value, false); }

void SetSoundSwitch(const char* key, bool enabled, void (GameAudioControl::*setVolume)(float, bool)) {
  SetSwitch(key, enabled);
  if (const auto audio = Scene::Find<GameAudioControl>()) ((*audio).*setVolume)(enabled ? 1.0f : 0.0f, true);
}

}  // namespace

bool AppPreferences::IsAppSoundEnabled() { return GetSwitch(KeyAppSound, true); }
void AppPreferences::SetAppSoundEnabled(bool enabled) {
  SetSoundSwitch(KeyAppSound, enabled, &GameAudioControl::SetMusicVolume);
}

bool AppPreferences::IsAppSFXEnabled() { return GetSwitch(KeyAppSFX, true); }
void AppPreferences::SetAppSFXEnabled(bool enabled) {
  SetSoundSwitch(KeyAppSFX, enabled, &GameAudioControl::SetSFXVolume);
}

bool AppPreferences::IsAppVoiceOverEnabled() { return GetSwitch(KeyAppVoiceOverOn, true); }
void AppPreferences::SetAppVoiceOverEnabled(bool enabled) {
  SetSoundSwitch(KeyAppVoiceOverOn, enabled, &GameAudioControl::SetVoiceOverVolume);
}

int AppPreferences::AppCameraPermissionWasShown() { return GetInt(KeyAppCameraPermissionWasShown, 0, true); }
void AppPreferences::SetAppCameraPermissionWasShown(int count) { SetInt(KeyAppCameraPermissionWasShown, count, false); }

bool AppPreferences::IsDeveloperPhone() { return GetSwitch(KeyUserIsDevForAnalytics, false); }
void AppPreferences::SetDeveloperPhone(bool isDeveloperPhone) { SetSwitch(KeyUserIsDevForAnalytics, isDeveloperPhone); }

bool AppPreferences::LocalDataStorageEnabled() { return GetSwitch(KeyLocalDataStorage, true); }
void AppPreferences::SetLocalDataStorageEnabled(bool enabled) { SetSwitch(KeyLocalDataStorage, enabled); }

bool AppPreferences::BiometricAuthEnabled() {
  return GetSwitch(KeyBiometricAuthEnabled, false) &&
         (!AppAccessManager::HasAppAccess() || AppAccessManager::Instance()->AppAccess().HasBiometricAuth());
}
void AppPreferences::SetBiometricAuthEnabled(bool enabled) { SetSwitch(KeyBiometricAuthEnabled, enabled); }

}  // namespace orvessa::app
