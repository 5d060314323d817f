#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace orvessa::main {

using ServiceCommand = std::function<void(std::vector<std::string> arguments, std::ostream& output)>;

/// The entry point of a long-running service: SIGTERM and SIGINT are left for the service to wait on, a closed peer
/// raises no SIGPIPE, and a failure is printed after the program's name. Returns the process's exit code.
int RunService(const char* program, int argc, char** argv, const ServiceCommand& command);

}  // namespace orvessa::main
