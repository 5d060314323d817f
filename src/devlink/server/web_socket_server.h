#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/concurrent_listeners.h"
#include "engine/wire/message.h"
#include "platform/net/certificate.h"

namespace orvessa::net {
class WebSocketServer;
}

namespace orvessa::devlink {

/// A decoded frame: the wrapped message, or null when the envelope named no message that a frame carries.
using ReceivedMessage = std::shared_ptr<const engine::Message>;

/// The app's end of the development link: a secure WebSocket server at one path, to which a companion connects. The
/// first session to open is the companion's: Send reaches it, and only its frames are read, until it closes. Sessions
/// that open meanwhile wait, unread, and the oldest of them takes its place then. It checks no credential, so it runs
/// only in the development mode that the user switches on.
class WebSocketServer {
 public:
  /// The largest frame that is read; a longer one is dropped with an error, and the session goes on. An engine event
  /// fills at most 16,384 bytes, and its frame adds its id and a few bytes more.
  static constexpr std::size_t kFrameLimit = 65536;
  /// Connections from one address at a time; more are closed at once.
  static constexpr std::size_t kConnectionsPerAddress = 4;

  /// Does not listen yet. Throws FormatError when `ip` is no IPv4 address in dotted form or `port` lies outside
  /// 1..65535; a path without its leading "/" gets one. A secure server needs `certificate`.
  WebSocketServer(const std::string& ip, std::string path, int port, bool secure,
                  std::optional<net::ServerCertificate> certificate = std::nullopt);
  ~WebSocketServer();

  /// Throws net::NetError when it cannot listen.
  void StartServer();
  /// Stops listening, ends every session and removes every listener.
  void StopServer();
  /// While suspended, every received frame is dropped for good.
  void SuspendServer() { suspended_ = true; }
  void ResumeServer() { suspended_ = false; }

  /// Sends one binary frame to the companion's session, without waiting. False, with an error logged, when there is no
  /// session or it has closed.
  bool Send(std::vector<std::uint8_t> bytes);

  /// True from the first session's opening on, also after it has closed.
  bool IsConnected() const { return connected_; }
  bool IsRunning() const;
  /// Where it listens, such as "wss://10.0.0.5:8433/tavrin-engine/"; empty before StartServer.
  std::string Url() const;
  const std::string& Path() const { return path_; }
  /// The port asked for.
  int Port() const { return port_; }

  /// Called on a network thread for every frame that decodes. A listener's error is logged and the session goes on.
  engine::ConcurrentListeners<ReceivedMessage> OnWebSocketMessage;

  /// 1, 2, 3, ... in the order of the calls, from any thread, shared by every server and runtime of the process.
  static std::int32_t NextMessageId();

 private:
  void Receive(std::uint64_t session, std::span<const std::uint8_t> bytes);
  std::string PeerOf(std::uint64_t session);

  const std::string ip_;
  std::string path_;
  const int port_;
  const bool secure_;
  const std::optional<net::ServerCertificate> certificate_;

  std::unique_ptr<net::WebSocketServer> server_;
  std::atomic<bool> suspended_ = false;
  std::atomic<bool> connected_ = false;
  std::atomic<std::uint64_t> target_ = 0;  ///< The companion's session; 0 for none. Written under peersMutex_.
  std::mutex peersMutex_;
  std::map<std::uint64_t, std::string> peers_;  ///< The open sessions and their peers' addresses.
};

}  // namespace orvessa::devlink
