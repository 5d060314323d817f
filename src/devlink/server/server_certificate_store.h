#pragma once

#include <filesystem>

#include "platform/net/certificate.h"

namespace orvessa::devlink {

/// This installation's own certificate for the development server, in `folder`: made at first use with a fresh
/// password, and made anew when it cannot be opened or expires within a month. The password is kept only wrapped by
/// the device's key store, and never logged. Throws when the folder cannot be written.
net::ServerCertificate LoadOrCreateServerCertificate(const std::filesystem::path& folder);

}  // namespace orvessa::devlink
