#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/cloud/transport.h"

namespace orvessa::net {
class HttpsClient;
}

namespace orvessa::cloud {

struct NetworkTransportOptions {
  std::string url;  ///< The server, https://HOST:PORT; plain http is refused, so that no password or token leaks.
  /// A certificate in PEM form to trust beside the system's.
  std::string trustedCertificatePem;
  bool trustSystem = true;
  double timeoutSeconds = 30;
};

/// Reaches a backend server over HTTPS, on one kept-alive connection.
class NetworkTransport final : public Transport {
 public:
  /// The path that takes requests, and the one that answers health checks.
  static constexpr std::string_view kRequestPath = "/v1/request";
  static constexpr std::string_view kHealthPath = "/health";

  /// Throws `Error` (`InvalidArgument`) for an address that is not https:// or a trusted certificate that is no PEM.
  explicit NetworkTransport(NetworkTransportOptions options);
  ~NetworkTransport() override;

  /// Cuts or restores the connection. Any thread.
  void SetOffline(bool offline) { offline_ = offline; }

  std::string Send(const std::string& request) override;

 private:
  std::unique_ptr<net::HttpsClient> client_;
  std::atomic<bool> offline_ = false;
};

}  // namespace orvessa::cloud
