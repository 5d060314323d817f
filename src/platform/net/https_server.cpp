#include <linux/sockios.h>
#include <openssl/ssl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/net/connection_room.h"
#include "platform/net/https.h"
#include "platform/net/internal/openssl_objects.h"
#include "platform/net/internal/websocket_session.h"
#include "platform/net/net_error.h"

namespace orvessa::net {

using namespace internal;
namespace http = beast::http;

namespace {

constexpr std::size_t kHeaderLimit = 16384;
/// What the read buffer holds at most of a request not yet parsed: a header, a chunk's line or the trailers must fit.
constexpr std::size_t kReadBufferLimit = 4 * kHeaderLimit;
/// A body that keeps arriving at least this fast, over each span of `requestSeconds`, is given the time it needs; so
/// is an answer that the peer keeps reading so fast, over each span of `writeSeconds`.
constexpr double kSlowestBytesPerSecond = 32 << 10;
/// What each request's body may hold without drawing on the budget for bodies: an ordinary request is never refused
/// for the memory that large ones hold.
constexpr std::size_t kUnbudgetedBody = 2 * kReadBufferLimit;
/// What is read and dropped after a malformed request, before its connection is closed.
constexpr std::size_t kMalformedDrainLimit = std::size_t(1) << 20;
constexpr auto kStopGrace = std::chrono::seconds(60);
constexpr std::string_view kTooManyBodies =
    "The server is receiving too many large requests at once; try again later.\n";
/// The budget for bodies unless one is given: a quarter of the machine's memory, at most this.
constexpr std::size_t kDefaultBodyMemory = std::size_t(512) << 20;

using Stream = asio::ssl::stream<beast::tcp_stream>;
using Clock = std::chrono::steady_clock;

HttpResponse Plain(int status, std::string text) { return {status, "text/plain; charset=utf-8", std::move(text)}; }

std::chrono::milliseconds Milliseconds(double seconds) {
  return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
}

std::size_t BodyMemory(std::size_t asked) {
  if (asked != 0) return asked;
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return kDefaultBodyMemory;
  return std::min(kDefaultBodyMemory, static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) / 4);
}

class BodyShare;

/// The memory that all connections together may hold of request bodies, from their arrival until they are answered.
class BodyBudget {
 public:
  explicit BodyBudget(std::size_t total) : total_(total) {}
  std::size_t Total() const { return total_; }

 private:
  friend class BodyShare;
  const std::size_t total_;
  std::mutex mutex_;
  std::size_t held_ = 0;
  std::set<BodyShare*> arriving_;  ///< Those whose bodies are still arriving, which may be refused to make room.
};

/// What one request holds of the budget; given back when it is answered. When a body needs more than is left, room is
/// made by refusing the slowest body still arriving, if that arrives at less than half the pace of the one in need:
/// many peers that each send a large body slowly are refused before an upload that comes at a link's speed.
class BodyShare {
 public:
  /// `interrupt` stops the connection's reading, from any thread, once its body has been refused to make room.
  BodyShare(BodyBudget& budget, std::function<void()> interrupt) : budget_(budget), interrupt_(std::move(interrupt)) {}
  ~BodyShare() { Release(); }
  BodyShare(const BodyShare&) = delete;
  BodyShare& operator=(const BodyShare&) = delete;

  /// Holds room for a body of `bytes`, of which `body` have arrived, less what every body may hold without drawing on
  /// the budget. False when there is none, or when this body has been refused to make room for another.
  bool Cover(std::size_t bytes, std::size_t body) {
    const std::size_t needed = bytes > kUnbudgetedBody ? bytes - kUnbudgetedBody : 0;
    std::lock_guard lock(budget_.mutex_);
    if (refused_) return false;
    const Clock::time_point now = Clock::now();
    if (!counted_) {
      counted_ = true;
      began_ = now;
      budget_.arriving_.insert(this);
    }
    body_ = body;
    while (needed > held_ && needed - held_ > budget_.total_ - budget_.held_) {
      BodyShare* slowest = nullptr;
      for (BodyShare* other : budget_.arriving_) {
        if (other != this && other->held_ > 0 && (!slowest || other->Pace(now) < slowest->Pace(now))) slowest = other;
      }
      if (!slowest || slowest->Pace(now) * 2 > Pace(now)) return false;
      slowest->refused_ = true;
      budget_.held_ -= std::exchange(slowest->held_, 0);
      budget_.arriving_.erase(slowest);
      slowest->interrupt_();
    }
    if (needed > held_) {
      budget_.held_ += needed - held_;
      held_ = needed;
    }
    return true;
  }
  /// The body is whole, and no longer refused for room.
  void Arrived() {
    std::lock_guard lock(budget_.mutex_);
    budget_.arriving_.erase(this);
  }
  bool Refused() const { return refused_; }
  void Release() {
    std::lock_guard lock(budget_.mutex_);
    budget_.held_ -= std::exchange(held_, 0);
    budget_.arriving_.erase(this);
  }

 private:
  /// Bytes a second since the body began; under the budget's lock.
  double Pace(Clock::time_point now) const {
    return static_cast<double>(body_) / std::max(1e-3, std::chrono::duration<double>(now - began_).count());
  }

  BodyBudget& budget_;
  const std::function<void()> interrupt_;
  std::atomic<bool> refused_ = false;
  bool counted_ = false;
  Clock::time_point began_;
  std::size_t body_ = 0;
  std::size_t held_ = 0;
};

}  // namespace

class HttpsServer::Impl {
 public:
  Impl(HttpsServerOptions options, HttpDispatcher dispatch)
      : options_(std::move(options)),
        dispatch_(std::move(dispatch)),
        tls_(ServerTlsContext(options_.certificate)),
        acceptor_(asio::make_strand(io_)),
        connectionLimit_(ConnectionRoom(options_.connectionLimit)),
        // Framing, chunk lines and trailers on top of the body, all bounded together.
        wireLimit_(options_.bodyLimit + options_.bodyLimit / 8 + 4 * kHeaderLimit),
        bodies_(BodyMemory(options_.bodyMemory)) {
    bound_ = Listen(acceptor_, options_.address, options_.port);
    asio::co_spawn(acceptor_.get_executor(), Accept(), asio::detached);
    for (int i = 0; i < std::max(1, options_.networkThreads); ++i) threads_.emplace_back([this] { io_.run(); });
  }

  ~Impl() { Stop(); }

  void Stop() {
    std::call_once(stopped_, [this] {
      stopping_ = true;
      asio::post(acceptor_.get_executor(), [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
      });
      {
        std::lock_guard lock(mutex_);
        for (const auto& connection : connections_) Interrupt(connection);
      }
      {
        std::unique_lock lock(mutex_);
        drained_.wait_for(lock, kStopGrace, [this] { return connections_.empty(); });
      }
      io_.stop();
      for (std::thread& thread : threads_) thread.join();
    });
  }

  std::string Address() const { return bound_.address().to_string(); }
  std::uint16_t Port() const { return bound_.port(); }

 private:
  enum class State {
    Idle,      ///< Shaking hands, or waiting for a request: the first to go when connections run out.
    Arriving,  ///< A request has begun to arrive: its first bytes have been read, or wait to be.
    Busy,      ///< A request is being handled or answered; the answer goes out before the connection closes.
  };

  struct Connection {
    explicit Connection(tcp::socket socket, asio::ssl::context& tls) : stream(std::move(socket), tls) {}
    void Enter(State now) {
      state = now;
      since = Clock::now().time_since_epoch().count();
    }
    Stream stream;
    std::atomic<State> state = State::Idle;
    std::atomic<Clock::rep> since = Clock::now().time_since_epoch().count();
    std::atomic<bool> leaving = false;  ///< Chosen to make room, and not to be chosen again.
  };

  /// Whether the peer has sent bytes that the connection has yet to read, in its socket or in the TLS layer's
  /// buffers. On the connection's strand.
  static bool Unread(Connection& connection) {
    auto& socket = beast::get_lowest_layer(connection.stream).socket();
    int waiting = 0;
    if (socket.is_open() && ::ioctl(socket.native_handle(), FIONREAD, &waiting) == 0 && waiting > 0) return true;
    SSL* ssl = connection.stream.native_handle();
    return SSL_has_pending(ssl) == 1 || BIO_ctrl_pending(SSL_get_rbio(ssl)) > 0;
  }

  /// On the connection's strand: one that is not busy closes now, a busy one after its answer.
  void Interrupt(const std::shared_ptr<Connection>& connection) {
    asio::post(connection->stream.get_executor(), [connection] {
      if (connection->state != State::Busy) beast::get_lowest_layer(connection->stream).cancel();
    });
  }

  /// Closes the connection that has waited longest for its request, or else the one whose request has been arriving
  /// longest, to make room for a new one. Under the lock.
  void EvictOne() {
    std::shared_ptr<Connection> chosen;
    std::pair<State, Clock::rep> chosenAs;
    for (const auto& connection : connections_) {
      const std::pair as(connection->state.load(), connection->since.load());
      if (as.first == State::Busy || connection->leaving) continue;
      if (!chosen || as < chosenAs) {
        chosen = connection;
        chosenAs = as;
      }
    }
    if (!chosen) return;
    chosen->leaving = true;
    // Its state is what its strand last found, which under load may lag well behind its peer: judged again on the
    // strand, one whose request has begun since, or whose request's first bytes wait unread, stays, and another goes.
    asio::post(chosen->stream.get_executor(), [this, chosen, chosenAs] {
      if (chosenAs.first == State::Idle && chosen->state == State::Idle && Unread(*chosen)) {
        chosen->Enter(State::Arriving);
      }
      if (std::pair(chosen->state.load(), chosen->since.load()) != chosenAs) {
        std::lock_guard lock(mutex_);
        chosen->leaving = false;
        EvictOne();
        return;
      }
      beast::get_lowest_layer(chosen->stream).cancel();
    });
  }

  asio::awaitable<void> Accept() {
    AcceptBackoff backoff;
    asio::steady_timer pause(acceptor_.get_executor());
    for (;;) {
      auto [error, socket] = co_await acceptor_.async_accept(asio::make_strand(io_), kNoThrow);
      if (error == asio::error::operation_aborted || !acceptor_.is_open()) co_return;
      if (error) {
        // Out of files or memory: make room and wait a moment, rather than spin on a queue that cannot be taken.
        {
          std::lock_guard lock(mutex_);
          EvictOne();
        }
        pause.expires_after(backoff.Failed());
        co_await pause.async_wait(kNoThrow);
        continue;
      }
      backoff.Succeeded();
      socket.set_option(tcp::no_delay(true), error);
      auto connection = std::make_shared<Connection>(std::move(socket), tls_);
      {
        std::lock_guard lock(mutex_);
        if (stopping_) continue;
        if (connections_.size() >= connectionLimit_) EvictOne();
        connections_.insert(connection);
      }
      asio::co_spawn(connection->stream.get_executor(), Serve(connection), [this, connection](std::exception_ptr) {
        std::lock_guard lock(mutex_);
        connections_.erase(connection);
        if (connections_.empty()) drained_.notify_all();
      });
    }
  }

  /// The outcome of reading one request.
  struct Arrival {
    std::optional<http::request<http::string_body>> request;
    std::optional<HttpResponse> refusal;  ///< For a request that is malformed or too large.
  };

  /// Reads the next request whole, within the bounds on its size and time, its body covered by `share`. Neither a
  /// request nor a refusal when the connection ended, went idle too long or was too slow.
  asio::awaitable<Arrival> Read(std::shared_ptr<Connection> connection, beast::flat_buffer* buffer, BodyShare* share) {
    Stream& stream = connection->stream;
    auto& tcp = beast::get_lowest_layer(stream);
    http::request_parser<http::string_body> parser;
    parser.header_limit(kHeaderLimit);
    parser.body_limit(options_.bodyLimit);
    beast::error_code error;
    if (buffer->size() == 0) {
      tcp.expires_after(Milliseconds(options_.idleSeconds));
      std::size_t read = 0;
      std::tie(error, read) = co_await stream.async_read_some(buffer->prepare(kHeaderLimit), kNoThrow);
      if (error) co_return Arrival{};
      buffer->commit(read);
    }
    connection->Enter(State::Arriving);
    // The request is whole within `requestSeconds` of its first byte, or each such span brings at least the slowest
    // pace's worth of it. What came early earns no pause later: a peer that sends most of a large body at once and
    // then stops would otherwise hold the connection, and the body's memory, for as long as the whole had earned.
    const auto span = Milliseconds(options_.requestSeconds);
    const auto pace = static_cast<std::size_t>(kSlowestBytesPerSecond * options_.requestSeconds);
    Clock::time_point spanBegan = Clock::now();
    std::size_t inSpan = 0;
    std::size_t arrived = 0;
    while (!parser.is_done()) {
      if (parser.is_header_done()) {
        // Room for what the next read may add to the body, before reading it. Many connections that each send a
        // large body, however steadily, would otherwise hold their sum.
        const std::size_t covered = parser.get().body().size() + kReadBufferLimit;
        const auto declared = parser.content_length();
        if (std::max<std::size_t>(covered, declared.value_or(0)) > bodies_.Total() + kUnbudgetedBody) {
          co_return Arrival{.refusal = Plain(413, fmt::format("The request is larger than the {} bytes that the "
                                                              "server takes of all requests at once.\n",
                                                              bodies_.Total()))};
        }
        if (!share->Cover(covered, parser.get().body().size())) {
          co_return Arrival{.refusal = Plain(503, std::string(kTooManyBodies))};
        }
      }
      tcp.expires_at(spanBegan + span);
      std::size_t parsed = 0;
      std::tie(error, parsed) = co_await http::async_read_some(stream, *buffer, parser, kNoThrow);
      arrived += parsed;
      inSpan += parsed;
      if (inSpan >= pace) {
        spanBegan = Clock::now();
        inSpan = 0;
      }
      if (!error && arrived > wireLimit_) error = http::error::body_limit;
      if (error == asio::error::operation_aborted && share->Refused()) {
        co_return Arrival{.refusal = Plain(503, std::string(kTooManyBodies))};
      } else if (error == http::error::end_of_stream || error == asio::error::operation_aborted ||
                 error == beast::error::timeout || error == asio::ssl::error::stream_truncated ||
                 error == asio::error::connection_reset || error == asio::error::eof) {
        // A request that took too long to arrive finds its connection closed, as the stream does on a timeout.
        co_return Arrival{};
      } else if (error == http::error::body_limit) {
        co_return Arrival{.refusal = Plain(413, fmt::format("The request is larger than the limit of {} bytes.\n",
                                                            options_.bodyLimit))};
      } else if (error == http::error::header_limit) {
        co_return Arrival{.refusal = Plain(431, "The request's header is too large.\n")};
      } else if (error == http::error::buffer_overflow) {
        co_return Arrival{.refusal = Plain(400, "Malformed request: a line of it is too long.\n")};
      } else if (error) {
        co_return Arrival{.refusal = Plain(400, fmt::format("Malformed request: {}\n", error.message()))};
      }
    }
    share->Arrived();
    co_return Arrival{.request = parser.release()};
  }

  asio::awaitable<void> Serve(std::shared_ptr<Connection> connection) {
    Stream& stream = connection->stream;
    auto& tcp = beast::get_lowest_layer(stream);
    beast::error_code error;
    const tcp::endpoint remote = tcp.socket().remote_endpoint(error);
    const std::string peer = fmt::format("{}:{}", remote.address().to_string(), remote.port());
    tcp.expires_after(Milliseconds(options_.requestSeconds));
    std::tie(error) = co_await stream.async_handshake(asio::ssl::stream_base::server, kNoThrow);
    if (error) co_return;
    beast::flat_buffer buffer(kReadBufferLimit);
    while (!stopping_) {
      connection->Enter(State::Idle);
      // Held until the answer is out, so that bodies waiting for a handler count too.
      BodyShare share(bodies_, [connection] {
        asio::post(connection->stream.get_executor(),
                   [connection] { beast::get_lowest_layer(connection->stream).cancel(); });
      });
      Arrival arrival = co_await Read(connection, &buffer, &share);
      if (!arrival.request && !arrival.refusal) break;
      HttpResponse answer;
      bool keepAlive = false;
      bool isHead = false;                   ///< Answered with the header that a GET would have, and no body.
      const bool unread = !arrival.request;  ///< The peer may still be sending the request that is refused.
      if (arrival.refusal) {
        answer = std::move(*arrival.refusal);
      } else {
        auto& request = *arrival.request;
        keepAlive = request.keep_alive();
        isHead = request.method() == http::verb::head;
        connection->Enter(State::Busy);
        if (stopping_) keepAlive = false;
        tcp.expires_never();
        answer = co_await Handle(
            {std::string(request.method_string()), std::string(request.target()), std::move(request.body()), peer});
      }
      connection->Enter(State::Busy);
      keepAlive = keepAlive && !stopping_;
      http::response<http::string_body> response(static_cast<http::status>(answer.status), 11);
      response.set(http::field::content_type, answer.contentType);
      response.body() = std::move(answer.body);
      response.keep_alive(keepAlive);
      response.prepare_payload();
      if (isHead) response.body().clear();
      error = co_await Write(connection, &response);
      if (!error && unread) {
        // Read on, a bounded while, what the peer still sends of a refused request: a peer that is still writing
        // would otherwise find the connection reset and never read why. No more than a whole request after one too
        // large, which an honest peer may send, and little after a malformed one, which only a broken or hostile
        // peer does.
        connection->Enter(State::Arriving);
        std::vector<char> scratch(65536);
        std::size_t drained = 0;
        share.Release();
        const std::size_t drainLimit = answer.status == 413 || answer.status == 503 ? wireLimit_ : kMalformedDrainLimit;
        tcp.expires_after(Milliseconds(options_.requestSeconds));
        while (drained < drainLimit) {
          auto [drainError, read] = co_await stream.async_read_some(asio::buffer(scratch), kNoThrow);
          if (drainError) break;
          drained += read;
        }
      }
      if (error || !keepAlive) break;
    }
    // Every answer states its length, so a closed socket ends nothing early; waiting for the peer's TLS farewell would
    // only hold the connection.
    tcp.socket().shutdown(tcp::socket::shutdown_both, error);
    tcp.close();
  }

  /// Writes the answer whole within `writeSeconds`, or with each such span taking at least the slowest pace's worth of
  /// it: a large download on a slow but steady link goes out whole, and a peer that stops reading is dropped.
  asio::awaitable<beast::error_code> Write(std::shared_ptr<Connection> connection,
                                           http::response<http::string_body>* response) {
    auto& tcp = beast::get_lowest_layer(connection->stream);
    tcp.expires_never();
    const auto watch =
        std::make_shared<WriteWatch>(connection, Milliseconds(options_.writeSeconds),
                                     static_cast<std::size_t>(kSlowestBytesPerSecond * options_.writeSeconds));
    watch->Start();
    http::response_serializer<http::string_body> serializer(*response);
    beast::error_code error;
    while (!error && !serializer.is_done()) {
      std::size_t written = 0;
      std::tie(error, written) = co_await http::async_write_some(connection->stream, serializer, kNoThrow);
      watch->Wrote(written);
    }
    watch->Stop();
    co_return error;
  }

  /// Closes a connection whose peer takes less of an answer than `pace` bytes in a span. What it has taken is what has
  /// left the socket's queue: a write into a full queue goes on only once much of it has drained, which on a slow
  /// link can take longer than a span however steadily the peer reads.
  class WriteWatch : public std::enable_shared_from_this<WriteWatch> {
   public:
    WriteWatch(std::shared_ptr<Connection> connection, std::chrono::milliseconds span, std::size_t pace)
        : connection_(std::move(connection)), timer_(connection_->stream.get_executor()), span_(span), pace_(pace) {}
    void Start() { Arm(); }
    void Wrote(std::size_t bytes) { written_ += bytes; }
    void Stop() {
      stopped_ = true;
      timer_.cancel();
    }

   private:
    std::size_t Taken() {
      int queued = 0;
      if (::ioctl(beast::get_lowest_layer(connection_->stream).socket().native_handle(), SIOCOUTQ, &queued) != 0) {
        queued = 0;
      }
      const auto waiting = static_cast<std::size_t>(std::max(queued, 0));
      return written_ > waiting ? written_ - waiting : 0;
    }
    void Arm() {
      timer_.expires_after(span_);
      timer_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error || self->stopped_) return;
        const std::size_t taken = self->Taken();
        if (taken - std::min(taken, self->taken_) < self->pace_) {
          beast::get_lowest_layer(self->connection_->stream).cancel();
          return;
        }
        self->taken_ = taken;
        self->Arm();
      });
    }

    const std::shared_ptr<Connection> connection_;
    asio::steady_timer timer_;
    const std::chrono::milliseconds span_;
    const std::size_t pace_;
    std::size_t written_ = 0;
    std::size_t taken_ = 0;
    bool stopped_ = false;
  };

  /// Hands the request on and waits, without holding the thread, for its answer.
  asio::awaitable<HttpResponse> Handle(HttpRequest request) {
    co_return co_await asio::async_initiate<decltype(asio::use_awaitable), void(HttpResponse)>(
        [this](auto resume, HttpRequest request) {
          // The coroutine goes on on its connection's strand, once, whichever thread replies.
          auto waiting = std::make_shared<decltype(resume)>(std::move(resume));
          auto once = std::make_shared<std::atomic<bool>>(false);
          HttpReply reply = [waiting, once](HttpResponse answer) {
            if (once->exchange(true)) return;
            const auto executor = asio::get_associated_executor(*waiting);
            asio::post(executor, [waiting, answer = std::move(answer)]() mutable { (*waiting)(std::move(answer)); });
          };
          try {
            dispatch_(std::move(request), reply);
          } catch (const std::exception& error) {
            reply(Plain(500, fmt::format("The server failed: {}\n", error.what())));
          } catch (...) {
            reply(Plain(500, "The server failed.\n"));
          }
        },
        asio::use_awaitable, std::move(request));
  }

  asio::io_context io_;
  HttpsServerOptions options_;
  const HttpDispatcher dispatch_;
  asio::ssl::context tls_;
  tcp::acceptor acceptor_;
  tcp::endpoint bound_;
  const std::size_t connectionLimit_;
  const std::size_t wireLimit_;  ///< Of a request's bytes on the wire, header, framing and trailers included.
  BodyBudget bodies_;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::condition_variable drained_;
  std::set<std::shared_ptr<Connection>> connections_;
  std::once_flag stopped_;
  std::vector<std::thread> threads_;
};

HttpsServer::HttpsServer(HttpsServerOptions options, HttpDispatcher dispatch)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(dispatch))) {}

namespace {

/// Runs a handler on threads of its own, so that those of the network only read and write.
class HandlerThreads {
 public:
  HandlerThreads(int threads, HttpHandler handler)
      : pool_(static_cast<std::size_t>(std::max(1, threads))), handler_(std::move(handler)) {}
  ~HandlerThreads() { pool_.join(); }

  void Dispatch(HttpRequest request, HttpReply reply) {
    asio::post(pool_, [this, request = std::move(request), reply = std::move(reply)] {
      try {
        reply(handler_(request));
      } catch (const std::exception& error) {
        reply(Plain(500, fmt::format("The server failed: {}\n", error.what())));
      } catch (...) {
        reply(Plain(500, "The server failed.\n"));
      }
    });
  }

 private:
  asio::thread_pool pool_;
  const HttpHandler handler_;
};

}  // namespace

HttpsServer::HttpsServer(HttpsServerOptions options, HttpHandler handler) {
  auto threads = std::make_shared<HandlerThreads>(options.threads, std::move(handler));
  impl_ = std::make_unique<Impl>(std::move(options), [threads](HttpRequest request, HttpReply reply) {
    threads->Dispatch(std::move(request), std::move(reply));
  });
}
HttpsServer::~HttpsServer() = default;
void HttpsServer::Stop() { impl_->Stop(); }
std::string HttpsServer::Address() const { return impl_->Address(); }
std::uint16_t HttpsServer::Port() const { return impl_->Port(); }

}  // namespace orvessa::net
