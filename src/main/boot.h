#pragma once

#include "main/command_line.h"

namespace orvessa::main {

/// Sets up the device, picks the backend and the pose engine, registers the content and loads the first scene. The
/// window and the script driver both start the app with it, and a restart runs it again.
void Boot(const AppOptions& options);

}  // namespace orvessa::main
