#pragma once

#include <filesystem>
#include <memory>

#include "platform/cloud/auth.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/functions.h"
#include "platform/cloud/storage.h"
#include "platform/cloud/transport.h"
#include "platform/core/time.h"

namespace orvessa::cloud {

struct ClientOptions {
  std::filesystem::path dataFolder;  ///< The session, the cache and the waiting writes live in "cloud" below it.
  std::shared_ptr<Transport> transport;
  std::string storageBucket = "orvessa";
  /// Off, the frames do the worker's jobs: a round trip then takes exactly one frame, and runs repeat.
  bool useWorkerThread = !Time::IsStepped();
};

enum class DependencyStatus { Available, UnavailableDataFolder };

/// One device's link to the backend. It and every handle it gives out belong to the main thread, and no call waits:
/// files and the transport are served by the client's own worker.
/// Results arrive at the start of a frame. Handles are cheap values; one that outlives its
/// client fails with `Unavailable`.
class Client {
 public:
  explicit Client(ClientOptions options);
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  /// Puts every write made so far on disk, then joins the worker.
  ~Client();

  /// The app's client. Throws `Error` (`FailedPrecondition`) when there is none.
  static Client& Default();
  static bool HasDefault();
  /// Makes the app's client, which lives until the application shuts down.
  static Client& InstallDefault(ClientOptions options);

  /// Makes the client's folder when it is missing, and tells whether the client can work.
  Task<DependencyStatus> CheckDependencies() const;

  cloud::Auth Auth() const;
  cloud::Documents Documents() const;
  cloud::Functions Functions(std::string region) const;
  cloud::Storage Storage() const;
  const ClientOptions& Options() const { return options_; }

  /// Closes the local files; the next use opens them afresh. Listeners go on for whoever may read their documents.
  void Dispose();

 private:
  ClientOptions options_;
  std::shared_ptr<Connection> connection_;
};

}  // namespace orvessa::cloud
