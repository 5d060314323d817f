#pragma once

#include <optional>
#include <string>

#include "platform/net/certificate.h"

namespace orvessa::devlink {

class WebSocketServer;

/// The one development server of the process. Main thread.
class WebSocketServerHolder {
 public:
  /// Makes and starts the server at the path "/tavrin-engine/", and keeps it only once it listens; the error of a
  /// failed start goes to the caller. Does nothing while a server is kept, whatever the arguments. A secure server uses
  /// the certificate given to UseCertificate.
  static void Start(const std::string& ip, int port, bool secure);
  static void Stop();
  /// The certificate of this installation, for the secure servers started from now on.
  static void UseCertificate(net::ServerCertificate certificate);

  static WebSocketServer* Instance();
  static bool IsRunning() { return Instance() != nullptr; }
  static bool IsConnected();
  /// Whether the app drives its engine components over the link.
  static bool IsEnabled();
  static void EnableWebSocketRuntime(bool enable);
};

}  // namespace orvessa::devlink
