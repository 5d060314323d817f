#include "app/users/user_migration.h"

#include "app/cloud/firebase_manager.h"
#include "app/device/device_api.h"
#include "app/preferences/app_preferences.h"
#include "platform/cloud/crash_reporter.h"
#include "platform/core/strings.h"

namespace orvessa::app {
namespace {

constexpr Version kVersionOfCurrentTerms{1, 16};

/// The user is loaded before their cloud preferences, which would then overrule the device: so the document is changed
/// directly. A new user has no such document yet, and the device answers.
Task<> ShowWelcomeScreensAgain() {
  cloud::Map flags;
  for (const char* key :
       {AppPreferences::KeyNeedToShowWelcomePrivacyScreen, AppPreferences::KeyNeedToShowWelcomeTermsScreen}) {
    AppPreferences::SetBool(key, true, false);
    flags[key] = true;
  }
  try {
    co_await FirebaseManager::Firestore().Document(AppPreferences::SettingsDocumentPath()).Update(flags);
  } catch (const cloud::Error& error) {
    if (error.Code() != cloud::ErrorCode::NotFound) throw;
  }
}

}  // namespace

Version CleanUserVersion(std::string_view text) {
  if (text.empty()) return {0, 0, 0};
  const std::vector<std::string> pieces = Split(text, 'V');
  std::string_view number = pieces.size() >= 2 ? pieces[1] : pieces[0];
  if (const size_t bracket = number.find('('); bracket != 0) number = number.substr(0, bracket);

  if (const auto version = Version::TryParse(Trim(number))) return *version;
  cloud::CrashReporter::Log(fmt::format("Unsupported User version {}", number));
  return DeviceApi::GetVersion();
}

void RunMigrations(const Version& appVersion, const Version& userVersion) {
  Log::Info("Migrating User to version {} from {}", appVersion.ToString(), userVersion.ToString());
  if (userVersion < kVersionOfCurrentTerms) ShowWelcomeScreensAgain();
}

}  // namespace orvessa::app
