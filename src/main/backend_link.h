#pragma once

#include <filesystem>

#include "main/command_line.h"

namespace orvessa::main {

/// The backend's database: the one that the options name, else "backend.db" in the device's data folder.
std::filesystem::path BackendFileFor(const AppOptions& options);

/// Gives the app its cloud client, on an embedded backend, and sends uncaught exceptions to the crash reporter.
void ConnectBackend(const AppOptions& options);

/// These two are about the running app's backend.
const std::filesystem::path& ConnectedBackendFile();
void SetBackendOffline(bool offline);

}  // namespace orvessa::main
