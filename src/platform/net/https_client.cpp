// The blocking HTTPS client: TLS straight over a socket of its own, waiting for it until the request's time is up,
// as a device sends one request at a time and waits for its answer; Beast only parses the answer.

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/net/https.h"
#include "platform/net/internal/first_record.h"
#include "platform/net/internal/request_head.h"
#include "platform/net/internal/websocket_session.h"
#include "platform/net/net_error.h"
#include "platform/net/url.h"

namespace orvessa::net {

using namespace internal;
namespace http = beast::http;

namespace {

using Clock = std::chrono::steady_clock;

/// TLS 1.3's suites in the order offered.
constexpr const char* kSuites = "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256";

/// What one receive may bring, so that an answer of a few records is one read of the socket.
constexpr std::size_t kReadRoom = 64 << 10;

bool IsIpAddress(const std::string& host) {
  beast::error_code error;
  asio::ip::make_address(host, error);
  return !error;
}

/// Whether the peer closed a kept-alive connection before answering, so that the request can go on a new one.
bool IsStale(const beast::error_code& error) {
  return error == http::error::end_of_stream || error == asio::error::eof || error == asio::error::connection_reset ||
         error == asio::error::broken_pipe || error == asio::ssl::error::stream_truncated;
}

beast::error_code SystemError(int number) { return {number, beast::system_category()}; }

/// An answer's body as a text that grows by appending what arrives, rather than filling its room first.
struct TextBody {
  using value_type = std::string;

  class reader {
   public:
    template <bool isRequest, class Fields>
    reader(http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

    void init(const boost::optional<std::uint64_t>& length, beast::error_code& error) {
      error = {};
      if (!length) return;
      if (*length > body_.max_size()) {
        error = http::error::buffer_overflow;
        return;
      }
      body_.reserve(static_cast<std::size_t>(*length));
    }
    template <class ConstBufferSequence>
    std::size_t put(const ConstBufferSequence& buffers, beast::error_code& error) {
      error = {};
      const std::size_t size = beast::buffer_bytes(buffers);
      if (size > body_.max_size() - body_.size()) {
        error = http::error::buffer_overflow;
        return 0;
      }
      for (const auto buffer : beast::buffers_range_ref(buffers)) {
        body_.append(static_cast<const char*>(buffer.data()), buffer.size());
      }
      return size;
    }
    void finish(beast::error_code& error) { error = {}; }

   private:
    value_type& body_;
  };
};

/// The socket under TLS, and until when the request under way may wait for it.
struct Link {
  /// How much longer than the request's time a receive may wait, rather than the socket's bound being set again.
  static constexpr std::int64_t kSlackMs = 20;

  int socket = -1;
  Clock::time_point deadline;
  /// How long a receive waits at most, as the socket was last told; 0 until it is.
  std::int64_t waitMs = 0;
  /// What a receive brought that TLS has yet to take, from `at` to `end`. TLS takes each record's header and then its
  /// body from here, so that each byte is copied once: reading ahead into its own buffer, it would move the records
  /// left after each one to the buffer's start.
  std::unique_ptr<char[]> arrived{new char[kReadRoom]};
  std::size_t at = 0;
  std::size_t end = 0;

  /// Bounds the next receive by the time left; false when none is.
  bool BoundReceive() {
    const std::int64_t left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // Set again only when the bound would wait too long or end much too soon: a request's time is its first bound,
    // and that of each after it within a few milliseconds.
    if (waitMs == 0 || waitMs > left + kSlackMs || waitMs < left - 1000) {
      const timeval wait{.tv_sec = static_cast<time_t>(left / 1000),
                         .tv_usec = static_cast<suseconds_t>(left % 1000 * 1000)};
      if (::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0) return false;
      waitMs = left;
    }
    return true;
  }
};

// TLS reads and writes the socket through these, rather than through the system's socket calls of OpenSSL's own,
// which write with write() and so raise SIGPIPE when the peer has gone. A send never waits (a full socket is waited
// for with poll()), but a receive does, within the request's time: an answer's piece is then one system call rather
// than poll() and a receive, and a receive that finds nothing yet and poll() and another.

Link& LinkOf(BIO* bio) { return *static_cast<Link*>(BIO_get_data(bio)); }

int SocketWrite(BIO* bio, const char* data, int size) {
  BIO_clear_retry_flags(bio);
  const ssize_t sent = ::send(LinkOf(bio).socket, data, static_cast<std::size_t>(size), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_write(bio);
  return static_cast<int>(sent);
}

int SocketRead(BIO* bio, char* data, int size) {
  BIO_clear_retry_flags(bio);
  Link& link = LinkOf(bio);
  if (link.at == link.end) {
    // With no time left, the step is asked to wait, which then finds that it may not.
    if (!link.BoundReceive()) {
      BIO_set_retry_read(bio);
      return -1;
    }
    const ssize_t got = ::recv(link.socket, link.arrived.get(), kReadRoom, 0);
    if (got == 0) BIO_set_flags(bio, BIO_FLAGS_IN_EOF);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_read(bio);
    if (got <= 0) return static_cast<int>(got);
    link.at = 0;
    link.end = static_cast<std::size_t>(got);
  }
  const std::size_t taken = std::min(static_cast<std::size_t>(std::max(size, 0)), link.end - link.at);
  std::memcpy(data, link.arrived.get() + link.at, taken);
  link.at += taken;
  return static_cast<int>(taken);
}

long SocketControl(BIO* bio, int command, long, void*) {
  if (command == BIO_CTRL_FLUSH) return 1;
  if (command == BIO_CTRL_EOF) return BIO_test_flags(bio, BIO_FLAGS_IN_EOF) != 0 ? 1 : 0;
  return 0;
}

BIO_METHOD* SocketMethod() {
  static BIO_METHOD* const method = [] {
    const int type = BIO_get_new_index();
    BIO_METHOD* made = type == -1 ? nullptr : BIO_meth_new(type | BIO_TYPE_SOURCE_SINK, "orvessa socket");
    if (!made || BIO_meth_set_write(made, SocketWrite) != 1 || BIO_meth_set_read(made, SocketRead) != 1 ||
        BIO_meth_set_ctrl(made, SocketControl) != 1 || BIO_meth_set_create(made, [](BIO* bio) {
                                                         BIO_set_init(bio, 1);
                                                         return 1;
                                                       }) != 1) {
      throw NetError("Could not set up TLS over a socket.");
    }
    return made;
  }();
  return method;
}

struct FreeSsl {
  void operator()(SSL* ssl) const { SSL_free(ssl); }
};

}  // namespace

class HttpsClient::Impl {
 public:
  explicit Impl(HttpsClientOptions options) : options_(std::move(options)) {
    const auto url = ParseUrl(options_.url);
    if (!url || url->scheme != "https") throw NetError(fmt::format("\"{}\" is no https:// address.", options_.url));
    url_ = *url;
    hostHeader_ = url_.host.find(':') == std::string::npos ? url_.host : "[" + url_.host + "]";
    if (url_.port != 443) hostHeader_ += fmt::format(":{}", url_.port);
    tls_.set_verify_mode(asio::ssl::verify_peer);
    // The same suites as by default, with AES in its 128-bit form first, which every TLS 1.3 peer has, for 10 rounds of
    // the cipher for every block of an answer rather than 14, on the server's side too, which takes the client's order.
    if (SSL_CTX_set_ciphersuites(tls_.native_handle(), kSuites) != 1) throw NetError("Could not set the TLS suites.");
    if (options_.trustSystem) tls_.set_default_verify_paths();
    if (!options_.trustedCertificatePem.empty()) {
      beast::error_code error;
      tls_.add_certificate_authority(asio::buffer(options_.trustedCertificatePem), error);
      if (error) throw NetError("The trusted certificate is no PEM certificate.");
    }
  }
  ~Impl() { Disconnect(); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  HttpResponse Send(std::string_view method, std::string_view target, std::string_view body,
                    std::string_view contentType) {
    WriteRequestHead(first_, method, target, hostHeader_, contentType, body.size());
    // The header and as much of the body as fills one TLS record with it go out first, as one record: a header
    // written apart would be a record and a send of its own, and wake the server once more.
    const std::size_t inFirst = std::min(body.size(), kTlsRecordBytes - std::min(kTlsRecordBytes, first_.size()));
    first_.append(body.substr(0, inFirst));
    const bool head = method == "HEAD";
    for (int attempt = 0;; ++attempt) {
      const bool reused = ssl_ != nullptr;
      if (!reused) Connect();
      auto [error, response] = Exchange(body.substr(inFirst), head);
      if (!error) {
        if (!response.keep_alive()) Disconnect();
        return {static_cast<int>(response.result_int()), std::string(response[http::field::content_type]),
                std::move(response.body())};
      }
      Disconnect();
      if (!(reused && attempt == 0 && IsStale(error))) {
        throw NetError(error == beast::error::timeout
                           ? fmt::format("{} did not answer in time.", options_.url)
                           : fmt::format("The request to {} failed: {}", options_.url, error.message()));
      }
    }
  }

  void Disconnect() {
    ssl_.reset();
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    buffer_.clear();
  }

 private:
  Clock::time_point Deadline() const {
    return Clock::now() + std::chrono::milliseconds(static_cast<std::int64_t>(options_.timeoutSeconds * 1000));
  }

  /// Waits until `socket` is ready for `events`, or gives `timeout` at `deadline`.
  static beast::error_code Wait(int socket, short events, Clock::time_point deadline) {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return beast::error::timeout;
      pollfd entry{.fd = socket, .events = events, .revents = 0};
      // An error or a hang-up counts as ready, so that the next step meets it.
      const int ready = ::poll(&entry, 1, static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
      if (ready > 0) return {};
      if (ready < 0 && errno != EINTR) return SystemError(errno);
    }
  }

  /// Runs a step of TLS until it is done, waiting for the socket as it asks, until `deadline`.
  template <class Step>
  beast::error_code Drive(Step step, Clock::time_point deadline) {
    for (;;) {
      // A step's failure is told apart by the reasons queued for this thread, so the queue starts empty.
      if (ERR_peek_error() != 0) ERR_clear_error();
      errno = 0;
      const int result = step();
      const int number = errno;
      if (result > 0) return {};
      const int reason = SSL_get_error(ssl_.get(), result);
      if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) {
        if (auto error = Wait(socket_, reason == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline)) return error;
        continue;
      }
      const unsigned long queued = ERR_peek_error();
      if (reason == SSL_ERROR_ZERO_RETURN) return asio::error::eof;
      if (reason == SSL_ERROR_SYSCALL && queued == 0) {
        return number != 0 ? SystemError(number) : beast::error_code(asio::ssl::error::stream_truncated);
      }
      if (ERR_GET_REASON(queued) == SSL_R_UNEXPECTED_EOF_WHILE_READING) return asio::ssl::error::stream_truncated;
      if (queued != 0) return {static_cast<int>(queued), asio::error::get_ssl_category()};
      return asio::error::fault;
    }
  }

  void Connect() {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int failed = ::getaddrinfo(url_.host.c_str(), std::to_string(url_.port).c_str(), &hints, &found)) {
      throw NetError(fmt::format("Could not find {}: {}", url_.host, ::gai_strerror(failed)));
    }
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
    const Clock::time_point deadline = Deadline();
    // Each address in turn, as long as time is left.
    beast::error_code error = asio::error::host_not_found;
    for (const addrinfo* address = found; address && error != beast::error::timeout; address = address->ai_next) {
      const int socket = ::socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (socket < 0) {
        error = SystemError(errno);
        continue;
      }
      error = {};
      if (::connect(socket, address->ai_addr, address->ai_addrlen) != 0) {
        error = errno == EINPROGRESS ? Wait(socket, POLLOUT, deadline) : SystemError(errno);
        int failure = 0;
        socklen_t length = sizeof failure;
        if (!error && ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &failure, &length) != 0) failure = errno;
        if (!error && failure != 0) error = SystemError(failure);
      }
      if (!error) {
        socket_ = socket;
        break;
      }
      ::close(socket);
    }
    if (error) {
      throw NetError(fmt::format("Could not connect to {}: {}", options_.url,
                                 error == beast::error::timeout ? "no answer in time" : error.message()));
    }
    const int noDelay = 1;  // A request is small, and waited for.
    ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    // Receives wait, each bounded by the request's time; sends do not (see `SocketWrite`).
    const int flags = ::fcntl(socket_, F_GETFL);
    if (flags < 0 || ::fcntl(socket_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      const int number = errno;
      Disconnect();
      throw NetError(fmt::format("Could not connect to {}: {}", options_.url, SystemError(number).message()));
    }
    link_.socket = socket_;
    link_.deadline = deadline;
    link_.waitMs = 0;
    link_.at = link_.end = 0;

    ssl_.reset(SSL_new(tls_.native_handle()));
    BIO* bio = ssl_ ? BIO_new(SocketMethod()) : nullptr;
    if (!bio) {
      Disconnect();
      throw NetError(fmt::format("Could not set up TLS for {}.", options_.url));
    }
    BIO_set_data(bio, &link_);
    SSL* ssl = ssl_.get();
    SSL_set_bio(ssl, bio, bio);
    // The certificate must name this host, as the address gives it.
    X509_VERIFY_PARAM* verify = SSL_get0_param(ssl);
    const bool isIp = IsIpAddress(url_.host);
    if (!isIp) SSL_set_tlsext_host_name(ssl, url_.host.c_str());
    if ((isIp ? X509_VERIFY_PARAM_set1_ip_asc(verify, url_.host.c_str())
              : X509_VERIFY_PARAM_set1_host(verify, url_.host.c_str(), url_.host.size())) != 1) {
      Disconnect();
      throw NetError(fmt::format("\"{}\" cannot be checked against a certificate.", url_.host));
    }
    SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
    error = Drive([ssl] { return SSL_connect(ssl); }, deadline);
    if (error) {
      const long verdict = SSL_get_verify_result(ssl);
      Disconnect();
      throw NetError(verdict == X509_V_OK
                         ? fmt::format("The secure handshake with {} failed: {}", options_.url,
                                       error == beast::error::timeout ? "no answer in time" : error.message())
                         : fmt::format("The certificate of {} is not trusted: {}", options_.url,
                                       X509_verify_cert_error_string(verdict)));
    }
  }

  beast::error_code Write(std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
      std::size_t written = 0;
      SSL* ssl = ssl_.get();
      if (auto error = Drive([&] { return SSL_write_ex(ssl, bytes.data(), bytes.size(), &written); }, deadline)) {
        return error;
      }
      bytes.remove_prefix(written);
    }
    return {};
  }

  /// Reads the answer into `parser`, from what is left of the connection's last read on.
  beast::error_code Read(http::response_parser<TextBody>& parser, Clock::time_point deadline) {
    for (;;) {
      while (buffer_.size() > 0) {
        beast::error_code error;
        const std::size_t used = parser.put(buffer_.data(), error);
        buffer_.consume(used);
        if (error == http::error::need_more) break;
        if (error) return error;
        if (parser.is_done()) return {};
        if (used == 0) break;
      }
      // The rest of a body of a stated length goes from TLS straight into the body, not through the buffer first.
      if (buffer_.size() == 0 && parser.is_header_done() && !parser.is_done() && !parser.chunked()) {
        if (const auto left = parser.content_length_remaining()) return ReadBody(parser, *left, deadline);
      }
      const auto room = buffer_.prepare(kTlsRecordBytes);
      std::size_t got = 0;
      SSL* ssl = ssl_.get();
      const beast::error_code error = Drive([&] { return SSL_read_ex(ssl, room.data(), room.size(), &got); }, deadline);
      if (error == asio::error::eof) {
        // An answer whose end is the connection's end is whole there; one that has not begun never came.
        if (!parser.got_some()) return http::error::end_of_stream;
        beast::error_code ended;
        parser.put_eof(ended);
        return ended;
      }
      if (error) return error;
      buffer_.commit(got);
    }
  }

  /// Reads the last `left` bytes of the answer's body into it. The parser has checked the stated length against its
  /// limit, and has reserved room for it.
  beast::error_code ReadBody(http::response_parser<TextBody>& parser, std::uint64_t left, Clock::time_point deadline) {
    std::string& body = parser.get().body();
    const std::size_t end = body.size() + static_cast<std::size_t>(left);
    SSL* ssl = ssl_.get();
    while (body.size() < end) {
      // The body grows by what a read may bring, a record, so that the room of a stated length that never comes is
      // not filled in ahead of it.
      const std::size_t at = body.size();
      body.resize(at + std::min(end - at, kTlsRecordBytes));
      std::size_t got = 0;
      const beast::error_code error =
          Drive([&] { return SSL_read_ex(ssl, body.data() + at, body.size() - at, &got); }, deadline);
      if (error == asio::error::eof) return http::error::partial_message;
      if (error) return error;
      body.resize(at + got);
    }
    return {};
  }

  /// Sends the request, its first record in `first_` and then `rest` of its body, and reads the answer.
  std::pair<beast::error_code, http::response<TextBody>> Exchange(std::string_view rest, bool head) {
    const Clock::time_point deadline = Deadline();
    link_.deadline = deadline;
    beast::error_code error = Write(first_, deadline);
    if (!error) error = Write(rest, deadline);
    http::response_parser<TextBody> parser;
    parser.body_limit(options_.responseLimit);
    // The answer to HEAD states the length of a body that does not follow.
    parser.skip(head);
    if (!error) error = Read(parser, deadline);
    if (error) return {error, {}};
    return {error, parser.release()};
  }

  const HttpsClientOptions options_;
  Url url_;
  std::string hostHeader_;
  asio::ssl::context tls_ = ModernTlsContext(asio::ssl::context::tls_client);
  int socket_ = -1;
  Link link_;
  std::unique_ptr<SSL, FreeSsl> ssl_;
  beast::flat_buffer buffer_;
  /// The room in which each request's first record is written.
  std::string first_;
};

HttpsClient::HttpsClient(HttpsClientOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
HttpsClient::~HttpsClient() = default;
HttpResponse HttpsClient::Send(std::string_view method, std::string_view target, std::string_view body,
                               std::string_view contentType) {
  return impl_->Send(method, target, body, contentType);
}
void HttpsClient::Disconnect() { impl_->Disconnect(); }

}  // namespace orvessa::net
