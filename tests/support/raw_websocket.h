#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvessa::test {

/// A plain WebSocket client on loopback that does only what a test tells it, as a hostile or broken peer would: it
/// can come from another loopback address, shake hands or not, send without reading, and never read at all.
class RawWebSocket {
 public:
  struct Options {
    std::string from = "127.0.0.1";  ///< Any address of 127.0.0.0/8, which all lead to this host.
    bool handshake = true;
    int receiveBuffer = 0;  ///< Bytes; 0 leaves the system's. A small one makes a reader that never reads fill sooner.
  };

  RawWebSocket(std::uint16_t port, Options options) {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (options.receiveBuffer > 0) {
      ::setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &options.receiveBuffer, sizeof options.receiveBuffer);
    }
    sockaddr_in local{.sin_family = AF_INET};
    ::inet_pton(AF_INET, options.from.c_str(), &local.sin_addr);
    sockaddr_in remote{.sin_family = AF_INET, .sin_port = htons(port)};
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(socket_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
      return;
    }
    if (!options.handshake) {
      open_ = true;
      return;
    }
    const std::string request =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    if (!Write(request)) return;
    // The answer, and not a byte more: what follows it is the server's to send when it likes.
    std::string answer;
    char byte = 0;
    while (!answer.ends_with("\r\n\r\n") && Wait(POLLIN, std::chrono::seconds(10)) &&
           ::recv(socket_, &byte, 1, 0) == 1) {
      answer += byte;
    }
    open_ = answer.starts_with("HTTP/1.1 101");
  }
  ~RawWebSocket() {
    if (socket_ >= 0) ::close(socket_);
  }
  RawWebSocket(const RawWebSocket&) = delete;
  RawWebSocket& operator=(const RawWebSocket&) = delete;

  /// Whether the connection, and the handshake when asked for, succeeded.
  bool IsOpen() const { return open_; }

  /// One binary frame, masked as a client's must be; false when it could not go out within a few seconds.
  bool Send(std::string_view payload) {
    std::string frame{'\x82'};
    if (payload.size() < 126) {
      frame += static_cast<char>(0x80 | payload.size());
    } else if (payload.size() < 65536) {
      frame += '\xFE';
      frame += static_cast<char>(payload.size() >> 8);
      frame += static_cast<char>(payload.size() & 0xFF);
    } else {
      frame += '\xFF';
      for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((payload.size() >> shift) & 0xFF);
    }
    const char mask[4] = {0x11, 0x22, 0x33, 0x44};
    frame.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
    return Write(frame);
  }
  /// Raw bytes, frame or not.
  bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
      if (!Wait(POLLOUT, std::chrono::seconds(5))) return false;
      const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  /// Reads and drops what comes, until the server ends the connection (true) or `within` has passed (false).
  bool EndsWithin(std::chrono::milliseconds within) {
    const auto end = std::chrono::steady_clock::now() + within;
    char buffer[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !Wait(POLLIN, left)) return false;
      if (::recv(socket_, buffer, sizeof buffer, 0) <= 0) return true;
    }
  }

 private:
  bool Wait(short events, std::chrono::milliseconds within) {
    pollfd polled{.fd = socket_, .events = events};
    return ::poll(&polled, 1, static_cast<int>(within.count())) == 1;
  }

  int socket_ = -1;
  bool open_ = false;
};

}  // namespace orvessa::test
