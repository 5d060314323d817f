#include <openssl/ssl.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "platform/net/https.h"
#include "platform/net/internal/openssl_objects.h"
#include "platform/net/internal/websocket_session.h"
#include "platform/net/net_error.h"

namespace orvessa::net {

using namespace internal;
namespace http = beast::http;

namespace {

constexpr std::size_t kHeaderLimit = 16384;
constexpr auto kWriteTimeout = std::chrono::seconds(30);
constexpr std::size_t kDrainLimit = std::size_t(512) << 20;
constexpr auto kStopGrace = std::chrono::seconds(60);

using Stream = asio::ssl::stream<beast::tcp_stream>;

HttpResponse Plain(int status, std::string text) { return {status, "text/plain; charset=utf-8", std::move(text)}; }

}  // namespace

class HttpsServer::Impl {
 public:
  Impl(HttpsServerOptions options, HttpHandler handler)
      : options_(std::move(options)),
        handler_(std::move(handler)),
        tls_(ServerTlsContext(options_.certificate)),
        acceptor_(asio::make_strand(io_)) {
    bound_ = Listen(acceptor_, options_.address, options_.port);
    asio::co_spawn(acceptor_.get_executor(), Accept(), asio::detached);
    // One more thread than handlers, so that connections are accepted and read while all handlers are busy.
    for (int i = 0; i < std::max(1, options_.threads) + 1; ++i) threads_.emplace_back([this] { io_.run(); });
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
  struct Connection {
    explicit Connection(tcp::socket socket, asio::ssl::context& tls) : stream(std::move(socket), tls) {}
    Stream stream;
    bool busy = false;  ///< A request is being handled or answered; the answer goes out before the connection closes.
  };

  /// On the connection's strand: an idle connection closes now, a busy one after its answer.
  void Interrupt(const std::shared_ptr<Connection>& connection) {
    asio::post(connection->stream.get_executor(), [connection] {
      if (!connection->busy) beast::get_lowest_layer(connection->stream).cancel();
    });
  }

  asio::awaitable<void> Accept() {
    for (;;) {
      auto [error, socket] = co_await acceptor_.async_accept(asio::make_strand(io_), kNoThrow);
      if (error == asio::error::operation_aborted || !acceptor_.is_open()) co_return;
      if (error) continue;
      socket.set_option(tcp::no_delay(true), error);
      auto connection = std::make_shared<Connection>(std::move(socket), tls_);
      {
        std::lock_guard lock(mutex_);
        if (stopping_) continue;
        connections_.insert(connection);
      }
      asio::co_spawn(connection->stream.get_executor(), Serve(connection), [this, connection](std::exception_ptr) {
        std::lock_guard lock(mutex_);
        connections_.erase(connection);
        if (connections_.empty()) drained_.notify_all();
      });
    }
  }

  asio::awaitable<void> Serve(std::shared_ptr<Connection> connection) {
    Stream& stream = connection->stream;
    auto& tcp = beast::get_lowest_layer(stream);
    beast::error_code error;
    const tcp::endpoint remote = tcp.socket().remote_endpoint(error);
    const std::string peer = fmt::format("{}:{}", remote.address().to_string(), remote.port());
    const auto timeout = std::chrono::milliseconds(static_cast<std::int64_t>(options_.requestSeconds * 1000));
    tcp.expires_after(timeout);
    std::tie(error) = co_await stream.async_handshake(asio::ssl::stream_base::server, kNoThrow);
    if (error) co_return;
    beast::flat_buffer buffer;
    while (!stopping_) {
      http::request_parser<http::string_body> parser;
      parser.header_limit(kHeaderLimit);
      parser.body_limit(options_.bodyLimit);
      tcp.expires_after(timeout);
      std::tie(error, std::ignore) = co_await http::async_read(stream, buffer, parser, kNoThrow);
      HttpResponse answer;
      bool keepAlive = false;
      bool isHead = false;  ///< Answered with the header that a GET would have, and no body.
      bool unread = true;   ///< The peer may still be sending the request that is refused.
      // A request that took too long to arrive finds its connection closed already, as the stream does on a timeout.
      if (error == http::error::end_of_stream || error == asio::error::operation_aborted ||
          error == beast::error::timeout || error == asio::ssl::error::stream_truncated ||
          error == asio::error::connection_reset || error == asio::error::eof) {
        break;
      } else if (error == http::error::body_limit) {
        answer = Plain(413, fmt::format("The request is larger than the limit of {} bytes.\n", options_.bodyLimit));
      } else if (error == http::error::header_limit) {
        answer = Plain(431, "The request's header is too large.\n");
      } else if (error) {
        answer = Plain(400, fmt::format("Malformed request: {}\n", error.message()));
      } else {
        unread = false;
        auto request = parser.release();
        keepAlive = request.keep_alive();
        isHead = request.method() == http::verb::head;
        connection->busy = true;
        tcp.expires_never();
        answer = Handle(
            {std::string(request.method_string()), std::string(request.target()), std::move(request.body()), peer});
      }
      keepAlive = keepAlive && !stopping_;
      http::response<http::string_body> response(static_cast<http::status>(answer.status), 11);
      response.set(http::field::content_type, answer.contentType);
      response.body() = std::move(answer.body);
      response.keep_alive(keepAlive);
      response.prepare_payload();
      if (isHead) response.body().clear();
      tcp.expires_after(kWriteTimeout);
      std::tie(error, std::ignore) = co_await http::async_write(stream, response, kNoThrow);
      // Busy until the answer is out, so that a stop meanwhile does not cut it short.
      connection->busy = false;
      if (!error && unread) {
        // Read on, a bounded while, what the peer still sends of a refused request: a peer that is still writing
        // would otherwise find the connection reset and never read why.
        std::vector<char> scratch(65536);
        std::size_t drained = 0;
        tcp.expires_after(kWriteTimeout);
        while (drained < kDrainLimit) {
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

  HttpResponse Handle(HttpRequest request) {
    try {
      return handler_(request);
    } catch (const std::exception& error) {
      return Plain(500, fmt::format("The server failed: {}\n", error.what()));
    } catch (...) {
      return Plain(500, "The server failed.\n");
    }
  }

  asio::io_context io_;
  HttpsServerOptions options_;
  const HttpHandler handler_;
  asio::ssl::context tls_;
  tcp::acceptor acceptor_;
  tcp::endpoint bound_;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::condition_variable drained_;
  std::set<std::shared_ptr<Connection>> connections_;
  std::once_flag stopped_;
  std::vector<std::thread> threads_;
};

HttpsServer::HttpsServer(HttpsServerOptions options, HttpHandler handler)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler))) {}
HttpsServer::~HttpsServer() = default;
void HttpsServer::Stop() { impl_->Stop(); }
std::string HttpsServer::Address() const { return impl_->Address(); }
std::uint16_t HttpsServer::Port() const { return impl_->Port(); }

}  // namespace orvessa::net
