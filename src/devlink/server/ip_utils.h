#pragma once

#include <string>

namespace orvessa::devlink {

/// The host's first IPv4 address other than loopback, of an interface that is up. Throws std::runtime_error when there
/// is none.
std::string GetLocalIPv4();

}  // namespace orvessa::devlink
