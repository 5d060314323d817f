#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvessa::app {

enum class VersionCheckResult { Pass, UpdateAvailable, UpdateRequired };

/// Judges an installation against the lowest version and build that may run. Only the build number and the first two
/// numbers of the version can force an update. Throws when a version that has to be compared does not parse.
VersionCheckResult CompareWithMinimum(std::string_view version, int buildNumber,
                                      const std::optional<std::string>& minVersion, int minBuildNumber);

}  // namespace orvessa::app
