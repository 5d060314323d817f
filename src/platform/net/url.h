#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvessa::net {

/// An absolute URL of the form scheme://host[:port][/path][?query][#fragment].
struct Url {
  std::string scheme;  ///< Lower case.
  std::string host;    ///< Without the brackets of an IPv6 literal; lower case.
  std::uint16_t port;  ///< The scheme's default when the text gives none: 80 for ws and http, 443 for wss and https.
  std::string path;    ///< "/" when the text gives none.
  std::string query;   ///< Without its "?".

  /// The value of a query parameter, percent-decoded; none when it is absent.
  std::optional<std::string> Parameter(std::string_view name) const;
};

/// None unless the text is an absolute URL with a host, and a port from 1 to 65535 where it gives one. A scheme without
/// a known default needs a port.
std::optional<Url> ParseUrl(std::string_view text);

}  // namespace orvessa::net
