#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/multiplayer/session_types.h"

namespace orvessa::multiplayer {

/// The relay's rules, apart from any network: sessions by name, who is in each and who is master, the networked
/// objects and who may act on them. A peer is a connection; it becomes a player of one session once it is let in.
/// Whatever a peer sends that breaks the rules or the limits is refused with an error to that peer, and changes
/// nothing.
class RelayCore {
 public:
  using PeerId = std::uint64_t;
  struct Outgoing {
    PeerId peer;
    std::vector<std::uint8_t> message;  ///< Empty: close the connection.
    bool now = false;  ///< With an empty message: at once, without waiting for the peer's part of the close.
  };
  struct SessionInfo {
    std::string name;
    int capacity = 0;
    bool open = true;
    std::vector<PlayerId> players;
    PlayerId master = 0;
    std::size_t objects = 0;
    std::size_t waiting = 0;  ///< Peers whose entry the master has yet to answer.
  };

  using Clock = std::chrono::steady_clock;

  /// `clock` tells the time, the steady clock's when null.
  explicit RelayCore(SessionLimits limits = {}, std::function<Clock::time_point()> clock = nullptr);
  ~RelayCore();

  /// False when the relay takes no more connections; at its bound, a connection that is in no session is closed to make
  /// room. `address` is the client's, without its port, which the limits per address count.
  bool OnConnect(PeerId peer, std::string address = {});
  void OnMessage(PeerId peer, std::span<const std::uint8_t> message);
  /// A message over the limit of `bytes` bytes, which the connection has dropped unread; it counts as sent.
  void OnOversized(PeerId peer, std::size_t bytes);
  /// A connection has ended, however: the peer leaves its session.
  void OnDisconnect(PeerId peer);
  /// Closes the connections that have been in no session for the idle time of the limits.
  void CloseIdle();
  /// What to send since the last call, in order.
  std::vector<Outgoing> TakeOutbox();

  std::vector<SessionInfo> Sessions() const;
  const SessionLimits& Limits() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct RelayOptions {
  std::string address = "127.0.0.1";  ///< "0.0.0.0" for every interface.
  std::uint16_t port = 0;             ///< 0 asks the system for a free one.
  SessionLimits limits;
};

/// The relay as a WebSocket service on its own network thread, at path "/".
class Relay {
 public:
  /// Listens at once. Throws net::NetError when the address cannot be used or the port is taken.
  explicit Relay(RelayOptions options);
  ~Relay();
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  /// "ws://HOST:PORT/".
  std::string Url() const;
  std::uint16_t Port() const;
  /// From any thread.
  std::vector<RelayCore::SessionInfo> Sessions() const;
  /// Closes every connection; no handler runs after it has returned.
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvessa::multiplayer
