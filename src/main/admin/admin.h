#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace orvessa::main {

/// Runs one command of the backend operator's tool, such as {"dump"} or {"set-user", "latest", "--role", "Therapist"}.
/// `defaultFile` is the backend when the arguments name none; empty means the app's own default. `input` supplies the
/// new password for a reset link. A failure throws.
void RunAdmin(std::vector<std::string> arguments, const std::filesystem::path& defaultFile, std::istream& input,
              std::ostream& output);

}  // namespace orvessa::main
