#include "main/backend_link.h"

#include <cstdlib>

#include "backend/backend.h"
#include "backend/embedded_transport.h"
#include "platform/cloud/client.h"
#include "platform/cloud/crash_reporter.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/device/device.h"

namespace orvessa::main {
namespace {

struct BackendLink {
  std::filesystem::path file;
  std::shared_ptr<backend::EmbeddedTransport> transport;
};

[[noreturn]] void ReportAndAbort() {
  const std::exception_ptr error = std::current_exception();
  const std::string message = error ? ErrorMessage(error) : "std::terminate was called";
  Log::Error("Fatal: {}", message);
  Guarded("Could not report the crash", [&] { cloud::CrashReporter::ReportUncaught(message); });
  std::abort();
}

}  // namespace

std::filesystem::path BackendFileFor(const AppOptions& options) {
  if (!options.backendFile.empty()) return options.backendFile;
  return (options.dataFolder.empty() ? Device::DataFolder() : std::filesystem::path(options.dataFolder)) / "backend.db";
}

void ConnectBackend(const AppOptions& options) {
  BackendLink& link = ProcessState<BackendLink>();
  link.file = BackendFileFor(options);
  link.transport =
      std::make_shared<backend::EmbeddedTransport>([file = link.file] { return backend::Backend::Open(file); });
  cloud::Client::InstallDefault({Device::DataFolder(), link.transport});
  std::set_terminate(ReportAndAbort);
}

const std::filesystem::path& ConnectedBackendFile() { return ProcessState<BackendLink>().file; }

void SetBackendOffline(bool offline) {
  if (const auto& transport = ProcessState<BackendLink>().transport) transport->SetOffline(offline);
}

}  // namespace orvessa::main
