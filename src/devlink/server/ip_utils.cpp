/*
 * Takes the first IPv4 address the platform lists, and throws on an empty list, where front()
 * would be undefined.
 */
#include "devlink/server/ip_utils.h"

#include <stdexcept>

#include "platform/net/local_address.h"

namespace orvessa::devlink {

std::string GetLocalIPv4() {
  const auto addresses = net::LocalIPv4Addresses();
  if (addresses.empty()) throw std::runtime_error("No network adapters with an IPv4 address in the system!");
  return addresses.front();
}

}  // namespace orvessa::devlink
