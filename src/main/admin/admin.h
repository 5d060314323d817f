#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <stdexcept>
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

/// A command needs a line of standard input that it was not given, such as a reset link's new password.
class AdminNeedsInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
/// The server's answer to that, after which the tool sends the command again with the line.
inline constexpr int kAdminNeedsInputStatus = 428;

/// The path of the server that takes the operator's commands.
inline constexpr std::string_view kOperatorPath = "/v1/operator";

}  // namespace orvessa::main
