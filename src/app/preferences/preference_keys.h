#pragma once

namespace orvessa::app {

/// The keys of the app's own preferences. They are stored as they are spelt here.
struct PreferenceKeys {
  // On the device alone.
  static constexpr const char* KeyAppSound = "key-app-sound";
  static constexpr const char* KeyAppSFX = "key-app-sfx";
  static constexpr const char* KeyAppVoiceOverOn = "key-app-voice-over";
  static constexpr const char* KeyAppCameraPermissionWasShown = "key-app-camera-permission-was-shown";
  static constexpr const char* KeyUserIsDevForAnalytics = "key-user-is-dev-for-analytics";
  static constexpr const char* KeyLocalDataStorage = "key-local-data-storage";
  static constexpr const char* KeyBiometricAuthEnabled = "key-biometric-auth-enabled";
  static constexpr const char* KeyAppPerformance = "key-app-performance";

  // Mirrored to the cloud.
  static constexpr const char* KeyAppLanguage = "key-app-language";
  static constexpr const char* KeyAppVoiceOverFemale = "key-app-voice-over-female";
  static constexpr const char* KeyAppSendCrashReport = "key-send-crash-report";
  static constexpr const char* KeyEnableMultiUser = "key-enable-milti-user";
  static constexpr const char* KeyDataRecording = "key-data-recording";
  static constexpr const char* KeyDateInterval = "key-date-interval";
  static constexpr const char* KeyDebugFPS = "key-debug-fps";
  static constexpr const char* KeyDebugMetricsView = "key-debug-metrics-view";
  static constexpr const char* KeyMiniGameCameraActive = "key-mgsetting-camera-active";
  static constexpr const char* KeyNeedToShowAppIntroScreen = "key-need-to-show-app_intro";
  static constexpr const char* KeyNeedToShowGamifiedAppIntroScreen = "key-need-to-show-gamified-app_intro";
  static constexpr const char* KeyNeedToShowWelcomeTermsScreen = "key-need-to-show-welcome-terms-screen";
  static constexpr const char* KeyNeedToShowWelcomePrivacyScreen = "key-need-to-show-welcome-privacy-screen";
};

}  // namespace orvessa::app
