#pragma once

#include <functional>
#include <optional>

#include "app/app_data/app_data.h"
#include "app/app_data/version_check.h"
#include "app/singleton.h"

namespace orvessa::cloud {
class DocumentSnapshot;
}

namespace orvessa::app {

/// Follows the app-data document: raises the maintenance and upgrade gates, and keeps the downloaded texts current.
class AppDataManager : public SingletonAppManager<AppDataManager> {
 public:
  static constexpr const char* AppDataDocumentId = "Android";

  /// The third start-up step: makes the manager and loads the document, unless the manager exists.
  static Task<Ref<AppDataManager>> Setup();

  /// None before the first read.
  const std::optional<app::AppData>& AppData() const { return appData_; }
  bool MaintenanceMode() const;
  /// Once set, only the bypass clears it.
  bool UpdateRequired() const { return updateRequired_; }

  /// Hears of every version of the document, at once if one is known.
  Subscription OnAppDataChanged(std::function<void(const app::AppData&)> listener);

  /// Both throw for a version that does not parse.
  VersionCheckResult CheckVersion() const;
  VersionCheckResult CheckVersion(const std::optional<std::string>& versionToCheck, int minBuildNumber) const;

  /// Each lifts its gate for an hour, for a developer only; answers whether it did.
  bool TryBypassVersionCheck();
  bool TryBypassMaintenanceMode();

 private:
  Task<> LoadAppData();
  void HandleAppDataChanged(const cloud::DocumentSnapshot& snapshot);
  void CheckAppData();
  /// A request during a pass makes it run once more.
  Task<> MaybeLoadLocalization();

  std::optional<app::AppData> appData_;
  bool updateRequired_ = false;
  double versionBypassEnd_ = 0;  ///< Game time, like the next.
  double maintenanceBypassEnd_ = 0;
  bool isSyncingTexts_ = false;
  bool areTextsStale_ = false;
  Notification<const app::AppData&> onAppDataChanged_;
};

}  // namespace orvessa::app
