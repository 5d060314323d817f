/*
 * Turns the text of --listen into a host and a port, writes a host as a URL needs it, and waits
 * for the stop signals.
 */
#include "main/server/service_command.h"

#include <fmt/format.h>

#include <csignal>
#include <stdexcept>

namespace orvessa::main {

std::pair<std::string, std::uint16_t> SplitListen(const std::string& text) {
  // The last colon, so that "[::1]:8443" splits into "[::1]" and "8443".
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) throw std::runtime_error("--listen needs HOST:PORT");
  std::string host = text.substr(0, colon);
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  int port = 0;
  try {
    std::size_t used = 0;
    port = std::stoi(text.substr(colon + 1), &used);
    // std::stoi stops at the first character that is no digit: of "80x" it uses 2 of 3, which is
    // refused.
    if (used != text.size() - colon - 1) port = -1;
  } catch (const std::exception&) {
    port = -1;
  }
  if (port < 0 || port > 65535) throw std::runtime_error(fmt::format("\"{}\" is no port", text.substr(colon + 1)));
  return {host, static_cast<std::uint16_t>(port)};
}

std::string HostForUrl(const std::string& host) {
  return host.find(':') == std::string::npos ? host : "[" + host + "]";
}

void WaitForStopSignal() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  int received = 0;
  // Takes the signal without running a handler; one already pending ends the wait at once.
  sigwait(&signals, &received);
}

}  // namespace orvessa::main
