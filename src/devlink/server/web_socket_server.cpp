/*
 * Runs the app's end of the link on top of the platform's WebSocket server. The network callbacks
 * record open sessions in peers_ and choose one of them as target_, the session that Send writes
 * to and Receive listens to. Received frames are unwrapped and handed to the listeners on the
 * network thread, while Send may run on another thread; target_ is therefore atomic, and its
 * changes are made together with peers_ under peersMutex_.
 */
#include "devlink/server/web_socket_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include "devlink/messages/web_socket_message.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/net/websocket.h"

namespace orvessa::devlink {
namespace {

std::atomic<std::int32_t> messageCounter = 0;

}  // namespace

// Pre-increment returns the new value in one atomic step, so the first id is 1 and two threads
// cannot get the same one.
std::int32_t WebSocketServer::NextMessageId() { return ++messageCounter; }

WebSocketServer::WebSocketServer(const std::string& ip, std::string path, int port, bool secure,
                                 std::optional<net::ServerCertificate> certificate)
    : ip_(ip), path_(std::move(path)), port_(port), secure_(secure), certificate_(std::move(certificate)) {
  in_addr parsed{};
  if (inet_pton(AF_INET, ip.c_str(), &parsed) != 1) throw FormatError(fmt::format("\"{}\" is no IPv4 address.", ip));
  if (port < 1 || port > 65535) throw FormatError(fmt::format("The port {} lies outside 1 to 65535.", port));
  // Reads the member, since the parameter of nearly the same name has been moved from by now.
  if (secure && !certificate_) throw std::invalid_argument("A secure server needs a certificate.");
  if (!path_.starts_with('/')) path_.insert(0, "/");
}

WebSocketServer::~WebSocketServer() {
  // The handlers use peersMutex_ and peers_, which are declared after server_ and so destroyed
  // before it. Stopping here ends the sessions while both still exist.
  if (server_) server_->Stop();
}

void WebSocketServer::StartServer() {
  // StopServer leaves server_ set, so an instance that has started does not start again; a new run
  // takes a new instance. After a start that threw, server_ is still null and another attempt is
  // possible.
  if (server_) return;
  net::WebSocketHandlers handlers{
      .onOpen =
          [this](std::uint64_t session, const std::string& peer) {
            bool companion = false;
            {
              // Checking and setting target_ under one lock keeps two sessions that open together
              // from both becoming the companion's. The lock ends before the logging below.
              std::lock_guard lock(peersMutex_);
              peers_[session] = peer;
              if (target_ == 0) {
                target_ = session;
                companion = true;
              }
            }
            if (companion) {
              Log::Info("Established session={} with {}", session, peer);
            } else {
              Log::Info("WebSocketServer: session={} with {} waits: the companion's session={} goes on", session, peer,
                        target_.load());
            }
            // Set after target_, so that whoever sees IsConnected turn true for the first time
            // finds a session to send to, unless it has closed again.
            connected_ = true;
          },
      .onBinary = [this](std::uint64_t session, std::span<const std::uint8_t> bytes) { Receive(session, bytes); },
      .onError = [this](std::uint64_t session,
                        const std::string& error) { Log::Error("WebSocketServer: {} ({})", error, PeerOf(session)); },
      // Only the companion's frames are read: those of a session that waits are dropped unheard, however long.
      .onOversized =
          [this](std::uint64_t session, std::size_t bytes) {
            if (session != target_) return;
            Log::Error("WebSocketServer: Dropped a frame of {} bytes, over the limit of {} ({})", bytes, kFrameLimit,
                       PeerOf(session));
          },
      .onClose =
          [this](std::uint64_t session, const std::string& reason) {
            // PeerOf locks peersMutex_ itself, and a std::mutex must not be locked twice by one
            // thread. So this line comes before the lock, and before the erase that removes the
            // name.
            Log::Info("WebSocketServer: session={} with {} ended: {}", session, PeerOf(session), reason);
            std::lock_guard lock(peersMutex_);
            peers_.erase(session);
            // The end of a waiting session changes nothing for the companion. With sessions 1, 2
            // and 3 open, closing 2 keeps 1 as the target, and closing 1 afterwards makes it 3.
            if (target_ != session) return;
            // The one that has waited longest follows; sessions are numbered in the order they opened.
            target_ = peers_.empty() ? 0 : peers_.begin()->first;
            if (target_ != 0) {
              Log::Info("Established session={} with {}", target_.load(), peers_.begin()->second);
            }
          },
  };
  // The cast of the port loses nothing, because the constructor has refused values outside 1 to
  // 65535.
  server_ = std::make_unique<net::WebSocketServer>(
      net::WebSocketServerOptions{.address = ip_,
                                  .port = static_cast<std::uint16_t>(port_),
                                  .path = path_,
                                  .certificate = secure_ ? certificate_ : std::nullopt,
                                  .messageLimit = kFrameLimit,
                                  .connectionsPerAddress = kConnectionsPerAddress},
      std::move(handlers));
  Log::Info("WebSocket server started at {}", Url());
}

void WebSocketServer::StopServer() {
  if (server_) server_->Stop();
  OnWebSocketMessage.Clear();
  Log::Info("WebSocket server stopped and pending messages discarded.");
}

bool WebSocketServer::IsRunning() const { return server_ != nullptr; }

std::string WebSocketServer::Url() const {
  if (!server_) return {};
  return fmt::format("{}://{}:{}{}", server_->IsSecure() ? "wss" : "ws", server_->Address(), server_->Port(), path_);
}

bool WebSocketServer::Send(std::vector<std::uint8_t> bytes) {
  // Taken before the bytes are moved away, for the log lines below.
  const std::size_t size = bytes.size();
  // Read once, so that the check and the sending mean the same session even if the network thread
  // changes target_ in between.
  const std::uint64_t target = target_;
  if (target == 0 || !server_) {
    Log::Error("{}: Trying to send {} bytes but not connected to a client.", "WebSocketServer", size);
    return false;
  }
  if (!server_->Send(target, std::move(bytes))) {
    Log::Error("WebSocketServer: Could not send {} bytes: the client's connection has closed.", size);
    return false;
  }
  return true;
}

void WebSocketServer::Receive(std::uint64_t session, std::span<const std::uint8_t> bytes) {
  if (suspended_) return;
  if (session != target_) return;  // Only the companion's session speaks to the app; the others wait their turn.
  try {
    const ReceivedMessage message = WebSocketMessage::Unwrap(bytes);
    // The message may be null, for a type name that Unwrap does not accept, so listeners must
    // check it.
    OnWebSocketMessage.Notify(message);
  } catch (...) {
    Log::Error("Received an invalid message from {}", PeerOf(session));
    Log::Exception("WebSocketServer");
  }
}

// Must not be called with peersMutex_ held. Returns a copy, because the entry may be erased as
// soon as the lock is released.
std::string WebSocketServer::PeerOf(std::uint64_t session) {
  std::lock_guard lock(peersMutex_);
  const auto found = peers_.find(session);
  return found == peers_.end() ? "an unknown peer" : found->second;
}

}  // namespace orvessa::devlink
