#pragma once

#include <string>

#include "app/ports.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace orvessa::devlink {

/// Starts the process's development server when its scene starts, and lets the level runtimes of the app run on the
/// companion that connects. The server listens on the host's first network address, or on all of them when it cannot
/// listen there, and serves TLS with this installation's own certificate.
class ServerManager : public Component, public app::DevelopmentLinkStatus {
 public:
  int port = 0;  ///< 1 to 65535; the server is refused any other.

  /// The certificate's fingerprint, once the server has started; pairing codes carry it.
  const std::string& CertificateFingerprint() const { return fingerprint_; }
  bool HasConnectedClient() const override;

 protected:
  /// Called once, in the frame in which the first companion has connected.
  virtual void OnConnectionEstablished() {}
  /// Called right after the start, whether it succeeded or not.
  virtual void OnServerStarted() {}
  /// "wss://{first IPv4 address}:{port}/tavrin-engine/", or "ws" for an insecure one; looked up anew at every call.
  std::string GetWebSocketServerURL(bool isSecure) const;
  /// Why the server is not running; empty while it is.
  const std::string& StartError() const { return startError_; }

  void OnFirstFrame() override;

 private:
  Routine WaitUntilClientConnection();

  std::string fingerprint_;
  std::string startError_;
};

}  // namespace orvessa::devlink
