#pragma once

#include <filesystem>

#include "main/command_line.h"

namespace orvessa::main {

/// Whether `backend` names a server rather than a file.
bool IsServerAddress(std::string_view backend);

/// The backend's database: the one that the options name, else "backend.db" in the device's data folder.
std::filesystem::path BackendFileFor(const AppOptions& options);

/// Gives the app its cloud client, on an embedded backend or on the server that the options or $ORVESSA_BACKEND name,
/// and sends uncaught exceptions to the crash reporter. Throws for a server address that is not https:// or a
/// certificate to trust that cannot be read.
void ConnectBackend(const AppOptions& options);

/// These two are about the running app's backend; the file is empty on a server.
const std::filesystem::path& ConnectedBackendFile();
void SetBackendOffline(bool offline);

}  // namespace orvessa::main
