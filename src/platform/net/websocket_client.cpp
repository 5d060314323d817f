/*
 * Makes one WebSocket connection on a network thread of its own and hands it to a session. The
 * constructor checks the URL and the trusted certificate and then starts the thread, on which
 * Connect looks up the host, connects, agrees on TLS for wss and passes the stream to Open for the
 * upgrade. A failure on the way goes to Fail, with a reason that ConnectFailureOf can turn back
 * into a kind. Callers' threads find the session through `session_`, under `mutex_`, and post
 * their messages to the network thread.
 */
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>
#include <thread>

#include "platform/net/internal/openssl_objects.h"
#include "platform/net/internal/websocket_session.h"
#include "platform/net/net_error.h"
#include "platform/net/url.h"
#include "platform/net/websocket.h"

namespace orvessa::net {

using namespace internal;

namespace {

constexpr WebSocketHandlers::SessionId kClientSession = 1;

// How each failed connection's reason begins, which ConnectFailureOf reads back.
constexpr std::string_view kNotFound = "Could not find ", kUnreachable = "Could not connect to ",
                           kUntrusted = "The server's certificate is not trusted",
                           kSecureHandshake = "The secure handshake failed",
                           kWebSocketHandshake = "The WebSocket handshake with ";

bool IsIpAddress(const std::string& host) {
  beast::error_code error;
  asio::ip::make_address(host, error);
  return !error;
}

}  // namespace

// No beginning in the list starts another, so their order does not matter. "Could not find host:
// ..." gives NotFound; a reason with none of these beginnings gives None.
ConnectFailure ConnectFailureOf(std::string_view reason) {
  using enum ConnectFailure;
  for (const auto& [start, failure] :
       {std::pair{kNotFound, NotFound}, std::pair{kUnreachable, Unreachable}, std::pair{kUntrusted, Untrusted},
        std::pair{kSecureHandshake, SecureHandshake}, std::pair{kWebSocketHandshake, WebSocketHandshake}}) {
    if (reason.starts_with(start)) return failure;
  }
  return None;
}

class WebSocketClient::Impl {
 public:
  Impl(WebSocketClientOptions options, WebSocketHandlers handlers)
      : options_(std::move(options)), handlers_(std::move(handlers)) {
    const auto url = ParseUrl(options_.url);
    if (!url || (url->scheme != "ws" && url->scheme != "wss")) {
      throw NetError(fmt::format("\"{}\" is no WebSocket address.", options_.url));
    }
    url_ = *url;
    if (url_.scheme == "wss") {
      tls_.emplace(ModernTlsContext(asio::ssl::context::tls_client));
      tls_->set_verify_mode(asio::ssl::verify_peer);
      if (!options_.peerCheck.trustedCertificatePem.empty()) {
        beast::error_code error;
        tls_->add_certificate_authority(asio::buffer(options_.peerCheck.trustedCertificatePem), error);
        if (error) throw NetError("The trusted certificate is no PEM certificate.");
      }
    }
    // Queued before the thread starts, because run() returns at once when it has no work. Handlers
    // may run from then on, even before the constructor has returned, so everything Connect reads
    // is set above.
    asio::co_spawn(io_, Connect(), asio::detached);
    thread_ = std::thread([this] { io_.run(); });
  }

  ~Impl() { Stop(); }

  bool Send(std::vector<std::uint8_t> message) {
    std::shared_ptr<Session> session;
    {
      std::lock_guard lock(mutex_);
      session = session_;
    }
    if (!session || !session->IsOpen()) return false;
    // The closure shares ownership, so the session outlives the wait in the queue. True therefore
    // means that the session was open when asked, not that the message went out.
    asio::post(io_, [session, message = std::move(message)]() mutable { session->Send(std::move(message)); });
    return true;
  }

  bool IsOpen() const {
    std::lock_guard lock(mutex_);
    return session_ && session_->IsOpen();
  }

  void Stop() {
    // A second call does nothing, and one made meanwhile waits for the first, so the destructor
    // may follow an explicit Stop.
    std::call_once(stopped_, [this] {
      asio::post(io_, [this] {
        std::lock_guard lock(mutex_);
        if (session_) session_->Abort();
        // Makes run() return although a lookup, connect or handshake is pending; join would
        // otherwise wait for it. An attempt still connecting is not resumed, so it ends without an
        // onClose.
        io_.stop();
      });
      // After a failed connection run() has already returned for want of work. The step posted
      // above then stays unrun, and join returns at once.
      thread_.join();
      std::lock_guard lock(mutex_);
      session_.reset();
    });
  }

 private:
  /// Whether the server's certificate is the pinned one; only the server's own certificate decides.
  bool MatchesFingerprint(bool, asio::ssl::verify_context& context) const {
    X509_STORE_CTX* store = context.native_handle();
    // Depth 0 is the server's own certificate. Those above it pass here, so that a pinned
    // certificate needs no trusted issuer.
    if (X509_STORE_CTX_get_error_depth(store) > 0) return true;
    X509* certificate = X509_STORE_CTX_get_current_cert(store);
    try {
      // An exception must not travel through OpenSSL's C code, which makes this call, so it
      // becomes a refusal.
      return certificate && Sha256Fingerprint(certificate) == fingerprint_;
    } catch (...) {
      return false;
    }
  }

  void Fail(const std::string& reason) { Notify(handlers_, handlers_.onClose, kClientSession, reason); }

  asio::awaitable<void> Connect() {
    const auto timeout = std::chrono::milliseconds(static_cast<std::int64_t>(options_.timeoutSeconds * 1000));
    tcp::resolver resolver(io_);
    auto [error, endpoints] = co_await resolver.async_resolve(url_.host, std::to_string(url_.port), kNoThrow);
    if (error) {
      Fail(fmt::format("{}{}: {}", kNotFound, url_.host, error.message()));
      co_return;
    }
    if (tls_) {
      SecureStream stream(io_, *tls_);
      SSL* ssl = stream.next_layer().native_handle();
      // Server name indication takes host names only, so an address is left out.
      if (!IsIpAddress(url_.host)) SSL_set_tlsext_host_name(ssl, url_.host.c_str());
      fingerprint_ = NormalizeFingerprint(options_.peerCheck.sha256Fingerprint);
      // A fingerprint takes precedence: its callback replaces the check of the host name. With
      // only a trusted certificate, the server's must be vouched for by it and also name the host.
      if (!fingerprint_.empty()) {
        stream.next_layer().set_verify_callback([this](bool preverified, asio::ssl::verify_context& context) {
          return MatchesFingerprint(preverified, context);
        });
      } else if (!options_.peerCheck.trustedCertificatePem.empty()) {
        stream.next_layer().set_verify_callback(asio::ssl::host_name_verification(url_.host));
      }
      // One span covers both the TCP connect and the TLS handshake, and Open starts another. With
      // 10 seconds, that allows up to 20 after the lookup, which is not timed here.
      beast::get_lowest_layer(stream).expires_after(timeout);
      std::tie(error, std::ignore) = co_await beast::get_lowest_layer(stream).async_connect(endpoints, kNoThrow);
      if (!error) {
        std::tie(error) = co_await stream.next_layer().async_handshake(asio::ssl::stream_base::client, kNoThrow);
        if (error) {
          // The verdict stays X509_V_OK when the handshake broke for a reason other than the
          // certificate, which tells the two failures apart.
          const long verdict = SSL_get_verify_result(ssl);
          Fail(verdict == X509_V_OK ? fmt::format("{}: {}", kSecureHandshake, error.message())
                                    : fmt::format("{}: {}", kUntrusted, X509_verify_cert_error_string(verdict)));
          co_return;
        }
      }
      // A connect error is passed on rather than reported here, so that Open words it alike for
      // both kinds of stream.
      co_await Open(std::move(stream), error, timeout);
    } else {
      PlainStream stream(io_);
      beast::get_lowest_layer(stream).expires_after(timeout);
      std::tie(error, std::ignore) = co_await beast::get_lowest_layer(stream).async_connect(endpoints, kNoThrow);
      co_await Open(std::move(stream), error, timeout);
    }
  }

  template <class Stream>
  asio::awaitable<void> Open(Stream stream, beast::error_code error, std::chrono::milliseconds timeout) {
    if (error) {
      Fail(fmt::format("{}{}:{}: {}", kUnreachable, url_.host, url_.port, error.message()));
      co_return;
    }
    beast::get_lowest_layer(stream).expires_after(timeout);
    // ParseUrl took the brackets off an IPv6 host and the "?" off the query; both go back, as in
    // "[::1]:8080" and "/a?x=1".
    const std::string host = url_.host.find(':') == std::string::npos ? url_.host : "[" + url_.host + "]";
    const std::string target = url_.query.empty() ? url_.path : url_.path + "?" + url_.query;
    std::tie(error) = co_await stream.async_handshake(fmt::format("{}:{}", host, url_.port), target, kNoThrow);
    if (error) {
      Fail(fmt::format("{}{} failed: {}", kWebSocketHandshake, options_.url, error.message()));
      co_return;
    }
    stream.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    // Has to be read before the stream is moved into the session below.
    const auto remote = beast::get_lowest_layer(stream).socket().remote_endpoint(error);
    const std::string peer = fmt::format("{}:{}", remote.address().to_string(), remote.port());
    auto session = std::make_shared<StreamSession<Stream>>(std::move(stream), kClientSession, handlers_,
                                                           options_.messageLimit, options_.sendQueueLimit, nullptr);
    {
      // Stored before Run, so that a handler called from it can already find the session.
      std::lock_guard lock(mutex_);
      session_ = session;
    }
    co_await session->Run(peer);
  }

  asio::io_context io_{1};
  const WebSocketClientOptions options_;
  const WebSocketHandlers handlers_;
  Url url_;
  // Set on the network thread before the handshake, whose verify callback compares against it.
  std::string fingerprint_;
  std::optional<asio::ssl::context> tls_;
  mutable std::mutex mutex_;
  // Null until the upgrade has succeeded. It stays set after the session has ended, so Send and
  // IsOpen ask the session as well.
  std::shared_ptr<Session> session_;
  std::once_flag stopped_;
  std::thread thread_;
};

WebSocketClient::WebSocketClient(WebSocketClientOptions options, WebSocketHandlers handlers)
    : impl_(std::make_shared<Impl>(std::move(options), std::move(handlers))) {}
// Releases the one reference to Impl, whose destructor stops and joins the network thread; like
// Stop, this must not happen in a handler.
WebSocketClient::~WebSocketClient() = default;
bool WebSocketClient::Send(std::vector<std::uint8_t> message) { return impl_->Send(std::move(message)); }
bool WebSocketClient::IsOpen() const { return impl_->IsOpen(); }
void WebSocketClient::Stop() { impl_->Stop(); }

}  // namespace orvessa::net
