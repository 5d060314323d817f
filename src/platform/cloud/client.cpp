/*
 * Holds the shared connection behind a client and gives out handles made from it. One client can
 * be installed in the process state as the default, and `Default` throws while there is none. File
 * work goes through `Connection::Run` as a function that is given the `SyncEngine`.
 */
#include "platform/cloud/client.h"

#include "platform/cloud/sync/connection.h"
#include "platform/core/process_state.h"

namespace orvessa::cloud {
namespace {

struct DefaultClient {
  std::unique_ptr<Client> client;
};

}  // namespace

Client::Client(ClientOptions options) : options_(std::move(options)) {
  if (!options_.transport) throw Error(ErrorCode::InvalidArgument, "A cloud client needs a transport");
  connection_ = std::make_shared<Connection>(options_.dataFolder, options_.transport, options_.useWorkerThread);
}

Client::~Client() = default;

Client& Client::Default() {
  if (!HasDefault()) throw Error(ErrorCode::FailedPrecondition, "No cloud client is installed");
  return *ProcessState<DefaultClient>().client;
}

bool Client::HasDefault() {
  const auto* state = ExistingProcessState<DefaultClient>();
  // No state at all and a state without a client both count as none.
  return state && state->client;
}

Client& Client::InstallDefault(ClientOptions options) {
  std::unique_ptr<Client>& client = ProcessState<DefaultClient>().client;
  // The old client goes first: the assignment alone would build the new one while the old one
  // still lived. If the constructor then throws, no default client is left.
  client.reset();
  client = std::make_unique<Client>(std::move(options));
  return *client;
}

Task<DependencyStatus> Client::CheckDependencies() const {
  return connection_->Run([folder = SyncEngine::FolderIn(options_.dataFolder)](SyncEngine&) {
    std::error_code error;
    // A folder that exists already is no error, and a failure becomes a status, not an exception.
    std::filesystem::create_directories(folder, error);
    return error ? DependencyStatus::UnavailableDataFolder : DependencyStatus::Available;
  });
}

Auth Client::Auth() const { return cloud::Auth(connection_); }

Documents Client::Documents() const { return cloud::Documents(connection_); }

Functions Client::Functions(std::string region) const { return {connection_, std::move(region)}; }

Storage Client::Storage() const { return {connection_, options_.storageBucket}; }

void Client::Dispose() {
  connection_->Run([](SyncEngine& engine) { engine.CloseFiles(); });
}

}  // namespace orvessa::cloud
