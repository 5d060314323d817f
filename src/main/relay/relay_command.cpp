/*
 * Turns command line words into a running relay: parses them, starts the relay, announces its
 * address, blocks until told to stop and then shuts it down.
 */
#include "main/relay/relay_command.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "main/server/service_command.h"
#include "platform/core/log.h"
#include "platform/multiplayer/relay.h"

namespace orvessa::main {

void RunRelay(std::vector<std::string> words, std::ostream& output, std::function<void()> waitForStop) {
  std::string listen = fmt::format("127.0.0.1:{}", multiplayer::kDefaultRelayPort);
  CLI::App parser("Orvessa's session relay for online races.", "orvessa-relay");
  parser.add_option("--listen", listen, "HOST:PORT to listen on; 0.0.0.0 for every interface, port 0 for a free one")
      ->capture_default_str();
  try {
    std::ranges::reverse(words);  // The parser takes them from the back.
    parser.parse(words);
  } catch (const CLI::Success& help) {
    // A request for help arrives as an exception too. Success derives from ParseError, so it must
    // be caught first, or help would be reported as a failure.
    parser.exit(help, output, output);
    return;
  } catch (const CLI::ParseError& error) {
    throw std::runtime_error(std::string(error.what()) + "; see --help");
  }
  const auto [host, port] = SplitListen(listen);
  multiplayer::Relay relay({.address = host, .port = port});
  // Asks the relay for its port, since a requested port 0 is replaced by a free one.
  output << fmt::format("Relaying on ws://{}:{}/", HostForUrl(host), relay.Port()) << std::endl;
  if (waitForStop) {
    waitForStop();
  } else {
    WaitForStopSignal();
  }
  Log::Info("Stopping the relay");
  relay.Stop();
}

}  // namespace orvessa::main
