#pragma once

#include <boost/describe/class.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/device/device_api.h"
#include "catalog/localization/localized_string.h"

namespace orvessa::app {

/// A table of texts that the app downloads.
struct AppLocalization {
  int version = 0;
  std::string path;  ///< Its folder below "localizations" in file storage; may be empty.
  std::string file;  ///< Its name there and on the device.

  bool operator==(const AppLocalization&) const = default;
};
BOOST_DESCRIBE_STRUCT(AppLocalization, (), (version, path, file))

/// The document "AppData/Android": the switches that all installations share.
struct AppData {
  std::optional<std::string> minAppVersion;
  int minBuildNumber = -1;  ///< Negative: any build may run.
  bool maintenanceMode = false;
  std::optional<catalog::LocalizedString> maintenanceDescription;
  std::vector<AppLocalization> localizations;
  std::string upgradeLink;

  /// Where the document sets no minimum, these give the device's own.
  std::string MinAppVersion() const { return minAppVersion.value_or(DeviceApi::GetBuildVersion()); }
  int MinBuildNumber() const { return minBuildNumber < 0 ? DeviceApi::GetBuildNumber() : minBuildNumber; }
};
BOOST_DESCRIBE_STRUCT(AppData, (),
                      (minAppVersion, minBuildNumber, maintenanceMode, maintenanceDescription, localizations,
                       upgradeLink))

}  // namespace orvessa::app
