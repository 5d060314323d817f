#include <openssl/ssl.h>

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/net/connection_room.h"
#include "platform/net/internal/openssl_objects.h"
#include "platform/net/internal/websocket_session.h"
#include "platform/net/net_error.h"
#include "platform/net/websocket.h"

namespace orvessa::net {

using namespace internal;
namespace http = beast::http;

namespace {

constexpr auto kHandshakeTimeout = std::chrono::seconds(10);
constexpr auto kCloseTimeout = std::chrono::seconds(3);

std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace

class WebSocketServer::Impl {
 public:
  Impl(WebSocketServerOptions options, WebSocketHandlers handlers)
      : options_(std::move(options)), handlers_(std::move(handlers)), limit_(ConnectionRoom(options_.connectionLimit)) {
    if (!options_.path.starts_with('/')) options_.path.insert(0, "/");
    connections_->limit = limit_;
    if (options_.certificate) tls_.emplace(ServerTlsContext(*options_.certificate));
    bound_ = Listen(acceptor_, options_.address, options_.port);
    asio::co_spawn(io_, Accept(), asio::detached);
    thread_ = std::thread([this] { io_.run(); });
  }

  ~Impl() { Stop(); }

  bool Send(SessionId id, std::vector<std::uint8_t> message) {
    const auto session = Find(id);
    if (!session || !session->IsOpen()) return false;
    asio::post(io_, [session, message = std::move(message)]() mutable { session->Send(std::move(message)); });
    return true;
  }

  void Close(SessionId id) {
    if (const auto session = Find(id)) asio::post(io_, [session] { session->Close(); });
  }

  void Drop(SessionId id) {
    if (const auto session = Find(id)) asio::post(io_, [session] { session->Abort(); });
  }

  void Stop() {
    std::call_once(stopped_, [this] {
      asio::post(io_, [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
        std::lock_guard lock(mutex_);
        for (auto& [id, session] : sessions_) session->Abort();
        // Sessions that are still shaking hands die with the context; none of them has been reported.
        io_.stop();
      });
      thread_.join();
      std::lock_guard lock(mutex_);
      sessions_.clear();
    });
  }

  std::string Address() const { return bound_.address().to_string(); }
  std::uint16_t Port() const { return bound_.port(); }
  bool IsSecure() const { return tls_.has_value(); }
  std::size_t ConnectionLimit() const { return limit_; }

 private:
  std::shared_ptr<Session> Find(SessionId id) {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(id);
    return found == sessions_.end() ? nullptr : found->second;
  }

  asio::awaitable<void> Accept() {
    AcceptBackoff backoff;
    for (;;) {
      auto [error, socket] = co_await acceptor_.async_accept(kNoThrow);
      if (error == asio::error::operation_aborted || !acceptor_.is_open()) co_return;
      if (error) {
        // Out of files or memory: make room and wait a moment, rather than spin on a queue that cannot be taken.
        if (!connections_->handshaking.empty()) connections_->handshaking.begin()->second->Evict();
        asio::steady_timer pause(io_, backoff.Failed());
        co_await pause.async_wait(kNoThrow);
        continue;
      }
      backoff.Succeeded();
      auto counted = Admit(socket);
      if (!counted) continue;
      if (tls_) {
        asio::co_spawn(io_, Serve(SecureStream(std::move(socket), *tls_), std::move(counted)), asio::detached);
      } else {
        asio::co_spawn(io_, Serve(PlainStream(std::move(socket)), std::move(counted)), asio::detached);
      }
    }
  }

  class Counted;

  /// The connections, in all and of each address; network thread only. Shared with the connections' coroutines, which
  /// may end with the context, after the rest of this object.
  struct Connections {
    std::size_t total = 0;
    std::map<asio::ip::address, std::size_t> open;
    std::set<asio::ip::address> reported;  ///< Those whose refusal has been reported while they stay at the bound.
    std::size_t limit = 0;
    bool full = false;  ///< Reported as full, until an eighth of the room is free again, so that a crowd fills no log.
    std::uint64_t accepted = 0;
    std::map<std::uint64_t, Counted*> handshaking;  ///< By the order of their arrival.
  };

  /// Counts one connection while it lives, or until it is closed to make room for another.
  class Counted {
   public:
    Counted(std::shared_ptr<Connections> counts, asio::ip::address address)
        : counts_(std::move(counts)), address_(std::move(address)), order_(++counts_->accepted) {}
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { Forget(); }

    /// While it shakes hands, `abort` closes the connection: the first to go when connections run out.
    void Handshaking(std::function<void()> abort) {
      abort_ = std::move(abort);
      counts_->handshaking.emplace(order_, this);
    }
    void Opened() {
      counts_->handshaking.erase(order_);
      abort_ = nullptr;
    }
    /// Closes a connection that is still shaking hands, and counts it no more.
    void Evict() {
      if (abort_) std::exchange(abort_, nullptr)();
      Forget();
    }

   private:
    void Forget() {
      if (released_) return;
      released_ = true;
      abort_ = nullptr;
      counts_->handshaking.erase(order_);
      --counts_->total;
      if (counts_->total < counts_->limit - counts_->limit / 8) counts_->full = false;
      const auto found = counts_->open.find(address_);
      if (found != counts_->open.end() && --found->second == 0) {
        counts_->open.erase(found);
        counts_->reported.erase(address_);
      }
    }

    std::shared_ptr<Connections> counts_;
    asio::ip::address address_;
    const std::uint64_t order_;
    std::function<void()> abort_;
    bool released_ = false;
  };

  /// Counts a new connection; null, with the connection closed, when its address holds as many as it may, or when the
  /// server does and none of them is still shaking hands.
  std::unique_ptr<Counted> Admit(tcp::socket& socket) {
    beast::error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (error) return nullptr;  // Gone already.
    Connections& counts = *connections_;
    const std::size_t held = counts.open.contains(remote.address()) ? counts.open.at(remote.address()) : 0;
    if (options_.connectionsPerAddress != 0 && held >= options_.connectionsPerAddress) {
      if (counts.reported.insert(remote.address()).second) {
        Notify(handlers_, handlers_.onError, 0,
               fmt::format("Refusing connections from {}: it holds {} already.", remote.address().to_string(), held));
      }
      socket.close(error);
      return nullptr;
    }
    if (counts.total >= limit_) {
      if (counts.handshaking.empty()) {
        if (!std::exchange(counts.full, true)) {
          Notify(handlers_, handlers_.onError, 0,
                 fmt::format("Refusing connections: {} are open, as many as the limit on open files leaves room for.",
                             counts.total));
        }
        socket.close(error);
        return nullptr;
      }
      counts.handshaking.begin()->second->Evict();
    }
    ++counts.open[remote.address()];
    ++counts.total;
    return std::make_unique<Counted>(connections_, remote.address());
  }

  /// The TLS handshake, then the HTTP upgrade at the path, then the session. `counted` lasts as long.
  template <class Stream>
  asio::awaitable<void> Serve(Stream stream, std::unique_ptr<Counted> counted) {
    counted->Handshaking([&stream] {
      beast::error_code ignored;
      beast::get_lowest_layer(stream).socket().close(ignored);
    });
    beast::error_code error;
    tcp::endpoint remote = beast::get_lowest_layer(stream).socket().remote_endpoint(error);
    const std::string peer = fmt::format("{}:{}", remote.address().to_string(), remote.port());
    beast::get_lowest_layer(stream).expires_after(kHandshakeTimeout);
    if constexpr (std::is_same_v<Stream, SecureStream>) {
      std::tie(error) = co_await stream.next_layer().async_handshake(asio::ssl::stream_base::server, kNoThrow);
      if (error) co_return;
    }
    beast::flat_buffer buffer;
    http::request_parser<http::empty_body> parser;
    parser.header_limit(8192);
    std::tie(error, std::ignore) = co_await http::async_read(stream.next_layer(), buffer, parser, kNoThrow);
    if (error) co_return;
    const auto& request = parser.get();
    if (!websocket::is_upgrade(request) || PathOf(request.target()) != options_.path) {
      http::response<http::string_body> refusal(http::status::not_found, request.version());
      refusal.set(http::field::content_type, "text/plain");
      refusal.body() = "No WebSocket service here.\n";
      refusal.prepare_payload();
      refusal.keep_alive(false);
      std::tie(error, std::ignore) = co_await http::async_write(stream.next_layer(), refusal, kNoThrow);
      co_return;
    }
    stream.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    std::tie(error) = co_await stream.async_accept(request, kNoThrow);
    if (error) co_return;
    counted->Opened();
    // From here on the handshake's time out is that of a closing handshake: a peer that never answers a close is
    // dropped soon, not after half a minute.
    auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeouts.handshake_timeout = kCloseTimeout;
    stream.set_option(timeouts);

    const SessionId id = ++lastId_;
    auto session = std::make_shared<StreamSession<Stream>>(std::move(stream), id, handlers_, options_.messageLimit,
                                                           options_.sendQueueLimit, [this](SessionId ended) {
                                                             std::lock_guard lock(mutex_);
                                                             sessions_.erase(ended);
                                                           });
    {
      std::lock_guard lock(mutex_);
      sessions_[id] = session;
    }
    co_await session->Run(peer);
  }

  asio::io_context io_{1};
  WebSocketServerOptions options_;
  const WebSocketHandlers handlers_;
  std::optional<asio::ssl::context> tls_;
  tcp::acceptor acceptor_{io_};
  tcp::endpoint bound_;
  std::mutex mutex_;
  std::map<SessionId, std::shared_ptr<Session>> sessions_;  ///< The open ones.
  SessionId lastId_ = 0;
  const std::size_t limit_;
  const std::shared_ptr<Connections> connections_ = std::make_shared<Connections>();
  std::once_flag stopped_;
  std::thread thread_;
};

WebSocketServer::WebSocketServer(WebSocketServerOptions options, WebSocketHandlers handlers)
    : impl_(std::make_shared<Impl>(std::move(options), std::move(handlers))) {}
WebSocketServer::~WebSocketServer() = default;
bool WebSocketServer::Send(SessionId session, std::vector<std::uint8_t> message) {
  return impl_->Send(session, std::move(message));
}
void WebSocketServer::Close(SessionId session) { impl_->Close(session); }
void WebSocketServer::Drop(SessionId session) { impl_->Drop(session); }
void WebSocketServer::Stop() { impl_->Stop(); }
std::string WebSocketServer::Address() const { return impl_->Address(); }
std::uint16_t WebSocketServer::Port() const { return impl_->Port(); }
bool WebSocketServer::IsSecure() const { return impl_->IsSecure(); }
std::size_t WebSocketServer::ConnectionLimit() const { return impl_->ConnectionLimit(); }

}  // namespace orvessa::net
