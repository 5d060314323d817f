#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <array>
#include <optional>

#include "platform/net/https.h"
#include "platform/net/internal/first_record.h"
#include "platform/net/internal/websocket_session.h"
#include "platform/net/net_error.h"
#include "platform/net/url.h"

namespace orvessa::net {

using namespace internal;
namespace http = beast::http;

namespace {

using Stream = asio::ssl::stream<beast::tcp_stream>;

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
    if (options_.trustSystem) tls_.set_default_verify_paths();
    if (!options_.trustedCertificatePem.empty()) {
      beast::error_code error;
      tls_.add_certificate_authority(asio::buffer(options_.trustedCertificatePem), error);
      if (error) throw NetError("The trusted certificate is no PEM certificate.");
    }
  }

  HttpResponse Send(std::string_view method, std::string_view target, std::string_view body,
                    std::string_view contentType) {
    http::request<http::string_body> request(http::string_to_verb(method), std::string(target), 11);
    request.set(http::field::host, hostHeader_);
    request.set(http::field::user_agent, "orvessa");
    if (!body.empty() || method == "POST") {
      request.set(http::field::content_type, contentType);
      request.body() = std::string(body);
    }
    request.keep_alive(true);
    request.prepare_payload();
    for (int attempt = 0;; ++attempt) {
      const bool reused = stream_.has_value();
      if (!reused) Connect();
      auto [error, response] = Exchange(request);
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
    if (!stream_) return;
    beast::error_code ignored;
    beast::get_lowest_layer(*stream_).socket().close(ignored);
    stream_.reset();
    buffer_.clear();
  }

 private:
  std::chrono::milliseconds Timeout() const {
    return std::chrono::milliseconds(static_cast<std::int64_t>(options_.timeoutSeconds * 1000));
  }

  /// Runs the loop until `operation` has completed, and gives its error.
  template <class Operation>
  beast::error_code Run(Operation operation) {
    std::optional<beast::error_code> result;
    operation([&](beast::error_code error, auto&&...) { result = error; });
    io_.restart();
    io_.run();
    return result.value_or(asio::error::operation_aborted);
  }

  void Connect() {
    tcp::resolver resolver(io_);
    tcp::resolver::results_type endpoints;
    beast::error_code error = Run([&](auto done) {
      resolver.async_resolve(url_.host, std::to_string(url_.port), [&, done](beast::error_code e, auto results) {
        endpoints = std::move(results);
        done(e);
      });
    });
    if (error) throw NetError(fmt::format("Could not find {}: {}", url_.host, error.message()));
    stream_.emplace(io_, tls_);
    SSL* ssl = stream_->native_handle();
    if (!IsIpAddress(url_.host)) SSL_set_tlsext_host_name(ssl, url_.host.c_str());
    stream_->set_verify_callback(asio::ssl::host_name_verification(url_.host));
    auto& tcp = beast::get_lowest_layer(*stream_);
    tcp.expires_after(Timeout());
    error = Run([&](auto done) { tcp.async_connect(endpoints, [done](beast::error_code e, auto&&) { done(e); }); });
    if (error) {
      stream_.reset();
      throw NetError(fmt::format("Could not connect to {}: {}", options_.url,
                                 error == beast::error::timeout ? "no answer in time" : error.message()));
    }
    tcp.socket().set_option(tcp::no_delay(true), error);  // A request is small, and waited for.
    error = Run([&](auto done) { stream_->async_handshake(asio::ssl::stream_base::client, done); });
    if (error) {
      const long verdict = SSL_get_verify_result(ssl);
      stream_.reset();
      throw NetError(verdict == X509_V_OK
                         ? fmt::format("The secure handshake with {} failed: {}", options_.url, error.message())
                         : fmt::format("The certificate of {} is not trusted: {}", options_.url,
                                       X509_verify_cert_error_string(verdict)));
    }
  }

  std::pair<beast::error_code, http::response<http::string_body>> Exchange(
      const http::request<http::string_body>& request) {
    auto& tcp = beast::get_lowest_layer(*stream_);
    tcp.expires_after(Timeout());
    // The header and the body's first bytes in one record, so that the server wakes once for a small request.
    std::size_t inFirst = 0;
    const std::string first = internal::FirstRecord(request, &inFirst);
    const std::array<asio::const_buffer, 2> wire{asio::buffer(first), asio::buffer(request.body()) + inFirst};
    beast::error_code error =
        Run([&](auto done) { asio::async_write(*stream_, wire, [done](beast::error_code e, auto) { done(e); }); });
    http::response_parser<http::string_body> parser;
    parser.body_limit(options_.responseLimit);
    // The answer to HEAD states the length of a body that does not follow.
    parser.skip(request.method() == http::verb::head);
    if (!error) {
      // Room for a few records, so that the answer is taken a record at a time: the reader asks only for what the
      // buffer has room for, at least 512 bytes, and each step of an answer read in small steps costs a pass through
      // the loop.
      buffer_.reserve(kReadRoom);
      error = Run([&](auto done) {
        http::async_read(*stream_, buffer_, parser, [done](beast::error_code e, auto) { done(e); });
      });
    }
    if (error) return {error, {}};
    return {error, parser.release()};
  }

  asio::io_context io_{1};
  const HttpsClientOptions options_;
  Url url_;
  std::string hostHeader_;
  asio::ssl::context tls_ = ModernTlsContext(asio::ssl::context::tls_client);
  std::optional<Stream> stream_;
  beast::flat_buffer buffer_;
};

HttpsClient::HttpsClient(HttpsClientOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
HttpsClient::~HttpsClient() = default;
HttpResponse HttpsClient::Send(std::string_view method, std::string_view target, std::string_view body,
                               std::string_view contentType) {
  return impl_->Send(method, target, body, contentType);
}
void HttpsClient::Disconnect() { impl_->Disconnect(); }

}  // namespace orvessa::net
