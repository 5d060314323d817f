/*
 * Owns the process's single development server, together with the certificate for secure starts
 * and the flag that enables the runtime. All three live in one process-wide state, and Start and
 * Stop leave the certificate and the flag as they are.
 */
#include "devlink/server/web_socket_server_holder.h"

#include <memory>

#include "devlink/server/web_socket_server.h"
#include "platform/core/process_state.h"

namespace orvessa::devlink {
namespace {

struct HolderState {
  std::unique_ptr<WebSocketServer> instance;
  std::optional<net::ServerCertificate> certificate;
  bool enabled = false;
};

HolderState& State() { return ProcessState<HolderState>(); }

}  // namespace

void WebSocketServerHolder::Start(const std::string& ip, int port, bool secure) {
  if (State().instance) return;
  auto server = std::make_unique<WebSocketServer>(ip, "/tavrin-engine/", port, secure,
                                                  secure ? State().certificate : std::nullopt);
  // Throws before the server is stored, so a failed start leaves the holder empty and the caller
  // can try another address.
  server->StartServer();
  State().instance = std::move(server);
}

void WebSocketServerHolder::Stop() {
  if (State().instance) State().instance->StopServer();
  // Destroys the server: a pointer obtained from Instance() must not be used after this.
  State().instance.reset();
}

void WebSocketServerHolder::UseCertificate(net::ServerCertificate certificate) {
  State().certificate = std::move(certificate);
}

WebSocketServer* WebSocketServerHolder::Instance() { return State().instance.get(); }

bool WebSocketServerHolder::IsConnected() { return Instance() && Instance()->IsConnected(); }

bool WebSocketServerHolder::IsEnabled() { return State().enabled; }

void WebSocketServerHolder::EnableWebSocketRuntime(bool enable) { State().enabled = enable; }

}  // namespace orvessa::devlink
