#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace orvessa::main {

/// Runs the backend server's command line: serves until `waitForStop` returns (by default, until SIGTERM or SIGINT),
/// or runs `make-certificate FOLDER`. Prints "Listening on https://HOST:PORT" once it takes requests. A failure throws.
void RunServer(std::vector<std::string> arguments, std::ostream& output, std::function<void()> waitForStop = {});

}  // namespace orvessa::main
