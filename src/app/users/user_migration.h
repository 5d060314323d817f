#pragma once

#include <string_view>

#include "app/device/version.h"

namespace orvessa::app {

/// Reads the version in a user document, which older apps wrote like "V1.15.2 (245)". No text gives 0.0.0; one that
/// does not parse is reported and counts as the app's own version.
Version CleanUserVersion(std::string_view text);

/// Brings a user up from the app version that last saved them.
void RunMigrations(const Version& appVersion, const Version& userVersion);

}  // namespace orvessa::app
