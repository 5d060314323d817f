#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/certificate.h"

namespace orvessa::net {

/// The default bound on one incoming message, whatever its frames.
inline constexpr std::size_t kDefaultMessageLimit = 1 << 20;
/// The default bound on what waits to go out to one peer; a peer that leaves more unread is closed.
inline constexpr std::size_t kDefaultSendQueueLimit = 8 << 20;

/// What a WebSocket endpoint tells its owner. Every call comes on the endpoint's own network thread, one at a time; a
/// handler must not stop its endpoint. A handler that throws has its error reported through `onError`.
struct WebSocketHandlers {
  using SessionId = std::uint64_t;
  /// A session has opened; `peer` is the other side's address and port.
  std::function<void(SessionId, const std::string& peer)> onOpen;
  std::function<void(SessionId, std::span<const std::uint8_t> message)> onBinary;
  std::function<void(SessionId, std::string_view message)> onText;
  /// Something failed inside a session that goes on, such as a message over the limit, which is dropped.
  std::function<void(SessionId, const std::string& error)> onError;
  /// A message over the limit, of `bytes` bytes, has been dropped; without this handler onError reports it.
  std::function<void(SessionId, std::size_t bytes)> onOversized;
  /// The session has ended, for the reason given; it can send no more.
  std::function<void(SessionId, const std::string& reason)> onClose;
};

struct WebSocketServerOptions {
  std::string address = "127.0.0.1";  ///< An address of this host, or "0.0.0.0" for all.
  std::uint16_t port = 0;             ///< 0 asks the system for a free one.
  std::string path = "/";             ///< The only request path that is upgraded; others get 404.
  /// TLS 1.2 or later with this certificate; plain WebSocket without.
  std::optional<ServerCertificate> certificate;
  std::size_t messageLimit = kDefaultMessageLimit;
  /// Bytes that may wait to go out to one session; a session that falls further behind is closed, with the reason
  /// "fell behind ...", and the others go on.
  std::size_t sendQueueLimit = kDefaultSendQueueLimit;
  /// Connections from one address at a time, handshakes included; one more is closed as it is accepted. 0: no bound.
  std::size_t connectionsPerAddress = 0;
  /// Connections at a time, handshakes included, at most as many as the process's limit on open files leaves room for
  /// (0: that many). A new one beyond closes the one that has been shaking hands longest, or else is closed itself.
  std::size_t connectionLimit = 0;
};

/// A WebSocket server on its own network thread. Sessions ignore offered extensions, so nothing is compressed.
class WebSocketServer {
 public:
  using SessionId = WebSocketHandlers::SessionId;

  /// Listens at once. Throws NetError when the address is not this host's, the port is taken, or the certificate is
  /// wrong.
  WebSocketServer(WebSocketServerOptions options, WebSocketHandlers handlers);
  /// Stops.
  ~WebSocketServer();
  WebSocketServer(const WebSocketServer&) = delete;
  WebSocketServer& operator=(const WebSocketServer&) = delete;

  /// Queues one binary message, in order behind the others of the session. False when the session is not open.
  bool Send(SessionId session, std::vector<std::uint8_t> message);
  /// Ends the session; its onClose follows.
  void Close(SessionId session);
  /// Ends the session at once, without the closing handshake, as for a peer that holds a place it does not use.
  void Drop(SessionId session);
  /// Closes every connection and waits for the network thread. No handler runs after it has returned. Not from a
  /// handler.
  void Stop();

  std::string Address() const;
  std::uint16_t Port() const;
  bool IsSecure() const;
  /// The connections it holds at most, after the limit on open files.
  std::size_t ConnectionLimit() const;

 private:
  class Impl;
  std::shared_ptr<Impl> impl_;
};

struct WebSocketClientOptions {
  std::string url;  ///< ws:// or wss://.
  /// How a wss:// server is trusted; a check that trusts nobody makes every secure connection fail.
  PeerCheck peerCheck;
  std::size_t messageLimit = kDefaultMessageLimit;
  std::size_t sendQueueLimit = kDefaultSendQueueLimit;  ///< As the server's.
  double timeoutSeconds = 10;                           ///< For connecting and each handshake.
};

/// Why a client's connection failed before it opened, read from the reason its onClose gives.
enum class ConnectFailure {
  None,                ///< It had opened, or the reason is not one of a failed connection.
  NotFound,            ///< The host name could not be looked up.
  Unreachable,         ///< Nothing answered at the host and port.
  Untrusted,           ///< The server's certificate is not the trusted one.
  SecureHandshake,     ///< TLS could not be agreed on.
  WebSocketHandshake,  ///< The server answered, but not as a WebSocket at that path.
};
ConnectFailure ConnectFailureOf(std::string_view reason);

/// One WebSocket connection, made on its own network thread. Its session id is always 1. TLS 1.2 or later.
class WebSocketClient {
 public:
  /// Starts connecting; onOpen follows, or onClose with the reason. Throws NetError for a URL that it cannot use.
  WebSocketClient(WebSocketClientOptions options, WebSocketHandlers handlers);
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  /// Queues one binary message. False unless the connection is open.
  bool Send(std::vector<std::uint8_t> message);
  bool IsOpen() const;
  /// As WebSocketServer::Stop.
  void Stop();

 private:
  class Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace orvessa::net
