#pragma once

#include <chrono>
#include <thread>

#include "devlink/companion/companion_link.h"
#include "devlink/server/web_socket_server.h"
#include "platform/net/certificate.h"
#include "platform/net/websocket.h"

namespace orvessa::devlink {

/// A port that was free a moment ago.
inline int FreePort() {
  net::WebSocketServer probe({}, {});
  return probe.Port();
}

inline const net::ServerCertificate& TestCertificate() {
  static const net::ServerCertificate certificate =
      net::GenerateSelfSignedCertificate("test", {"127.0.0.1"}, "0123456789abcdef", 30);
  return certificate;
}

inline net::PeerCheck TrustTestCertificate() {
  return {.sha256Fingerprint = net::CertificateFingerprint(TestCertificate())};
}

/// Waits in real time, for the network, while `step` runs; answers whether the condition came true within 10 s.
inline bool WaitFor(const std::function<bool()>& condition, const std::function<void()>& step = nullptr) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (step) step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

/// A development server on loopback with a companion of the given engine connected to it.
struct LinkedPair {
  explicit LinkedPair(std::shared_ptr<engine::TavrinSdk> sdk) : companion(std::move(sdk)) {
    server.StartServer();
    companion.Start(server.Url(), TrustTestCertificate());
  }

  WebSocketServer server{"127.0.0.1", "/tavrin-engine/", FreePort(), true, TestCertificate()};
  CompanionLink companion;
};

}  // namespace orvessa::devlink
