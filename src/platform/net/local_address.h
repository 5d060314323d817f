#pragma once

#include <string>
#include <vector>

namespace orvessa::net {

/// The IPv4 addresses of the interfaces that are up, other than loopback, in the order the system lists them.
std::vector<std::string> LocalIPv4Addresses();

}  // namespace orvessa::net
