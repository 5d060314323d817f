#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvessa::test {

/// A TCP connection to a loopback port, or -1; with a receive buffer of `receiveBuffer` bytes when not 0, which also
/// bounds what the other side may send ahead of what is read.
inline int ConnectLoopback(std::uint16_t port, int receiveBuffer = 0) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket >= 0 && receiveBuffer > 0)
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return socket;
  if (socket >= 0) ::close(socket);
  return -1;
}

/// Connections that say nothing, as a crowd of idle peers would hold them; closed with the object.
class IdleConnections {
 public:
  IdleConnections(std::uint16_t port, int count) {
    for (int i = 0; i < count; ++i) {
      if (const int socket = ConnectLoopback(port); socket >= 0) sockets_.push_back(socket);
    }
  }
  ~IdleConnections() {
    for (const int socket : sockets_) ::close(socket);
  }
  IdleConnections(const IdleConnections&) = delete;
  IdleConnections& operator=(const IdleConnections&) = delete;
  std::size_t Count() const { return sockets_.size(); }
  /// How many the server has closed since.
  std::size_t Closed() const {
    std::size_t closed = 0;
    for (const int socket : sockets_) {
      char byte = 0;
      const ssize_t read = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
      if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) ++closed;
    }
    return closed;
  }

 private:
  std::vector<int> sockets_;
};

/// A TLS client that sends whatever bytes it is given, well formed or not, and reads the status of the answer. It
/// trusts any certificate: it is the hostile peer, not the one checking the server. It speaks TLS 1.2, after whose
/// handshake the server sends nothing unasked, so that anything to read is the answer.
class RawTlsClient {
 public:
  explicit RawTlsClient(std::uint16_t port, int receiveBuffer = 0) : context_(SSL_CTX_new(TLS_client_method())) {
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX_set_max_proto_version(context_, TLS1_2_VERSION);
    socket_ = ConnectLoopback(port, receiveBuffer);
    if (socket_ < 0) return;
    ssl_ = SSL_new(context_);
    SSL_set_fd(ssl_, socket_);
    if (SSL_connect(ssl_) != 1) Close();
  }
  ~RawTlsClient() {
    Close();
    SSL_CTX_free(context_);
  }
  RawTlsClient(const RawTlsClient&) = delete;
  RawTlsClient& operator=(const RawTlsClient&) = delete;

  bool IsOpen() const { return ssl_ != nullptr; }

  /// Sends the bytes in pieces; false once the server has closed the connection or answered.
  bool Send(std::string_view bytes) {
    while (!bytes.empty() && ssl_) {
      if (Readable(0)) return false;  // The server has answered before the request was whole.
      const int sent = SSL_write(ssl_, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 16384)));
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return ssl_ != nullptr;
  }

  /// Sends the bytes whatever the server does meanwhile, as a peer that never reads; false once the connection fails.
  bool Push(std::string_view bytes) {
    while (!bytes.empty() && ssl_) {
      const int sent = SSL_write(ssl_, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 16384)));
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return ssl_ != nullptr;
  }

  /// The status of the server's answer, or 0 when the connection closed without one or none came in time.
  int Status(std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (ssl_ && received.find("\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      if (!SSL_pending(ssl_) && !Readable(50)) continue;
      char buffer[4096];
      const int read = SSL_read(ssl_, buffer, sizeof buffer);
      if (read <= 0) break;
      received.append(buffer, static_cast<std::size_t>(read));
    }
    // "HTTP/1.1 400 Bad Request"
    if (!received.starts_with("HTTP/1.1 ") || received.size() < 12) return 0;
    return std::stoi(received.substr(9, 3));
  }

  /// Appends to `into` what has arrived, up to `most` bytes, waiting up to `patience` for the first; false once the
  /// connection has closed.
  bool Read(std::string& into, std::size_t most, std::chrono::milliseconds patience) {
    if (!ssl_) return false;
    if (!SSL_pending(ssl_) && !Readable(static_cast<int>(patience.count()))) return true;
    std::string buffer(std::min<std::size_t>(most, 16384), '\0');
    const int read = SSL_read(ssl_, buffer.data(), static_cast<int>(buffer.size()));
    if (read <= 0) {
      Close();
      return false;
    }
    into.append(buffer, 0, static_cast<std::size_t>(read));
    return true;
  }

  /// Whether the server has closed the connection, waiting for that up to `patience`.
  bool Closed(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (ssl_ && std::chrono::steady_clock::now() < deadline) {
      if (!SSL_pending(ssl_) && !Readable(50)) continue;
      char buffer[4096];
      if (SSL_read(ssl_, buffer, sizeof buffer) <= 0) return true;
    }
    return !ssl_;
  }

 private:
  bool Readable(int milliseconds) const {
    pollfd ready{socket_, POLLIN, 0};
    return ::poll(&ready, 1, milliseconds) > 0;
  }
  void Close() {
    if (ssl_) SSL_free(ssl_);
    ssl_ = nullptr;
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
  }

  SSL_CTX* context_;
  SSL* ssl_ = nullptr;
  int socket_ = -1;
};

}  // namespace orvessa::test
