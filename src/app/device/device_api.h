#pragma once

#include <string>

#include "app/device/version.h"

/// Which app is installed. All three values are read once in a process.
namespace orvessa::app::DeviceApi {

/// The version name, such as "1.16.0".
const std::string& GetBuildVersion();
int GetBuildNumber();
/// The version name as numbers; 0.0.0 when it does not parse.
Version GetVersion();

}  // namespace orvessa::app::DeviceApi
