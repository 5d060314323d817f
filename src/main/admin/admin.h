#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace orvessa::backend {
class Backend;
}

namespace orvessa::main {

/// Runs one command of the backend operator's tool, such as {"dump"} or {"set-user", "latest", "--role", "Therapist"}.
/// `defaultFile` is the backend when the arguments name none; empty means the app's own default. With
/// `--backend https://HOST:PORT` the command runs on that server, which must know the `--operator-key`. `input`
/// supplies the new password for a reset link. A failure throws.
void RunAdmin(std::vector<std::string> arguments, const std::filesystem::path& defaultFile, std::istream& input,
              std::ostream& output);

/// The server's side of a command sent by `RunAdmin`: the command alone, without options that choose a backend, on the
/// server's own backend and outbox. Commands that read or write local files are refused. A failure throws.
void RunAdminCommand(std::vector<std::string> arguments, const std::shared_ptr<backend::Backend>& backend,
                     const std::filesystem::path& outbox, std::istream& input, std::ostream& output);

/// The path of the server that takes the operator's commands.
inline constexpr std::string_view kOperatorPath = "/v1/operator";

}  // namespace orvessa::main
