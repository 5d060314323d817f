/*
 * Brings the development link up in the first frame: certificate, then server, then component
 * runtime, then a routine that waits for a companion. A failure on the way is kept as the start
 * error instead of leaving OnFirstFrame, and OnServerStarted runs either way, so a subclass reads
 * the outcome there.
 */
#include "devlink/server/server_manager.h"

#include <fmt/format.h>

#include "devlink/runtime/web_socket_component_runtime.h"
#include "devlink/server/ip_utils.h"
#include "devlink/server/server_certificate_store.h"
#include "devlink/server/web_socket_server_holder.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/net/net_error.h"

namespace orvessa::devlink {

std::string ServerManager::GetWebSocketServerURL(bool isSecure) const {
  return fmt::format("{}://{}:{}/tavrin-engine/", isSecure ? "wss" : "ws", GetLocalIPv4(), port);
}

void ServerManager::OnFirstFrame() {
  Log::Warn(
      "The development link is on, on port {}: any device on this network that reaches it can drive the app. "
      "It is for development only; it is switched on by --devlink or the device setting key-development-link.",
      port);
  WebSocketServerHolder::EnableWebSocketRuntime(true);
  try {
    const net::ServerCertificate certificate = LoadOrCreateServerCertificate(Device::DataFolder() / "devlink");
    fingerprint_ = net::CertificateFingerprint(certificate);
    // Must precede Start, which passes the held certificate on; a secure server without one
    // throws.
    WebSocketServerHolder::UseCertificate(certificate);
    try {
      WebSocketServerHolder::Start(GetLocalIPv4(), port, true);
    } catch (const net::NetError& error) {
      // Just a net::NetError leads to the second attempt. The std::runtime_error of GetLocalIPv4,
      // for a host without an address, goes to the outer handler.
      Log::Warn("ServerManager: {}; listening on every address instead.", error.what());
      WebSocketServerHolder::Start("0.0.0.0", port, true);
    }
    UseWebSocketComponentRuntime();
    StartRoutine(WaitUntilClientConnection());
  } catch (const std::exception& error) {
    startError_ = error.what();
    Log::Error("ServerManager: The development link could not start: {}", error.what());
  }
  OnServerStarted();
}

Routine ServerManager::WaitUntilClientConnection() {
  while (!WebSocketServerHolder::IsConnected()) co_await NextFrame();
  // IsConnected stays true once a session has opened, so a companion that came and went between
  // two frames still ends the wait.
  OnConnectionEstablished();
}

bool ServerManager::HasConnectedClient() const { return WebSocketServerHolder::IsConnected(); }

}  // namespace orvessa::devlink
