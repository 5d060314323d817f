/*
 * Decides whether an installation must update, may update or passes, testing the build number
 * first and the version after it.
 */
#include "app/app_data/version_check.h"

#include <tuple>

#include "app/device/version.h"

namespace orvessa::app {

VersionCheckResult CompareWithMinimum(std::string_view version, int buildNumber,
                                      const std::optional<std::string>& minVersion, int minBuildNumber) {
  // A minimum of 0 or less switches this test off.
  if (minBuildNumber >= 1 && buildNumber < minBuildNumber) return VersionCheckResult::UpdateRequired;
  if (!minVersion) return VersionCheckResult::Pass;

  const Version current = Version::Parse(version);
  const Version required = Version::Parse(*minVersion);
  // With a minimum of 2.3.4, version 2.2.9 must update, since (2, 2) < (2, 3), while 2.3.1 gets
  // UpdateAvailable below.
  if (std::tie(current.majorNumber, current.minorNumber) < std::tie(required.majorNumber, required.minorNumber)) {
    return VersionCheckResult::UpdateRequired;
  }
  return required > current ? VersionCheckResult::UpdateAvailable : VersionCheckResult::Pass;
}

}  // namespace orvessa::app
