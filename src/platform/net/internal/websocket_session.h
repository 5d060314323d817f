#pragma once

// For this module's .cpp files only.

#include <fmt/format.h>
#include <boost/asio.hpp>
#include <boost/asio/experimental/as_tuple.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

#include "platform/net/websocket.h"

namespace orvessa::net::internal {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<asio::ssl::stream<beast::tcp_stream>>;
inline constexpr auto kNoThrow = asio::experimental::as_tuple(asio::use_awaitable);

/// Makes a TLS context that speaks TLS 1.2 and later only.
asio::ssl::context ModernTlsContext(asio::ssl::context::method method);
/// A server's context with its certificate, key and chain. Throws NetError.
asio::ssl::context ServerTlsContext(const ServerCertificate& certificate);
/// Opens, binds and starts `acceptor` listening on `address`:`port`, and returns where it listens. Throws NetError.
tcp::endpoint Listen(tcp::acceptor& acceptor, const std::string& address, std::uint16_t port);

/// The pause after a failed accept, such as when the process is out of open files or memory: 10 ms, doubling to 1 s
/// while accepts keep failing, so that a listening queue that cannot be taken is not spun on.
class AcceptBackoff {
 public:
  std::chrono::milliseconds Failed() {
    const auto pause = next_;
    next_ = std::min<std::chrono::milliseconds>(next_ * 2, kLast);
    return pause;
  }
  void Succeeded() { next_ = kFirst; }

 private:
  static constexpr std::chrono::milliseconds kFirst{10};
  static constexpr std::chrono::milliseconds kLast{1000};
  std::chrono::milliseconds next_ = kFirst;
};

/// Calls a handler of the owner; an error that it throws becomes an onError of the session.
template <class Handler, class... Args>
void Notify(const WebSocketHandlers& handlers, const Handler& handler, WebSocketHandlers::SessionId id,
            Args&&... args) {
  if (!handler) return;
  try {
    handler(id, std::forward<Args>(args)...);
  } catch (const std::exception& error) {
    if (handlers.onError) handlers.onError(id, fmt::format("A handler failed: {}", error.what()));
  } catch (...) {
    if (handlers.onError) handlers.onError(id, "A handler failed.");
  }
}

/// An open WebSocket session, as its endpoint sees it. Everything but IsOpen belongs to the network thread.
class Session {
 public:
  virtual ~Session() = default;
  virtual void Send(std::vector<std::uint8_t> message) = 0;
  virtual void Close() = 0;
  /// Closes the connection at once.
  virtual void Abort() = 0;
  bool IsOpen() const { return open_; }

 protected:
  std::atomic<bool> open_ = false;
};

/// Reads messages up to a limit, writes them in order, and reports its end once.
template <class Stream>
class StreamSession final : public Session, public std::enable_shared_from_this<StreamSession<Stream>> {
 public:
  /// A peer that leaves more than `queueLimit` bytes unsent has fallen behind: its connection is closed.
  StreamSession(Stream stream, WebSocketHandlers::SessionId id, const WebSocketHandlers& handlers,
                std::size_t messageLimit, std::size_t queueLimit,
                std::function<void(WebSocketHandlers::SessionId)> ended)
      : stream_(std::move(stream)),
        id_(id),
        handlers_(handlers),
        limit_(messageLimit),
        queueLimit_(queueLimit),
        ended_(std::move(ended)) {}

  /// After the handshake: reports the open session and reads until it ends.
  asio::awaitable<void> Run(std::string peer) {
    auto self = this->shared_from_this();
    beast::get_lowest_layer(stream_).expires_never();
    stream_.read_message_max(std::numeric_limits<std::uint64_t>::max());  // Bounded below, frame by frame.
    stream_.binary(true);
    open_ = true;
    Notify(handlers_, handlers_.onOpen, id_, peer);
    std::size_t size = 0;
    bool dropping = false;
    for (;;) {
      auto [error, read] = co_await stream_.async_read_some(buffer_, kChunk, kNoThrow);
      if (error) {
        End(behind_                             ? fmt::format("fell behind, over {} bytes unsent", queueLimit_)
            : error == websocket::error::closed ? "closed by the peer"
                                                : error.message());
        co_return;
      }
      size += read;
      if (size > limit_) {
        dropping = true;
        buffer_.clear();
      }
      if (!stream_.is_message_done()) continue;
      if (dropping && handlers_.onOversized) {
        Notify(handlers_, handlers_.onOversized, id_, size);
      } else if (dropping) {
        Notify(handlers_, handlers_.onError, id_,
               fmt::format("Dropped a message of {} bytes, over the limit of {}.", size, limit_));
      } else if (stream_.got_binary()) {
        const auto data = buffer_.cdata();
        Notify(handlers_, handlers_.onBinary, id_,
               std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()));
      } else {
        const auto data = buffer_.cdata();
        Notify(handlers_, handlers_.onText, id_, std::string_view(static_cast<const char*>(data.data()), data.size()));
      }
      buffer_.clear();
      size = 0;
      dropping = false;
    }
  }

  void Send(std::vector<std::uint8_t> message) override {
    if (!open_ || behind_) return;
    if (queued_ + message.size() > queueLimit_) {
      // What it has not read stays here, so a peer that stops reading would hold ever more: it goes instead.
      behind_ = true;
      Abort();
      return;
    }
    queued_ += message.size();
    queue_.push_back(std::move(message));
    if (queue_.size() == 1) WriteNext();
  }

  void Close() override {
    if (!open_ || closing_) return;
    closing_ = true;
    stream_.async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code) {});
  }

  void Abort() override {
    beast::error_code ignored;
    beast::get_lowest_layer(stream_).socket().close(ignored);
  }

 private:
  static constexpr std::size_t kChunk = 16384;

  void WriteNext() {
    stream_.async_write(asio::buffer(queue_.front()),
                        [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                          self->queued_ -= self->queue_.front().size();
                          self->queue_.pop_front();
                          if (error) {
                            self->queue_.clear();
                            self->queued_ = 0;
                            self->Abort();
                          } else if (!self->queue_.empty()) {
                            self->WriteNext();
                          }
                        });
  }

  void End(const std::string& reason) {
    if (!open_.exchange(false)) return;
    // The message being written stays until its write completes: the write reads it, and its completion pops it.
    if (queue_.size() > 1) {
      queue_.erase(queue_.begin() + 1, queue_.end());
      queued_ = queue_.front().size();
    }
    Notify(handlers_, handlers_.onClose, id_, reason);
    if (ended_) ended_(id_);
  }

  Stream stream_;
  const WebSocketHandlers::SessionId id_;
  const WebSocketHandlers& handlers_;
  const std::size_t limit_;
  const std::size_t queueLimit_;
  const std::function<void(WebSocketHandlers::SessionId)> ended_;
  beast::flat_buffer buffer_;
  std::deque<std::vector<std::uint8_t>> queue_;
  std::size_t queued_ = 0;  ///< The bytes of `queue_`.
  bool behind_ = false;
  bool closing_ = false;
};

}  // namespace orvessa::net::internal
