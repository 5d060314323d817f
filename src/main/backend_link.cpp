/*
 * Connects the app's cloud client to its backend, which is either an https server or a database
 * file served within the process. `ConnectBackend` wraps either in a transport and installs the
 * client with it. It also leaves the file's path and an offline switch in the process-wide
 * `BackendLink`, from which the two functions at the end work.
 */
#include "main/backend_link.h"

#include <cstdlib>

#include "backend/backend.h"
#include "backend/embedded_transport.h"
#include "platform/cloud/client.h"
#include "platform/cloud/crash_reporter.h"
#include "platform/cloud/network_transport.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/device/device.h"

namespace orvessa::main {
namespace {

// `file` is empty for a server, and `setOffline` is empty until a backend is connected.
struct BackendLink {
  std::filesystem::path file;
  std::function<void(bool)> setOffline;
};

std::string OptionOrSetting(const std::string& option, const char* variable) {
  if (!option.empty()) return option;
  const char* setting = std::getenv(variable);
  // A std::string must not be built from the null that std::getenv returns for an unset variable.
  return setting ? setting : "";
}

std::shared_ptr<cloud::NetworkTransport> ServerTransport(const std::string& address, const std::string& trustFile) {
  if (!address.starts_with("https://")) {
    throw std::runtime_error(
        fmt::format("The backend's address {} is not https://; no password or token goes out in the clear", address));
  }
  std::string trusted;
  if (!trustFile.empty()) {
    auto content = ReadFile(trustFile);
    if (!content) throw std::runtime_error(fmt::format("The certificate to trust, {}, does not exist", trustFile));
    trusted = std::move(*content);
  }
  return std::make_shared<cloud::NetworkTransport>(
      cloud::NetworkTransportOptions{.url = address, .trustedCertificatePem = std::move(trusted)});
}

[[noreturn]] void ReportAndAbort() {
  // Null when std::terminate was called without an exception, for instance by destroying a
  // joinable thread.
  const std::exception_ptr error = std::current_exception();
  const std::string message = error ? ErrorMessage(error) : "std::terminate was called";
  // Logged before the report is tried, so the message does not depend on it.
  Log::Error("Fatal: {}", message);
  Guarded("Could not report the crash", [&] { cloud::CrashReporter::ReportUncaught(message); });
  std::abort();
}

}  // namespace

bool IsServerAddress(std::string_view backend) { return backend.find("://") != std::string_view::npos; }

std::filesystem::path BackendFileFor(const AppOptions& options) {
  if (!options.backend.empty()) return options.backend;
  return (options.dataFolder.empty() ? Device::DataFolder() : std::filesystem::path(options.dataFolder)) / "backend.db";
}

void ConnectBackend(const AppOptions& options) {
  BackendLink& link = ProcessState<BackendLink>();
  const std::string chosen = OptionOrSetting(options.backend, "ORVESSA_BACKEND");
  std::shared_ptr<cloud::Transport> transport;
  if (IsServerAddress(chosen)) {
    auto network = ServerTransport(chosen, OptionOrSetting(options.trust, "ORVESSA_TRUST"));
    link.file.clear();
    // Copies the pointer, so the switch acts on the client's own transport; after the move below,
    // `network` would be null.
    link.setOffline = [network](bool offline) { network->SetOffline(offline); };
    transport = std::move(network);
  } else {
    AppOptions withSetting = options;
    // `BackendFileFor` does not read the environment, so the setting is passed to it as if it were
    // the option.
    withSetting.backend = chosen;
    link.file = BackendFileFor(withSetting);
    auto embedded =
        std::make_shared<backend::EmbeddedTransport>([file = link.file] { return backend::Backend::Open(file); });
    link.setOffline = [embedded](bool offline) { embedded->SetOffline(offline); };
    transport = std::move(embedded);
  }
  cloud::Client::InstallDefault({Device::DataFolder(), transport});
  std::set_terminate(ReportAndAbort);
}

const std::filesystem::path& ConnectedBackendFile() { return ProcessState<BackendLink>().file; }

void SetBackendOffline(bool offline) {
  // Does nothing before a backend is connected, as calling an empty std::function would throw.
  if (const auto& setOffline = ProcessState<BackendLink>().setOffline) setOffline(offline);
}

}  // namespace orvessa::main
