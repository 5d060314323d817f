#include <linux/sockios.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/net/connection_room.h"
#include "platform/net/https.h"
#include "platform/net/internal/answer_rooms.h"
#include "platform/net/internal/budgeted_body.h"
#include "platform/net/internal/first_record.h"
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
/// What is read and dropped after a malformed request, before its connection is closed.
constexpr std::size_t kMalformedDrainLimit = std::size_t(1) << 20;
constexpr std::string_view kTooManyBodies =
    "The server is receiving too many large requests at once; try again later.\n";
constexpr std::string_view kTooManyAnswers = "The server is sending too many large answers at once; try again later.\n";
/// The budget for bodies unless one is given: a quarter of the machine's memory, at most this.
constexpr std::size_t kDefaultBodyMemory = std::size_t(512) << 20;
/// The TLS records of an answer sealed at a time and handed to the socket in one system call: a week's read, some
/// 50 KB, leaves in one send rather than one for each record, and wakes its peer once. What a connection holds of them
/// is never more than this, and than its answer takes.
constexpr std::size_t kRecordsAtOnce = 4;

using Stream = asio::ssl::stream<beast::tcp_stream>;
using Clock = std::chrono::steady_clock;

HttpResponse Plain(int status, std::string text) { return {status, "text/plain; charset=utf-8", std::move(text)}; }

std::chrono::milliseconds Milliseconds(double seconds) {
  return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
}

/// The TLS records that a connection's TLS layer writes once its handshake is over: gathered while an answer is
/// written, so that it leaves in as few system calls as the socket takes; otherwise (what a read answers, such as a
/// peer's key update or renegotiation) given to the socket at once, and what the socket does not take then goes first
/// with the next answer.
struct Outgoing {
  int socket = -1;
  bool gathering = false;
  std::string sealed;
};

int OutgoingWrite(BIO* bio, const char* data, int size) {
  BIO_clear_retry_flags(bio);
  Outgoing& out = *static_cast<Outgoing*>(BIO_get_data(bio));
  std::string_view bytes(data, static_cast<std::size_t>(std::max(size, 0)));
  if (!out.gathering && out.sealed.empty()) {
    const ssize_t sent = ::send(out.socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // A socket that has failed fails the next answer's write too, which closes the connection.
    if (sent > 0) bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  out.sealed.append(bytes);
  return size;
}

long OutgoingControl(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

BIO_METHOD* OutgoingMethod() {
  static BIO_METHOD* const method = [] {
    const int type = BIO_get_new_index();
    BIO_METHOD* made = type == -1 ? nullptr : BIO_meth_new(type | BIO_TYPE_SOURCE_SINK, "orvessa outgoing records");
    if (!made || BIO_meth_set_write(made, OutgoingWrite) != 1 || BIO_meth_set_ctrl(made, OutgoingControl) != 1 ||
        BIO_meth_set_create(made, [](BIO* bio) {
          BIO_set_init(bio, 1);
          return 1;
        }) != 1) {
      return static_cast<BIO_METHOD*>(nullptr);
    }
    return made;
  }();
  return method;
}

/// Seals `plain` into TLS records, at most one for each `kTlsRecordBytes` of it, which the TLS layer's writes gather.
beast::error_code Seal(SSL* ssl, std::string_view plain) {
  while (!plain.empty()) {
    ERR_clear_error();
    std::size_t written = 0;
    if (SSL_write_ex(ssl, plain.data(), plain.size(), &written) != 1) {
      const unsigned long reason = ERR_get_error();
      return reason != 0 ? beast::error_code(static_cast<int>(reason), asio::error::get_ssl_category())
                         : beast::error_code(asio::error::fault);
    }
    plain.remove_prefix(written);
  }
  return {};
}

std::size_t BodyMemory(std::size_t asked) {
  if (asked != 0) return asked;
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return kDefaultBodyMemory;
  return std::min(kDefaultBodyMemory, static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) / 4);
}

}  // namespace

class HttpsServer::Impl {
 public:
  Impl(HttpsServerOptions options, HttpDispatcher dispatch)
      : bodies_(BodyMemory(options.bodyMemory), std::move(options.paceClock)),
        rooms_(static_cast<std::size_t>(std::max(1, options.networkThreads))),
        contexts_(NetworkContexts(options.networkThreads)),
        options_(std::move(options)),
        dispatch_(std::move(dispatch)),
        tls_(ServerTlsContext(options_.certificate)),
        acceptor_(contexts_.front()->get_executor()),
        connectionLimit_(ConnectionRoom(options_.connectionLimit)),
        // Framing, chunk lines and trailers on top of the body, all bounded together.
        wireLimit_(options_.bodyLimit + options_.bodyLimit / 8 + 4 * kHeaderLimit) {
    bound_ = Listen(acceptor_, options_.address, options_.port);
    asio::co_spawn(acceptor_.get_executor(), Accept(), asio::detached);
    for (const auto& context : contexts_) {
      working_.emplace_back(context->get_executor());
      threads_.emplace_back([&context = *context] {
        // So that the system's tools tell them from the handlers' threads.
        pthread_setname_np(pthread_self(), "https-network");
        context.run();
      });
    }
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
        drained_.wait_for(lock, Milliseconds(options_.stopSeconds), [this] { return connections_.empty(); });
      }
      working_.clear();
      for (const auto& context : contexts_) context->stop();
      for (std::thread& thread : threads_) thread.join();
    });
  }

  std::string Address() const { return bound_.address().to_string(); }
  std::uint16_t Port() const { return bound_.port(); }
  std::size_t MemoryHeld() const { return bodies_.Held(); }

 private:
  enum class State {
    Idle,      ///< Shaking hands, or waiting for a request: the first to go when connections run out.
    Arriving,  ///< A request has begun to arrive: its first bytes have been read, or wait to be.
    Busy,      ///< A request is being handled or answered; the answer goes out before the connection closes.
  };

  struct Connection {
    Connection(tcp::socket socket, asio::ssl::context& tls, AnswerRooms& rooms)
        : stream(std::move(socket), tls), rooms(rooms) {}
    void Enter(State now) {
      state = now;
      since = Clock::now().time_since_epoch().count();
    }
    /// From the end of the handshake on, the TLS layer writes its records here (`Outgoing`), not through the
    /// stream's own layer, which hands the socket one record at a time. False when that cannot be set up.
    bool Gather() {
      BIO_METHOD* method = OutgoingMethod();
      BIO* bio = method ? BIO_new(method) : nullptr;
      if (!bio) return false;
      auto& socket = beast::get_lowest_layer(stream).socket();
      outgoing.socket = socket.native_handle();
      // So that an answer is handed to the socket without waiting, for as much as it takes at once; the reads and
      // waits for room go through the reactor as before.
      beast::error_code error;
      socket.non_blocking(true, error);
      if (error) {
        BIO_free(bio);
        return false;
      }
      BIO_set_data(bio, &outgoing);
      SSL_set0_wbio(stream.native_handle(), bio);
      return true;
    }
    /// Before the stream, whose TLS layer writes into it until the stream is gone.
    Outgoing outgoing;
    Stream stream;
    AnswerRooms& rooms;  ///< Its network thread's.
    std::atomic<State> state = State::Idle;
    std::atomic<Clock::rep> since = Clock::now().time_since_epoch().count();
    std::atomic<bool> leaving = false;  ///< Chosen to make room, and not to be chosen again.
    /// Whether a budgeted transfer is under way, which a refusal for room stops; on the connection's thread. A
    /// refusal that comes once the transfer is over stops nothing that follows.
    bool interruptible = false;
  };

  /// Whether the peer has sent bytes that the connection has yet to read, in its socket or in the TLS layer's
  /// buffers. On the connection's thread.
  static bool Unread(Connection& connection) {
    auto& socket = beast::get_lowest_layer(connection.stream).socket();
    int waiting = 0;
    if (socket.is_open() && ::ioctl(socket.native_handle(), FIONREAD, &waiting) == 0 && waiting > 0) return true;
    SSL* ssl = connection.stream.native_handle();
    return SSL_has_pending(ssl) == 1 || BIO_ctrl_pending(SSL_get_rbio(ssl)) > 0;
  }

  /// On the connection's thread: one that is not busy closes now, a busy one after its answer.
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
    // Its state is what its thread last found, which under load may lag well behind its peer: judged again on the
    // thread, one whose request has begun since, or whose request's first bytes wait unread, stays, and another goes.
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
      // Each connection keeps to one network thread, taken in turn, which alone runs its handlers: nothing of it is
      // handed from one network thread to another.
      const std::size_t turn = nextContext_++ % contexts_.size();
      auto [error, socket] = co_await acceptor_.async_accept(contexts_[turn]->get_executor(), kNoThrow);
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
      auto connection = std::make_shared<Connection>(std::move(socket), tls_, rooms_[turn]);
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
    std::optional<http::request<BudgetedBody>> request;
    std::optional<HttpResponse> refusal;  ///< For a request that is malformed or too large.
    bool whole = false;                   ///< Whether the refused request has arrived whole.
  };

  /// Reads the next request whole, within the bounds on its size and time, its body covered by `share`. Neither a
  /// request nor a refusal when the connection ended, went idle too long or was too slow.
  asio::awaitable<Arrival> Read(std::shared_ptr<Connection> connection, beast::flat_buffer* buffer, BodyShare* share) {
    Stream& stream = connection->stream;
    auto& tcp = beast::get_lowest_layer(stream);
    http::request_parser<BudgetedBody> parser;
    parser.get().body().share = share;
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
    connection->interruptible = true;
    // Many connections that each send a large body, however steadily, would otherwise hold their sum: the body takes
    // its room from the budget as it grows (`BudgetedBody`), before each step is reserved.
    bool begun = false;
    while (!parser.is_done()) {
      if (parser.is_header_done()) {
        const std::size_t body = parser.get().body().bytes.size();
        if (std::max(body + kReadBufferLimit, parser.content_length().value_or(0)) >
            bodies_.Total() + kUnbudgetedBytes) {
          co_return Arrival{.refusal = Plain(413, fmt::format("The request is larger than the {} bytes that the "
                                                              "server takes of all requests at once.\n",
                                                              bodies_.Total()))};
        }
        if (!begun) {
          begun = true;
          share->Begin();
        }
        share->Moved(body);
        if (share->Refused()) break;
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
      if ((error == asio::error::operation_aborted && share->Refused()) || error == asio::error::no_buffer_space) {
        break;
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
    // Without room for the rest, or refused for room: before it was whole, or after its last bytes were read but
    // before it could be taken. Its room has then gone to another, and serving it would hold more than the budget.
    const bool whole = parser.is_done();
    if (!share->Arrived() || !whole) {
      co_return Arrival{.refusal = Plain(503, std::string(kTooManyBodies)), .whole = whole};
    }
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
    if (error || !connection->Gather()) co_return;
    beast::flat_buffer buffer(kReadBufferLimit);
    // What goes out first of each answer, its room kept from one answer to the next: at most a TLS record's worth, and
    // a header.
    std::string first;
    while (!stopping_) {
      connection->Enter(State::Idle);
      // Held until the answer is out, so that bodies waiting for a handler count too, and then for the answer.
      BodyShare share(bodies_, [connection] {
        asio::post(connection->stream.get_executor(), [connection] {
          if (connection->interruptible) beast::get_lowest_layer(connection->stream).cancel();
        });
      });
      Arrival arrival = co_await Read(connection, &buffer, &share);
      connection->interruptible = false;
      if (!arrival.request && !arrival.refusal) break;
      HttpResponse answer;
      bool keepAlive = false;
      bool isHead = false;  ///< Answered with the header that a GET would have, and no body.
      /// The peer may still be sending the request that is refused.
      const bool unread = !arrival.request && !arrival.whole;
      if (arrival.refusal) {
        share.Release();
        answer = std::move(*arrival.refusal);
      } else {
        auto& request = *arrival.request;
        keepAlive = request.keep_alive();
        isHead = request.method() == http::verb::head;
        connection->Enter(State::Busy);
        if (stopping_) keepAlive = false;
        tcp.expires_never();
        answer = co_await Handle({std::string(request.method_string()), std::string(request.target()),
                                  std::move(request.body().bytes), peer, connection->rooms.Take()});
        connection->rooms.Give(std::move(answer.spent));
        // Each answer held while it goes out counts, as many peers that each read a large one slowly would otherwise
        // hold their sum.
        const std::size_t size = isHead ? 0 : answer.body.size();
        if (size > bodies_.Total() + kUnbudgetedBytes) {
          answer = Plain(500, fmt::format("The answer is larger than the {} bytes that the server holds of all "
                                          "answers at once.\n",
                                          bodies_.Total()));
        } else if (!share.Answer(size)) {
          answer = Plain(503, std::string(kTooManyAnswers));
        }
      }
      connection->Enter(State::Busy);
      keepAlive = keepAlive && !stopping_;
      http::response<http::string_body> response(static_cast<http::status>(answer.status), 11);
      response.set(http::field::content_type, answer.contentType);
      response.body() = std::move(answer.body);
      response.keep_alive(keepAlive);
      response.prepare_payload();
      if (isHead) response.body().clear();
      error = co_await Write(connection, &response, &share, &first);
      connection->rooms.Give(std::move(response.body()));
      if (!error && unread) {
        // Read on, a bounded while, what the peer still sends of a refused request: a peer that is still writing
        // would otherwise find the connection reset and never read why. No more than a whole request after one too
        // large, which an honest peer may send, and little after a malformed one, which only a broken or hostile
        // peer does.
        connection->Enter(State::Arriving);
        std::vector<char> scratch(65536);
        std::size_t drained = 0;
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
  /// it: a large download on a slow but steady link goes out whole, and a peer that stops reading is dropped. Its
  /// records are the same as one at a time would be: the first holds the header and as much of the body as fits, each
  /// after it `kTlsRecordBytes` of the body; they go out `kRecordsAtOnce` at a time. An answer that the socket takes
  /// at once, as most do, needs no wait and no watch.
  asio::awaitable<beast::error_code> Write(std::shared_ptr<Connection> connection,
                                           http::response<http::string_body>* response, BodyShare* share,
                                           std::string* firstRoom) {
    auto& tcp = beast::get_lowest_layer(connection->stream);
    tcp.expires_never();
    std::shared_ptr<WriteWatch> watch;
    std::size_t inFirst = 0;
    FirstRecord(*response, &inFirst, *firstRoom);
    std::string_view first = *firstRoom;
    std::string_view rest = std::string_view(response->body()).substr(inFirst);
    Outgoing& out = connection->outgoing;
    SSL* ssl = connection->stream.native_handle();
    // What a read left unsent goes first; the records are sealed into room that the thread kept from answers before.
    if (out.sealed.empty()) out.sealed = connection->rooms.Take();
    out.gathering = true;
    beast::error_code error;
    // A large answer may be refused for room while it goes out, when its peer reads it slowly.
    connection->interruptible = response->body().size() > kUnbudgetedBytes;
    while (!error && !(first.empty() && rest.empty() && out.sealed.empty())) {
      std::size_t room = kRecordsAtOnce * kTlsRecordBytes;
      if (!first.empty()) {
        error = Seal(ssl, first);
        room -= std::min(room, first.size());
        first = {};
      }
      const std::size_t step = std::min(rest.size(), room);
      if (!error && step > 0) error = Seal(ssl, rest.substr(0, step));
      rest.remove_prefix(step);
      std::size_t sent = 0;
      if (!error && !watch) {
        // The socket does not wait (`Gather`): it takes what it has room for now.
        sent = tcp.socket().send(asio::buffer(out.sealed), 0, error);
        if (error == asio::error::would_block || error == asio::error::try_again) error = {};
        if (!error && (sent < out.sealed.size() || !rest.empty())) {
          watch =
              std::make_shared<WriteWatch>(connection, Milliseconds(options_.writeSeconds),
                                           static_cast<std::size_t>(kSlowestBytesPerSecond * options_.writeSeconds));
          watch->Start();
          watch->Wrote(sent);
        }
      }
      while (!error && sent < out.sealed.size()) {
        std::size_t written = 0;
        std::tie(error, written) = co_await tcp.async_write_some(asio::buffer(out.sealed) + sent, kNoThrow);
        sent += written;
        watch->Wrote(written);
        if (connection->interruptible) share->Moved(watch->Taken());
      }
      out.sealed.clear();
    }
    out.gathering = false;
    connection->rooms.Give(std::move(out.sealed));
    out.sealed = std::string();
    connection->interruptible = false;
    if (watch) watch->Stop();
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

    /// What the peer has taken of what was written.
    std::size_t Taken() {
      int queued = 0;
      if (::ioctl(beast::get_lowest_layer(connection_->stream).socket().native_handle(), SIOCOUTQ, &queued) != 0) {
        queued = 0;
      }
      const auto waiting = static_cast<std::size_t>(std::max(queued, 0));
      return written_ > waiting ? written_ - waiting : 0;
    }

   private:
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
          struct Waiting {
            decltype(resume) resume;
            std::atomic<bool> answered = false;
          };
          // The coroutine goes on on its connection's thread, once, whichever thread replies.
          const auto reply = [](const std::shared_ptr<Waiting>& waiting, HttpResponse answer) {
            if (waiting->answered.exchange(true)) return;
            const auto executor = asio::get_associated_executor(waiting->resume);
            asio::post(executor,
                       [waiting, answer = std::move(answer)]() mutable { waiting->resume(std::move(answer)); });
          };
          const auto waiting = std::make_shared<Waiting>(std::move(resume));
          try {
            dispatch_(std::move(request), [waiting, reply](HttpResponse answer) { reply(waiting, std::move(answer)); });
          } catch (const std::exception& error) {
            reply(waiting, Plain(500, fmt::format("The server failed: {}\n", error.what())));
          } catch (...) {
            reply(waiting, Plain(500, "The server failed.\n"));
          }
        },
        asio::use_awaitable, std::move(request));
  }

  /// One for each network thread, which alone runs it.
  static std::vector<std::unique_ptr<asio::io_context>> NetworkContexts(int threads) {
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (int i = 0; i < std::max(1, threads); ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
    return contexts;
  }

  // Before the network's contexts: coroutines that they destroy as they go, those of connections that outlived the
  // grace of Stop, give their room back as they go.
  BodyBudget bodies_;
  /// One for each network thread, by the place of its context.
  std::vector<AnswerRooms> rooms_;
  std::vector<std::unique_ptr<asio::io_context>> contexts_;
  /// Keeps each context running while it has nothing to do, until Stop.
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> working_;
  std::size_t nextContext_ = 0;  ///< On the acceptor's thread.
  HttpsServerOptions options_;
  const HttpDispatcher dispatch_;
  asio::ssl::context tls_;
  tcp::acceptor acceptor_;
  tcp::endpoint bound_;
  const std::size_t connectionLimit_;
  const std::size_t wireLimit_;  ///< Of a request's bytes on the wire, header, framing and trailers included.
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
std::size_t HttpsServer::MemoryHeld() const { return impl_->MemoryHeld(); }

}  // namespace orvessa::net
