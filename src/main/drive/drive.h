#pragma once

#include "main/command_line.h"

namespace orvessa::main {

/// Starts the app headless, plays the script and shuts down. Gives the process's exit code.
int Drive(DriveOptions options);

}  // namespace orvessa::main
