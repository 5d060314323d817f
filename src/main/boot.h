#pragma once

#include <string_view>

#include "main/command_line.h"

namespace orvessa::main {

/// The device setting that, at 1, turns the development link on at every start.
inline constexpr std::string_view kDevelopmentLinkSetting = "key-development-link";

/// Sets up the device, picks the backend and the pose engine, registers the content and loads the first scene. The
/// window and the script driver both start the app with it, and a restart runs it again.
void Boot(const AppOptions& options);

}  // namespace orvessa::main
