#pragma once

#include <vector>

#include "app/app_data/app_data.h"
#include "platform/core/task.h"

namespace orvessa::app {

/// The device preference that lists which version of each file is on the device.
inline constexpr const char* LOCALIZATIONS_KEY = "_app_data_localizations";

/// Makes the device's "localization" folder match the list, and loads its files into the localization table. Failures
/// are logged and cost only their own entry. Do not run two at once.
Task<> SyncLocalizationFiles(std::vector<AppLocalization> wanted);

}  // namespace orvessa::app
