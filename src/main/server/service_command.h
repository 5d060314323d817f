#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace orvessa::main {

/// "HOST:PORT", where an IPv6 host is in brackets. Throws std::runtime_error naming `--listen` when it is neither.
std::pair<std::string, std::uint16_t> SplitListen(const std::string& text);

/// "HOST" or "[HOST]" for an IPv6 one, as a URL writes it.
std::string HostForUrl(const std::string& host);

/// Returns once SIGTERM or SIGINT comes, which the caller has blocked in every thread.
void WaitForStopSignal();

}  // namespace orvessa::main
