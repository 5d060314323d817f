#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/certificate.h"

namespace orvessa::net {

struct HttpRequest {
  std::string method;  ///< "GET", "POST", ...
  std::string target;  ///< The path with its query.
  std::string body;
  std::string peer;  ///< The other side's address and port.
  /// Empty room that the server kept from answers before, in which the answer's body may be built, so that building
  /// it allocates nothing; and none needs to be.
  std::string answerRoom = {};
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  /// What the handler is done with and hands back to the server, such as the request's body: freed, or kept for
  /// another answer, on the thread that allocated it.
  std::string spent = {};
};

/// Answers one request; called on one of the server's handler threads, several at a time, never on those that read
/// and write the network. What it throws becomes a 500.
using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

/// Takes the answer to a request, once, on any thread.
using HttpReply = std::function<void(HttpResponse)>;
/// Takes a request on a network thread and must not block it: it hands the work on, and replies when it is done. It
/// gives up every reply before the server is destroyed.
using HttpDispatcher = std::function<void(HttpRequest, HttpReply)>;

struct HttpsServerOptions {
  std::string address = "127.0.0.1";  ///< An address of this host, or "0.0.0.0" for all.
  std::uint16_t port = 0;             ///< 0 asks the system for a free one.
  ServerCertificate certificate;
  /// A larger request gets 413 and its connection is closed. Its framing and trailers may add a bounded amount.
  std::size_t bodyLimit = 1 << 20;
  /// Of the bodies of all requests at once, from their first byte until they are answered, and of the answers until
  /// they are out, beyond a small part of each that ordinary requests and answers fit in. A request whose body would
  /// take more is refused with 503 before more of it is read, or 413 when it alone is larger; so is an answer with
  /// 503, or 500 when it alone is larger. In their place the slowest bodies and answers under way for a second are
  /// refused (an answer's connection is closed), when they move at under half the pace of the one in need (a new
  /// answer's is taken to be 1 MiB/s) and that makes all the room it needs. 0 for a quarter of the machine's memory,
  /// at most 512 MiB.
  std::size_t bodyMemory = 0;
  /// The clock that the paces of bodies and answers are judged by; the steady clock when empty.
  std::function<std::chrono::steady_clock::time_point()> paceClock;
  /// For the handshake, and for a request to arrive whole from its first byte; a large body has a little longer, as
  /// long as it keeps arriving at a modest pace.
  double requestSeconds = 10;
  double idleSeconds = 60;  ///< A kept-alive connection that sends no request for so long is closed.
  /// For an answer to go out whole; a large one has longer, as long as the peer keeps reading it at a modest pace.
  double writeSeconds = 30;
  double stopSeconds = 60;  ///< How long `Stop` waits for the requests under way to be answered.
  /// Connections open at once, beyond which the longest idle is closed for a new one; 0 for as many as the process's
  /// limit on open files leaves room for, less a reserve for everything else.
  std::size_t connectionLimit = 0;
  int threads = 8;         ///< So many requests are handled at once, each on a thread of its own.
  int networkThreads = 4;  ///< Those that only read requests and write answers.
};

/// An HTTPS server, TLS 1.2 or later, on threads of its own. Connections are kept alive between requests. A request
/// that is malformed or too large gets an error status and its connection is closed; one that is too slow to arrive
/// has its connection closed. The others go on.
class HttpsServer {
 public:
  /// Listens at once. Throws NetError when the address is not this host's, the port is taken, or the certificate is
  /// wrong.
  HttpsServer(HttpsServerOptions options, HttpHandler handler);
  /// The same, with the requests handed to `dispatch`, which runs them where it will; `threads` is then unused.
  HttpsServer(HttpsServerOptions options, HttpDispatcher dispatch);
  /// Stops.
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  /// Accepts no more connections, lets the requests being handled finish and answer, then closes everything and
  /// waits for the threads. Not from a handler.
  void Stop();

  std::string Address() const;
  std::uint16_t Port() const;
  /// What the bodies and answers under way hold now of `bodyMemory`.
  std::size_t MemoryHeld() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

struct HttpsClientOptions {
  std::string url;  ///< https://host[:port]; plain http is refused.
  /// A certificate in PEM form to trust beside the system's; the server's name must match its certificate either way.
  std::string trustedCertificatePem;
  bool trustSystem = true;     ///< Whether the system's certificate authorities count.
  double timeoutSeconds = 30;  ///< For connecting, and for each request until its answer is in.
  std::size_t responseLimit = 256 << 20;
};

/// A blocking HTTPS client on one kept-alive connection. One thread at a time.
class HttpsClient {
 public:
  /// Throws NetError for a URL that is not https, or a trusted certificate that is no PEM certificate.
  explicit HttpsClient(HttpsClientOptions options);
  ~HttpsClient();
  HttpsClient(const HttpsClient&) = delete;
  HttpsClient& operator=(const HttpsClient&) = delete;

  /// Sends one request at the URL's host and waits for the answer, of whatever status. Throws NetError when there is
  /// none: no connection, an untrusted server, a timeout. A kept-alive connection that the server had closed is
  /// replaced once, before anything of the request has been answered.
  HttpResponse Send(std::string_view method, std::string_view target, std::string_view body = {},
                    std::string_view contentType = "application/json");
  /// Drops the connection; the next request makes a new one.
  void Disconnect();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvessa::net
