#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace orvessa::main {

/// Runs the session relay's command line: relays until `waitForStop` returns (by default, until SIGTERM or SIGINT).
/// Prints "Relaying on ws://HOST:PORT/" once it takes peers. A failure throws.
void RunRelay(std::vector<std::string> arguments, std::ostream& output, std::function<void()> waitForStop = {});

}  // namespace orvessa::main
