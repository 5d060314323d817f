/*
 * Splits an absolute URL into its parts and looks up parameters in its query. ParseUrl takes the
 * scheme, then cuts off fragment, query and path, and reads host and port from what remains; the
 * first part that breaks a rule ends it with no result. Path and query are kept as written.
 * Decoding waits for Parameter, which splits the pairs first, so an encoded "&" or "=" cannot
 * split one.
 */
#include "platform/net/url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orvessa::net {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::optional<std::uint16_t> DefaultPort(std::string_view scheme) {
  if (scheme == "ws" || scheme == "http") return 80;
  if (scheme == "wss" || scheme == "https") return 443;
  return std::nullopt;
}

bool IsSchemeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; }

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A "%" without two hex digits behind it stays as it is: "%41" gives "A", while "%4" and "5%"
    // pass unchanged.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}

}  // namespace

std::optional<std::string> Url::Parameter(std::string_view name) const {
  std::string_view rest = query;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('&'), rest.size());
    const std::string_view pair = rest.substr(0, end);
    const std::size_t equals = pair.find('=');
    // `name` is compared with the decoded name, and the first match wins. In "a=1&b", "a" gives
    // "1" and "b" gives an empty string, not none.
    if (PercentDecode(pair.substr(0, equals)) == name) {
      return equals == std::string_view::npos ? std::string() : PercentDecode(pair.substr(equals + 1));
    }
    // Skips the "&" as well; the last pair has none, so the step is held to what is left.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return std::nullopt;
}

std::optional<Url> ParseUrl(std::string_view text) {
  const std::size_t colon = text.find("://");
  // Refusing position 0 also ensures that text[0] below exists and belongs to the scheme.
  if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(text[0])) || !std::ranges::all_of(text.substr(0, colon), IsSchemeChar)) {
    return std::nullopt;
  }
  if (std::ranges::any_of(text, [](unsigned char c) { return c <= ' ' || c == 0x7F; })) return std::nullopt;
  Url url;
  url.scheme = Lower(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 3);

  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    url.query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  const std::size_t slash = std::min(rest.find('/'), rest.size());
  url.path = slash < rest.size() ? std::string(rest.substr(slash)) : "/";
  std::string_view authority = rest.substr(0, slash);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;  // No credentials in our addresses.

  std::string_view port;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    url.host = Lower(authority.substr(1, close - 1));
    if (url.host.empty() ||
        !std::ranges::all_of(url.host, [](char c) { return std::isxdigit(c) || c == ':' || c == '.'; }))
      return std::nullopt;
    // In "[::1]:8080" the bracket closes at 4, so the host is "::1" and ":8080" remains.
    authority.remove_prefix(close + 1);
    if (!authority.empty() && !authority.starts_with(':')) return std::nullopt;
    port = authority.empty() ? authority : authority.substr(1);
    // An empty `port` selects the default further down, so a bare ":" has to be refused here.
    if (authority == ":") return std::nullopt;
  } else {
    // An IPv6 address without brackets fails: "::1" leaves an empty host, and "fe80::1" leaves the
    // port ":1", which is no number.
    const std::size_t portColon = authority.find(':');
    url.host = Lower(authority.substr(0, portColon));
    if (portColon != std::string_view::npos) {
      port = authority.substr(portColon + 1);
      if (port.empty()) return std::nullopt;
    }
    if (url.host.empty() || !std::ranges::all_of(url.host, IsHostChar)) return std::nullopt;
  }

  if (port.empty()) {
    const auto fallback = DefaultPort(url.scheme);
    if (!fallback) return std::nullopt;
    url.port = *fallback;
  } else {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // `value` is wider than the port, so 65536 is refused here instead of wrapping to 0; the check
    // of `end` refuses "80x".
    if (error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
    url.port = static_cast<std::uint16_t>(value);
  }
  return url;
}

}  // namespace orvessa::net
