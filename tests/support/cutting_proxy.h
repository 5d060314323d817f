#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orvessa::test {

/// Passes TCP connections on a loopback port through to another port, byte for byte (TLS included), until it is told
/// to cut: then the next bytes that the server sends, the answer to a request that it has read whole, are dropped
/// with their connection, and new connections are closed at once, until `Restore`. So a client is cut off after its
/// request arrived and before its answer did. `CutNextRequest` cuts the client off halfway through sending its next
/// bytes instead, and `StallNextRequest` passes on half of them and then nothing more that the client sends, as a
/// client that sends too slowly; the answers still pass. `HoldAnswers` stops passing the server's bytes on, as a slow
/// client would read them, until it is let go.
class CuttingProxy {
 public:
  explicit CuttingProxy(std::uint16_t target) : target_(target) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("the proxy cannot listen");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~CuttingProxy() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    {
      const std::lock_guard lock(mutex_);
      for (const int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
    }
    for (std::thread& pump : pumps_) pump.join();
    for (const int socket : sockets_) ::close(socket);
    ::close(listener_);
  }

  std::uint16_t Port() const { return port_; }
  void CutNextAnswer() { armed_ = Cut::Answer; }
  void CutNextRequest() { armed_ = Cut::Request; }
  /// Passes on so many more bytes of what the server sends, then cuts as `CutNextAnswer` does: an answer cut short.
  void CutAnswersAfter(std::size_t bytes) { cutAfter_ = bytes; }
  void StallNextRequest() { armed_ = Cut::Stall; }
  void Restore() { refusing_ = false; }
  void HoldAnswers(bool hold) { holding_ = hold; }
  /// Passes the server's bytes on at most so fast, as a slow but steady link; 0 for as fast as they come.
  void SlowAnswers(std::size_t bytesPerSecond) { answerPace_ = bytesPerSecond; }
  /// Whether an answer has been dropped.
  bool HasCut() const { return hasCut_; }

 private:
  static sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  void Accept() {
    while (!stopping_) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      if (refusing_) {
        ::close(client);
        continue;
      }
      const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      // A small window, so that held answers soon stop the server's writing.
      const int window = 1 << 16;
      ::setsockopt(server, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
      const sockaddr_in address = Loopback(target_);
      if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(client);
        ::close(server);
        continue;
      }
      const std::lock_guard lock(mutex_);
      sockets_.insert(sockets_.end(), {client, server});
      pumps_.emplace_back([this, client, server] { Pump(client, server, false); });
      pumps_.emplace_back([this, client, server] { Pump(server, client, true); });
    }
  }

  void Pump(int from, int to, bool isAnswer) {
    char buffer[16384];
    for (;;) {
      while (isAnswer && holding_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const ssize_t read = ::recv(from, buffer, sizeof buffer, 0);
      if (read <= 0) break;
      Cut stall = Cut::Stall;
      if (!isAnswer && armed_.compare_exchange_strong(stall, Cut::None)) {
        ::send(to, buffer, static_cast<std::size_t>(read / 2), MSG_NOSIGNAL);
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        break;
      }
      if (const std::size_t left = isAnswer ? cutAfter_.load() : 0; left > 0) {
        const std::size_t passed = std::min(left, static_cast<std::size_t>(read));
        ::send(to, buffer, passed, MSG_NOSIGNAL);
        cutAfter_ = left - passed;
        if (passed < left) continue;
        refusing_ = true;
        hasCut_ = true;
        break;
      }
      Cut armed = isAnswer ? Cut::Answer : Cut::Request;
      if (armed_.compare_exchange_strong(armed, Cut::None)) {
        // Half of a request, or nothing of an answer.
        if (!isAnswer) ::send(to, buffer, static_cast<std::size_t>(read / 2), MSG_NOSIGNAL);
        refusing_ = true;
        hasCut_ = true;
        break;
      }
      if (::send(to, buffer, static_cast<std::size_t>(read), MSG_NOSIGNAL) != read) break;
      if (const std::size_t pace = answerPace_; isAnswer && pace != 0) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<std::int64_t>(read) * 1'000'000 / static_cast<std::int64_t>(pace)));
      }
    }
    ::shutdown(from, SHUT_RDWR);
    ::shutdown(to, SHUT_RDWR);
  }

  std::uint16_t target_;
  std::uint16_t port_ = 0;
  int listener_ = -1;
  enum class Cut { None, Request, Answer, Stall };

  std::atomic<bool> stopping_ = false, refusing_ = false, hasCut_ = false, holding_ = false;
  std::atomic<Cut> armed_ = Cut::None;
  std::atomic<std::size_t> answerPace_ = 0, cutAfter_ = 0;
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<int> sockets_;
  std::vector<std::thread> pumps_;
};

}  // namespace orvessa::test
