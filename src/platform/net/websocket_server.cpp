#include <openssl/ssl.h>

#include <map>
#include <mutex>
#include <set>
#include <thread>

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
/// After a failed accept, such as when the process is out of open files: a pause rather than a spin.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace

class WebSocketServer::Impl {
 public:
  Impl(WebSocketServerOptions options, WebSocketHandlers handlers)
      : options_(std::move(options)), handlers_(std::move(handlers)) {
    if (!options_.path.starts_with('/')) options_.path.insert(0, "/");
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

 private:
  std::shared_ptr<Session> Find(SessionId id) {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(id);
    return found == sessions_.end() ? nullptr : found->second;
  }

  asio::awaitable<void> Accept() {
    for (;;) {
      auto [error, socket] = co_await acceptor_.async_accept(kNoThrow);
      if (error == asio::error::operation_aborted || !acceptor_.is_open()) co_return;
      if (error) {
        asio::steady_timer pause(io_, kAcceptPause);
        co_await pause.async_wait(kNoThrow);
        continue;
      }
      auto counted = Admit(socket);
      if (!counted) continue;
      if (tls_) {
        asio::co_spawn(io_, Serve(SecureStream(std::move(socket), *tls_), std::move(counted)), asio::detached);
      } else {
        asio::co_spawn(io_, Serve(PlainStream(std::move(socket)), std::move(counted)), asio::detached);
      }
    }
  }

  /// The connections of each address; network thread only. Shared with the connections' coroutines, which may end
  /// with the context, after the rest of this object.
  struct AddressCounts {
    std::map<asio::ip::address, std::size_t> open;
    std::set<asio::ip::address> reported;  ///< Those whose refusal has been reported while they stay at the bound.
  };

  /// Counts one connection of an address while it lives.
  class Counted {
   public:
    Counted(std::shared_ptr<AddressCounts> counts, asio::ip::address address)
        : counts_(std::move(counts)), address_(std::move(address)) {}
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() {
      const auto found = counts_->open.find(address_);
      if (found != counts_->open.end() && --found->second == 0) {
        counts_->open.erase(found);
        counts_->reported.erase(address_);
      }
    }

   private:
    std::shared_ptr<AddressCounts> counts_;
    asio::ip::address address_;
  };

  /// Counts a new connection against its address; null, with the connection closed, when that address holds as many
  /// as it may.
  std::unique_ptr<Counted> Admit(tcp::socket& socket) {
    beast::error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (error) return nullptr;  // Gone already.
    std::size_t& count = addresses_->open[remote.address()];
    if (options_.connectionsPerAddress != 0 && count >= options_.connectionsPerAddress) {
      if (addresses_->reported.insert(remote.address()).second) {
        Notify(handlers_, handlers_.onError, 0,
               fmt::format("Refusing connections from {}: it holds {} already.", remote.address().to_string(), count));
      }
      socket.close(error);
      return nullptr;
    }
    ++count;
    return std::make_unique<Counted>(addresses_, remote.address());
  }

  /// The TLS handshake, then the HTTP upgrade at the path, then the session. `counted` lasts as long.
  template <class Stream>
  asio::awaitable<void> Serve(Stream stream, std::unique_ptr<Counted> counted) {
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
  const std::shared_ptr<AddressCounts> addresses_ = std::make_shared<AddressCounts>();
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
void WebSocketServer::Stop() { impl_->Stop(); }
std::string WebSocketServer::Address() const { return impl_->Address(); }
std::uint16_t WebSocketServer::Port() const { return impl_->Port(); }
bool WebSocketServer::IsSecure() const { return impl_->IsSecure(); }

}  // namespace orvessa::net
