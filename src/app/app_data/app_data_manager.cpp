/*
 * Loads the shared app-data document once, then listens to it and handles each new version in a
 * fixed order: store it, check the gates, notify listeners, sync the texts. CheckAppData decides
 * the gates from the stored document. The bypass methods do not change that document; they set end
 * times that MaintenanceMode and CheckVersion compare with game time.
 */
#include "app/app_data/app_data_manager.h"

#include "app/analytics/analytics_manager.h"
#include "app/app_data/localization_downloads.h"
#include "app/cloud/firebase_manager.h"
#include "app/ports.h"
#include "app/users/user_manager.h"

namespace orvessa::app {
namespace {

constexpr double kBypassSeconds = 3600;
constexpr const char* kListenerFailed = "Exception while calling app data listener";

}  // namespace

Task<Ref<AppDataManager>> AppDataManager::Setup() {
  if (HasInstance()) co_return Instance();
  const Ref<AppDataManager> manager = Scene::Create("AppDataManager").Add<AppDataManager>();
  co_await manager->LoadAppData();
  co_return manager;
}

Task<> AppDataManager::LoadAppData() {
  const cloud::DocumentReference document =
      FirebaseManager::Firestore().Collection("AppData").Document(AppDataDocumentId);
  // Read once before listening, so the gates have been checked by the time Setup's caller
  // continues.
  appData_ = (co_await document.Get()).ConvertTo<app::AppData>();
  CheckAppData();
  Keep(document.Listen([this](const cloud::DocumentSnapshot& snapshot) { HandleAppDataChanged(snapshot); }));
  co_await MaybeLoadLocalization();
}

void AppDataManager::HandleAppDataChanged(const cloud::DocumentSnapshot& snapshot) {
  // A document that no longer exists changes nothing: the last known switches stay in force.
  if (!snapshot.Exists()) return;
  appData_ = snapshot.ConvertTo<app::AppData>();
  CheckAppData();
  // NotifyOrThrow can let a listener's exception out; the guard keeps it from stopping the text
  // sync that follows.
  Guarded(kListenerFailed, [this] { onAppDataChanged_.NotifyOrThrow(*appData_); });
  MaybeLoadLocalization();
}

void AppDataManager::CheckAppData() {
  const Ref<GateScreens> screens = Scene::Find<GateScreens>();
  // Maintenance comes first: while it is on, the version is not judged and updateRequired_ keeps
  // its value. The event is logged even when the scene has no gate screens.
  if (MaintenanceMode()) {
    AnalyticsManager::LogMaintenanceMode();
    if (screens) return screens->ShowMaintenanceGate();
  }
  if (CheckVersion() == VersionCheckResult::UpdateRequired) {
    updateRequired_ = true;
    AnalyticsManager::LogVersionUpdateRequired(appData_->MinAppVersion(), DeviceApi::GetBuildVersion());
    if (screens) screens->ShowVersionUpgradeGate();
  }
}

// Keeps one sync running at a time, as SyncLocalizationFiles requires. Three requests during a
// pass only set the stale flag and lead to one further pass, which takes the newest list. The flag
// is cleared before each pass, because clearing it afterwards would lose a request made meanwhile.
Task<> AppDataManager::MaybeLoadLocalization() {
  areTextsStale_ = true;
  if (std::exchange(isSyncingTexts_, true)) co_return;
  while (std::exchange(areTextsStale_, false)) co_await SyncLocalizationFiles(appData_->localizations);
  // Reached even after failed downloads, since SyncLocalizationFiles catches them; if it were
  // skipped, later requests would all return early.
  isSyncingTexts_ = false;
}

bool AppDataManager::MaintenanceMode() const {
  // The end time starts at 0, so no bypass is in force at first. One taken at game time 120 lasts
  // until 3720.
  return appData_ && appData_->maintenanceMode && Time::Game() >= maintenanceBypassEnd_;
}

Subscription AppDataManager::OnAppDataChanged(std::function<void(const app::AppData&)> listener) {
  Subscription subscription = onAppDataChanged_.Add(listener);
  if (appData_) Guarded(kListenerFailed, [&] { listener(*appData_); });
  return subscription;
}

VersionCheckResult AppDataManager::CheckVersion() const {
  // Limits that the document leaves out are replaced with the device's own version and build,
  // which compare as equal and so pass.
  return appData_ ? CheckVersion(appData_->MinAppVersion(), appData_->MinBuildNumber()) : VersionCheckResult::Pass;
}

VersionCheckResult AppDataManager::CheckVersion(const std::optional<std::string>& versionToCheck,
                                                int minBuildNumber) const {
  if (Time::Game() < versionBypassEnd_) return VersionCheckResult::Pass;
  return CompareWithMinimum(DeviceApi::GetBuildVersion(), DeviceApi::GetBuildNumber(), versionToCheck, minBuildNumber);
}

bool AppDataManager::TryBypassVersionCheck() {
  if (!UserManager::IsDeveloper()) return false;
  // CheckAppData sets this flag but does not reset it, so the bypass has to.
  updateRequired_ = false;
  versionBypassEnd_ = Time::Game() + kBypassSeconds;
  AnalyticsManager::LogVersionUpdateRequiredBypassed();
  return true;
}

bool AppDataManager::TryBypassMaintenanceMode() {
  if (!UserManager::IsDeveloper()) return false;
  maintenanceBypassEnd_ = Time::Game() + kBypassSeconds;
  AnalyticsManager::LogMaintenanceModeBypassed();
  return true;
}

}  // namespace orvessa::app
