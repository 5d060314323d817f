#include <fmt/format.h>
#include <gmock/gmock.h>
#include <openssl/pkcs12.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "platform/net/certificate.h"
#include "platform/net/https.h"
#include "platform/net/internal/body_budget.h"
#include "platform/net/net_error.h"
#include "support/cutting_proxy.h"
#include "support/raw_tls.h"

namespace orvessa::net {
namespace {

using namespace std::chrono_literals;

const ServerCertificate& LocalCertificate() {
  static const ServerCertificate certificate =
      GenerateSelfSignedCertificate("test", {"127.0.0.1", "localhost"}, "0123456789abcdef", 30);
  return certificate;
}

class HttpsTest : public testing::Test {
 protected:
  HttpsServer& Serve(HttpHandler handler, HttpsServerOptions options = {}) {
    if (options.certificate.pkcs12.empty()) options.certificate = LocalCertificate();
    server_.emplace(std::move(options), std::move(handler));
    return *server_;
  }

  HttpsClientOptions Trusting(std::string pem = CertificatePem(LocalCertificate()), std::string host = "127.0.0.1") {
    return {.url = fmt::format("https://{}:{}", host, server_->Port()),
            .trustedCertificatePem = std::move(pem),
            .trustSystem = false,
            .timeoutSeconds = 5};
  }

  static HttpResponse Echo(const HttpRequest& request) {
    return {200, "text/plain", fmt::format("{} {} {}", request.method, request.target, request.body)};
  }

  std::optional<HttpsServer> server_;
};

TEST_F(HttpsTest, AnswersManyClientsAtOnceEachOnAKeptAliveConnection) {
  std::atomic<int> running = 0, most = 0;
  std::set<std::string> peers;
  std::mutex mutex;
  Serve(
      [&](const HttpRequest& request) {
        {
          std::lock_guard lock(mutex);
          peers.insert(request.peer);
        }
        most = std::max(most.load(), ++running);
        std::this_thread::sleep_for(20ms);
        --running;
        return Echo(request);
      },
      {.threads = 8});
  std::vector<std::future<void>> clients;
  for (int c = 0; c < 8; ++c) {
    clients.push_back(std::async(std::launch::async, [&, c] {
      HttpsClient client(Trusting());
      for (int i = 0; i < 5; ++i) {
        const HttpResponse answer = client.Send("POST", "/x?y=1", fmt::format("{}.{}", c, i));
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, fmt::format("POST /x?y=1 {}.{}", c, i));
      }
    }));
  }
  for (auto& client : clients) client.get();
  EXPECT_GT(most, 1);
  EXPECT_EQ(peers.size(), 8u) << "one connection for each client";
}

TEST_F(HttpsTest, TrustsOnlyTheGivenCertificateForItsOwnNames) {
  const ServerCertificate other = GenerateSelfSignedCertificate("other", {"127.0.0.1"}, "fedcba9876543210", 30);
  const ServerCertificate elsewhere = GenerateSelfSignedCertificate("elsewhere", {"elsewhere.example"}, "p", 30);
  // The server packs its certificate from PEM files, as the server's command line reads them.
  Serve(Echo, {.certificate = ServerCertificateFromPem(CertificatePem(elsewhere), PrivateKeyPem(elsewhere))});
  for (const HttpsClientOptions& options : {Trusting(""), Trusting(CertificatePem(other)),
                                            Trusting(CertificatePem(elsewhere)),  // the name does not match
                                            Trusting(CertificatePem(elsewhere), "localhost")}) {
    HttpsClient client(options);
    try {
      client.Send("GET", "/");
      ADD_FAILURE() << "trusted " << options.url;
    } catch (const NetError& error) {
      EXPECT_TRUE(std::string_view(error.what()).find("not trusted") != std::string_view::npos) << error.what();
    }
  }
  Serve(Echo);
  EXPECT_EQ(HttpsClient(Trusting(CertificatePem(LocalCertificate()), "localhost")).Send("GET", "/").status, 200);

  EXPECT_THROW(HttpsClient({.url = "http://127.0.0.1:1"}), NetError) << "plain http";
  EXPECT_THROW(HttpsClient({.url = "https://127.0.0.1:1", .trustedCertificatePem = "junk"}), NetError);
  EXPECT_THROW(ServerCertificateFromPem(CertificatePem(other), PrivateKeyPem(elsewhere)), NetError);
}

TEST_F(HttpsTest, RefusesOversizedMalformedAndSlowRequestsAndGoesOn) {
  std::atomic<int> handled = 0;
  Serve(
      [&](const HttpRequest& request) {
        ++handled;
        if (request.target == "/throw") throw std::runtime_error("no such thing");
        return Echo(request);
      },
      {.bodyLimit = 1000, .requestSeconds = 0.5, .idleSeconds = 0.5});
  HttpsClient client(Trusting());
  EXPECT_EQ(client.Send("POST", "/", std::string(1000, 'a')).status, 200);
  EXPECT_EQ(client.Send("POST", "/", std::string(5000, 'a')).status, 413);
  EXPECT_EQ(client.Send("POST", "/a b").status, 400) << "a space in the target";
  EXPECT_EQ(client.Send("GET", "/" + std::string(20000, 'a')).status, 431) << "a header beyond its limit";
  const HttpResponse failed = client.Send("GET", "/throw");
  EXPECT_EQ(failed.status, 500);
  EXPECT_TRUE(failed.body.find("no such thing") != std::string::npos);
  EXPECT_EQ(handled, 2) << "what was refused never reached the handler";
  // HEAD gets the header alone, and the connection goes on.
  const HttpResponse head = client.Send("HEAD", "/");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.body, "");
  EXPECT_EQ(client.Send("GET", "/").body, "GET / ");

  // Idle past the server's patience: it closes the connection, and the next request takes a new one.
  std::this_thread::sleep_for(800ms);
  EXPECT_EQ(client.Send("POST", "/", "again").body, "POST / again");

  // A request that does not arrive whole in time is dropped with its connection, long before the client would give
  // up, and never handled; the client sends it once more, on a new connection.
  test::CuttingProxy proxy(server_->Port());
  HttpsClientOptions throughProxy = Trusting();
  throughProxy.url = fmt::format("https://127.0.0.1:{}", proxy.Port());
  HttpsClient slow(throughProxy);
  EXPECT_EQ(slow.Send("POST", "/", "first").status, 200);
  proxy.StallNextRequest();
  EXPECT_EQ(slow.Send("POST", "/", "stalled").body, "POST / stalled");
  EXPECT_EQ(handled, 7);
}

TEST_F(HttpsTest, AClientCutOffWhileItStillSendsIsToldSoWithoutASignalAndGoesOn) {
  Serve(Echo, {.bodyLimit = 1000});
  HttpsClient client(Trusting());
  // Refused after its header, the rest of the body meets a closed connection: an error, never SIGPIPE.
  for (int i = 0; i < 3; ++i) {
    try {
      EXPECT_EQ(client.Send("POST", "/", std::string(16 << 20, 'a')).status, 413);
    } catch (const NetError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("failed")) << error.what();
    }
    EXPECT_EQ(client.Send("POST", "/", "after").body, "POST / after");
  }
}

TEST_F(HttpsTest, AClientGivesUpOnAnAnswerBeyondItsLimitOrItsTimeAndGoesOn) {
  std::promise<void> gaveUp;
  const std::shared_future<void> released = gaveUp.get_future().share();
  Serve([&](const HttpRequest& request) {
    if (request.target == "/large") return HttpResponse{200, "text/plain", std::string(300 << 10, 'a')};
    // Held until the client has given up, or long past its time.
    if (request.target == "/slow") released.wait_for(20s);
    return Echo(request);
  });
  HttpsClientOptions options = Trusting();
  options.responseLimit = 100 << 10;
  HttpsClient client(options);
  EXPECT_EQ(client.Send("GET", "/").body, "GET / ");
  try {
    client.Send("GET", "/large");
    ADD_FAILURE() << "an answer beyond the limit was taken";
  } catch (const NetError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("failed")) << error.what();
  }
  EXPECT_EQ(client.Send("GET", "/after").body, "GET /after ");

  options.timeoutSeconds = 1;
  HttpsClient impatient(options);
  try {
    impatient.Send("GET", "/slow");
    ADD_FAILURE() << "waited past its time";
  } catch (const NetError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("did not answer in time")) << error.what();
  }
  gaveUp.set_value();
  EXPECT_EQ(client.Send("GET", "/again").body, "GET /again ");
}

/// A socket that listens on a free loopback port, and the port; -1 where none could be had.
std::pair<int, std::uint16_t> ListenOnLoopback() {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
      ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener >= 0) ::close(listener);
    return {-1, 0};
  }
  return {listener, ntohs(address.sin_port)};
}

TEST(HttpsClient, GivesUpInItsTimeOnAPeerThatKeepsSendingAByteNowAndThen) {
  // A peer that begins a TLS record of 16 KiB and then sends a byte of it every 50 ms, for far longer than the
  // client's time: each receive finds something, but the handshake as a whole must end in time.
  const auto [listener, port] = ListenOnLoopback();
  ASSERT_GE(listener, 0);
  std::atomic<bool> done = false;
  std::thread peer([&] {
    const int socket = ::accept(listener, nullptr, nullptr);
    const char header[] = {0x16, 0x03, 0x03, 0x40, 0x00};
    bool sent = socket >= 0 && ::send(socket, header, sizeof header, MSG_NOSIGNAL) == sizeof header;
    for (int i = 0; sent && !done && i < 200; ++i) {
      std::this_thread::sleep_for(50ms);
      sent = ::send(socket, "x", 1, MSG_NOSIGNAL) == 1;
    }
    if (socket >= 0) ::close(socket);
  });
  const auto began = std::chrono::steady_clock::now();
  try {
    HttpsClient({.url = fmt::format("https://127.0.0.1:{}", port), .trustSystem = false, .timeoutSeconds = 1})
        .Send("GET", "/");
    ADD_FAILURE() << "a handshake that never ended was taken";
  } catch (const NetError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("no answer in time")) << error.what();
  }
  // Well before the peer would stop by itself, 10 s on.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
  done = true;
  peer.join();
  ::close(listener);
}

TEST_F(HttpsTest, AnAnswerCutOffPartWayThroughItsBodyFailsRatherThanComingShort) {
  const std::string large(1 << 20, 'a');
  Serve([&](const HttpRequest& request) {
    return request.target == "/large" ? HttpResponse{200, "text/plain", large} : Echo(request);
  });
  test::CuttingProxy proxy(server_->Port());
  HttpsClientOptions options = Trusting();
  options.url = fmt::format("https://127.0.0.1:{}", proxy.Port());
  // Past the handshake, the header and the first records of the body, on a new connection, which is not asked again.
  proxy.CutAnswersAfter(300 << 10);
  try {
    HttpsClient(options).Send("GET", "/large");
    ADD_FAILURE() << "an answer cut short was taken";
  } catch (const NetError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("failed")) << error.what();
  }
  EXPECT_TRUE(proxy.HasCut());
  proxy.Restore();
  EXPECT_TRUE(HttpsClient(options).Send("GET", "/large").body == large) << "the answer was cut short";
}

TEST(HttpsClient, RefusesAnAnswerWhosePeerEndsTlsCleanlyBeforeItsStatedLength) {
  // A peer that states a body of 100,000 bytes, sends 40,000 of them in records of their own after the header, and
  // then ends TLS as a server does that gives up on a connection: a close, not a cut.
  std::signal(SIGPIPE, SIG_IGN);  // Should the client leave first, the peer's writes fail rather than end the test.
  const ServerCertificate& certificate = LocalCertificate();
  const unsigned char* der = certificate.pkcs12.data();
  PKCS12* bundle = d2i_PKCS12(nullptr, &der, static_cast<long>(certificate.pkcs12.size()));
  EVP_PKEY* key = nullptr;
  X509* own = nullptr;
  ASSERT_TRUE(bundle && PKCS12_parse(bundle, certificate.password.c_str(), &key, &own, nullptr) == 1);
  PKCS12_free(bundle);
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  ASSERT_EQ(SSL_CTX_use_certificate(context, own), 1);
  ASSERT_EQ(SSL_CTX_use_PrivateKey(context, key), 1);
  X509_free(own);
  EVP_PKEY_free(key);
  const auto [listener, port] = ListenOnLoopback();
  ASSERT_GE(listener, 0);
  std::thread peer([&] {
    const int socket = ::accept(listener, nullptr, nullptr);
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) == 1) {
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const int read = SSL_read(ssl, buffer, sizeof buffer);
        if (read <= 0) break;
        request.append(buffer, static_cast<std::size_t>(read));
      }
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n";
      const std::string piece(10000, 'a');
      bool sent = SSL_write(ssl, head.data(), static_cast<int>(head.size())) > 0;
      for (int i = 0; sent && i < 4; ++i) sent = SSL_write(ssl, piece.data(), static_cast<int>(piece.size())) > 0;
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::close(socket);
  });
  try {
    HttpsClient({.url = fmt::format("https://127.0.0.1:{}", port),
                 .trustedCertificatePem = CertificatePem(certificate),
                 .trustSystem = false,
                 .timeoutSeconds = 10})
        .Send("GET", "/");
    ADD_FAILURE() << "an answer cut short was taken";
  } catch (const NetError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("failed")) << error.what();
  }
  peer.join();
  ::close(listener);
  SSL_CTX_free(context);
}

TEST_F(HttpsTest, BoundsEveryPartOfARequestAndAnswersBeforeReadingMore) {
  std::atomic<int> handled = 0;
  Serve(
      [&](const HttpRequest& request) {
        ++handled;
        return Echo(request);
      },
      {.bodyLimit = 1000, .requestSeconds = 5});
  const std::string chunked = "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
  std::string smallChunksWithLongExtensions;
  for (int i = 0; i < 200; ++i) smallChunksWithLongExtensions += "1;e=" + std::string(2000, 'e') + "\r\nx\r\n";
  std::string manyChunks;
  for (int i = 0; i < 50; ++i) manyChunks += "64\r\n" + std::string(100, 'b') + "\r\n";
  const std::string endless(4 << 20, 'a');  // never ends its line: the server must answer long before
  const struct {
    std::string_view what;
    std::string request;
    int status;
  } cases[] = {
      {"a request line without end", "GET /" + endless, 431},
      {"a header line without end", "GET / HTTP/1.1\r\nHost: x\r\nX-A: " + endless, 431},
      {"a chunk extension without end", chunked + "1;ext=" + endless, 400},
      {"a chunk size beyond any length", chunked + std::string(100, '1') + "\r\n", 400},
      {"small chunks whose extensions add up", chunked + smallChunksWithLongExtensions + "0\r\n\r\n", 413},
      {"trailers without end", chunked + "1\r\nx\r\n0\r\nX-T: " + endless, 400},
      {"chunks beyond the body's limit", chunked + manyChunks + "0\r\n\r\n", 413},
      {"a length beyond the body's limit", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 300000000\r\n\r\n", 413},
      {"a malformed chunk", chunked + "zz\r\n", 400},
  };
  for (const auto& hostile : cases) {
    test::RawTlsClient client(server_->Port());
    ASSERT_TRUE(client.IsOpen()) << hostile.what;
    client.Send(hostile.request);
    EXPECT_EQ(client.Status(), hostile.status) << hostile.what;
  }
  EXPECT_EQ(handled, 0) << "nothing refused reached the handler";

  // Well within the bounds, chunked with extensions and trailers, the request is served.
  test::RawTlsClient fair(server_->Port());
  fair.Send(chunked + "3;name=value\r\nabc\r\n2\r\nde\r\n0\r\nX-Sum: 5\r\n\r\n");
  EXPECT_EQ(fair.Status(), 200);
  EXPECT_EQ(handled, 1);
}

TEST_F(HttpsTest, ClosesAPeerThatStopsKeepingUpItsRequestAndServesOneThatKeepsComing) {
  std::atomic<int> handled = 0;
  Serve(
      [&](const HttpRequest& request) {
        ++handled;
        return HttpResponse{200, "text/plain", std::to_string(request.body.size())};
      },
      {.bodyLimit = 8 << 20, .requestSeconds = 0.5, .idleSeconds = 30});
  const std::string large = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(4 << 20) + "\r\n\r\n";
  const std::string most(3 << 20, 'a');  // earns a minute and a half at the slowest pace, were it all taken at once
  const struct {
    std::string_view what;
    std::string first;
    std::string dribble;  ///< Then sent every 100 ms.
  } cases[] = {
      {"a header a byte at a time", "GET / HTTP/1.1\r\nHost: x\r\n", "X"},
      {"most of a body, then nothing", large + most, ""},
      {"most of a body, then a byte at a time", large + most, "a"},
  };
  for (const auto& slow : cases) {
    test::RawTlsClient peer(server_->Port());
    ASSERT_TRUE(peer.Push(slow.first)) << slow.what;
    const auto began = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - began < 5s && (slow.dribble.empty() || peer.Push(slow.dribble)) &&
           !peer.Closed(100ms)) {
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, 4s) << slow.what << ": still open";
  }
  EXPECT_EQ(handled, 0);

  // A large body that keeps coming, a little each span, is served however long it takes as a whole.
  test::RawTlsClient steady(server_->Port());
  ASSERT_TRUE(steady.Push(large));
  const std::string piece(64 << 10, 'b');
  for (int i = 0; i < 64; ++i) {
    ASSERT_TRUE(steady.Push(piece)) << i;
    std::this_thread::sleep_for(i % 16 == 0 ? 400ms : 5ms);
  }
  EXPECT_EQ(steady.Status(), 200);
  EXPECT_EQ(handled, 1);
}

/// A clock for the server's paces that moves only when the test moves it, so that what the server makes of them does
/// not depend on the machine's speed.
struct PaceClock {
  std::function<std::chrono::steady_clock::time_point()> Get() {
    return [this] { return std::chrono::steady_clock::time_point(std::chrono::seconds(seconds.load())); };
  }
  std::atomic<int> seconds = 0;
};

/// Those of `peers` that are answered 503, taken out: once `expected` have been, and then any more within a while.
std::size_t Refused(std::vector<std::unique_ptr<test::RawTlsClient>>& peers, std::size_t expected) {
  std::size_t refused = 0;
  auto look = [&](std::chrono::milliseconds patience) {
    for (auto& peer : peers) {
      if (peer && peer->Status(patience) == 503) {
        peer.reset();
        ++refused;
      }
    }
  };
  for (const auto deadline = std::chrono::steady_clock::now() + 30s;
       refused < expected && std::chrono::steady_clock::now() < deadline;) {
    look(20ms);
  }
  look(300ms);
  std::erase(peers, nullptr);
  return refused;
}

/// Waits a while for the server to hold, of its budget for bodies and answers, what `holding` accepts.
bool Holds(const HttpsServer& server, const std::function<bool(std::size_t)>& holding) {
  for (const auto deadline = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < deadline;) {
    if (holding(server.MemoryHeld())) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}
bool Holds(const HttpsServer& server, std::size_t bytes) {
  return Holds(server, [bytes](std::size_t held) { return held == bytes; });
}

TEST_F(HttpsTest, BodiesArrivingAtOnceShareABudgetAndTheSlowestAreRefusedFirst) {
  std::atomic<int> handled = 0;
  PaceClock paces;
  HttpsServer& server = Serve(
      [&](const HttpRequest& request) {
        ++handled;
        return HttpResponse{200, "text/plain", std::to_string(request.body.size())};
      },
      {.bodyLimit = 12 << 20, .bodyMemory = 8 << 20, .paceClock = paces.Get(), .requestSeconds = 10});
  auto header = [](std::size_t length) {
    return fmt::format("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: {}\r\n\r\n", length);
  };
  {
    test::RawTlsClient alone(server_->Port());
    alone.Send(header(10 << 20));
    EXPECT_EQ(alone.Status(), 413) << "a body larger than all bodies may be together, refused before it is sent";
  }
  // Four peers each send three quarters of a 4 MiB body and hold it: two fit, and the other two are refused as the
  // budget runs out, before the rest of theirs is read. None has been under way long enough to be judged by its pace,
  // so none is refused for another. Each of the first two is read whole before the next sends, as bodies that grow
  // side by side could each be refused halfway.
  const std::string most(3 << 20, 'a'), rest(1 << 20, 'b');
  std::vector<std::unique_ptr<test::RawTlsClient>> peers;
  for (std::size_t i = 0; i < 4; ++i) {
    peers.push_back(std::make_unique<test::RawTlsClient>(server_->Port()));
    peers.back()->Send(header(4 << 20) + most);
    const std::size_t holding = (i + 1) * (most.size() - internal::kUnbudgetedBytes);
    if (i < 2) ASSERT_TRUE(Holds(server, [&](std::size_t held) { return held >= holding; })) << server.MemoryHeld();
  }
  EXPECT_EQ(Refused(peers, 2), 2u);
  // Meanwhile an ordinary request is served.
  HttpsClient client(Trusting());
  EXPECT_EQ(client.Send("POST", "/", std::string(1000, 'c')).body, "1000");
  // A minute on, those that hold the budget have sent nothing meanwhile: an upload that comes at the link's speed
  // takes the room of the slowest, which is refused, and only as many as it needs.
  paces.seconds += 60;
  EXPECT_EQ(client.Send("POST", "/", std::string(3 << 20, 'c')).body, std::to_string(3 << 20));
  EXPECT_EQ(Refused(peers, 1), 1u);
  // The last is served whole, and what everyone held is free again.
  ASSERT_EQ(peers.size(), 1u);
  ASSERT_TRUE(peers[0]->Send(rest));
  EXPECT_EQ(peers[0]->Status(), 200);
  peers.clear();
  EXPECT_TRUE(Holds(server, 0));
  EXPECT_EQ(client.Send("POST", "/", std::string(7 << 20, 'c')).body, std::to_string(7 << 20));
  EXPECT_EQ(handled, 4);
}

TEST_F(HttpsTest, AnswersHeldForSlowReadersShareTheBudgetAndTheSlowestMakeWay) {
  // Many times what the sockets between take at once.
  const std::string file(16 << 20, 'f');
  PaceClock paces;
  HttpsServer& server = Serve(
      [&](const HttpRequest& request) {
        return HttpResponse{200, "text/plain", request.target == "/file" ? file : "small"};
      },
      {.bodyMemory = 40 << 20, .paceClock = paces.Get(), .stopSeconds = 0.5});
  // Readers that take nothing of a large answer each hold theirs: two fit, the third is refused.
  auto reader = [&] {
    auto peer = std::make_unique<test::RawTlsClient>(server.Port(), 64 << 10);
    peer->Send("GET /file HTTP/1.1\r\nHost: x\r\n\r\n");
    return peer;
  };
  auto first = reader();
  EXPECT_EQ(first->Status(), 200);
  auto second = reader();
  EXPECT_EQ(second->Status(), 200);
  EXPECT_EQ(reader()->Status(), 503) << "a third answer held beyond the budget";
  // Small answers are not held back.
  HttpsClient client(Trusting());
  EXPECT_EQ(client.Send("GET", "/").body, "small");
  // A minute on, a new reader takes the room of one of those that have taken nearly nothing, whose connection closes.
  paces.seconds += 60;
  auto third = reader();
  EXPECT_EQ(third->Status(), 200);
  // What each then gets of the rest of its answer: the whole, or what was under way when its connection closed.
  auto rest = [&](test::RawTlsClient& peer) {
    std::string got;
    for (const auto deadline = std::chrono::steady_clock::now() + 30s; got.size() + (16 << 10) < file.size() &&
                                                                       std::chrono::steady_clock::now() < deadline &&
                                                                       peer.Read(got, 1 << 20, 100ms);) {
    }
    return got.size() + (16 << 10) >= file.size();  // less what came with the status
  };
  const bool firstWhole = rest(*first), secondWhole = rest(*second);
  EXPECT_NE(firstWhole, secondWhole) << "one made way, the other read its answer whole";
  first.reset();
  second.reset();
  third.reset();
  EXPECT_TRUE(Holds(server, 0)) << server.MemoryHeld();
  // One that still holds its answer after Stop has waited for it goes with the server, room and all.
  auto late = reader();
  EXPECT_EQ(late->Status(), 200);
  server_.reset();
}

TEST_F(HttpsTest, AnAnswerGoesOutWholeToAPeerThatReadsSlowlyButSteadily) {
  // Larger than the sockets between take at once.
  const std::string large(4 << 20, 'a'), larger(16 << 20, 'b');
  std::atomic<int> largerAsked = 0;
  Serve(
      [&](const HttpRequest& request) {
        if (request.target != "/") ++largerAsked;
        return HttpResponse{200, "text/plain", request.target == "/" ? large : larger};
      },
      {.writeSeconds = 1});
  test::CuttingProxy proxy(server_->Port());
  HttpsClientOptions slowly = Trusting();
  slowly.url = fmt::format("https://127.0.0.1:{}", proxy.Port());
  slowly.timeoutSeconds = 30;
  proxy.SlowAnswers(1 << 20);  // Four seconds for the answer, each second well above the slowest pace.
  HttpsClient client(slowly);
  EXPECT_TRUE(client.Send("GET", "/").body == large) << "the answer was cut short";
  // One that stops reading is dropped after a span or two, not held: the client then fails, or asks again on a new
  // connection once it reads again.
  proxy.SlowAnswers(0);
  proxy.HoldAnswers(true);
  auto held = std::async(std::launch::async, [&] { return client.Send("GET", "/larger"); });
  std::this_thread::sleep_for(3s);
  proxy.HoldAnswers(false);
  bool dropped = false;
  try {
    held.get();
    dropped = largerAsked == 2;
  } catch (const NetError&) {
    dropped = true;
  }
  EXPECT_TRUE(dropped) << "a peer that read nothing for seconds kept its connection";
}

/// A TLS 1.3 peer on a blocking socket that asks for answers by hand and notes the plaintext size of each record of
/// application data that arrives; it may ask for a key update, which the server answers with its own.
class RecordCountingClient {
 public:
  explicit RecordCountingClient(std::uint16_t port) : context_(SSL_CTX_new(TLS_client_method())) {
    SSL_CTX_set_min_proto_version(context_, TLS1_3_VERSION);
    SSL_CTX_set_msg_callback(context_, &RecordCountingClient::Noted);
    socket_ = test::ConnectLoopback(port);
    const timeval patience{.tv_sec = 5, .tv_usec = 0};
    ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    ssl_ = SSL_new(context_);
    SSL_set_msg_callback_arg(ssl_, this);
    SSL_set_fd(ssl_, socket_);
    connected_ = SSL_connect(ssl_) == 1;
  }
  ~RecordCountingClient() {
    SSL_free(ssl_);
    ::close(socket_);
    SSL_CTX_free(context_);
  }
  RecordCountingClient(const RecordCountingClient&) = delete;
  RecordCountingClient& operator=(const RecordCountingClient&) = delete;

  bool Connected() const { return connected_; }
  void RequestKeyUpdate() { SSL_key_update(ssl_, SSL_KEY_UPDATE_REQUESTED); }

  /// The answer's body to a GET of `target`, or what arrived of it when it did not come whole; `records` holds the
  /// sizes of the records that it came in, and `head` the size of its header.
  std::string Get(const std::string& target, std::vector<std::size_t>& records, std::size_t& head) {
    records_.clear();
    const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", target);
    if (SSL_write(ssl_, request.data(), static_cast<int>(request.size())) <= 0) return {};
    std::string received;
    std::size_t end = std::string::npos;
    while (end == std::string::npos || received.size() < end) {
      char buffer[16384];
      const int read = SSL_read(ssl_, buffer, sizeof buffer);
      if (read <= 0) break;
      received.append(buffer, static_cast<std::size_t>(read));
      const std::size_t headEnd = received.find("\r\n\r\n");
      if (end == std::string::npos && headEnd != std::string::npos) {
        const std::size_t length = received.find("Content-Length: ");
        head = headEnd + 4;
        end = head + std::stoul(received.substr(length + 16));
      }
    }
    records = records_;
    return end == std::string::npos ? std::string() : received.substr(std::min(head, received.size()));
  }

 private:
  static void Noted(int written, int, int type, const void* bytes, std::size_t size, SSL*, void* self) {
    auto& client = *static_cast<RecordCountingClient*>(self);
    const auto* byte = static_cast<const unsigned char*>(bytes);
    // Each record's header comes first, and then, for an encrypted one, the type of what it holds.
    if (written == 0 && type == SSL3_RT_HEADER && size == 5) client.length_ = std::size_t(byte[3]) << 8 | byte[4];
    if (written == 0 && type == SSL3_RT_INNER_CONTENT_TYPE && size == 1 && byte[0] == SSL3_RT_APPLICATION_DATA) {
      // What an AES-GCM record of TLS 1.3 adds: the inner type and the tag.
      client.records_.push_back(client.length_ - 17);
    }
  }

  SSL_CTX* context_;
  SSL* ssl_ = nullptr;
  int socket_ = -1;
  bool connected_ = false;
  std::size_t length_ = 0;
  std::vector<std::size_t> records_;
};

TEST_F(HttpsTest, AnAnswerOfAnySizeComesWholeInFullRecordsTheFirstWithItsHeader) {
  // Each answer's body is a run of its size, of bytes that tell a piece out of place.
  Serve([](const HttpRequest& request) {
    std::string body(std::stoul(request.target.substr(1)), '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 16384) % 26);
    return HttpResponse{200, "application/octet-stream", std::move(body)};
  });
  RecordCountingClient client(server_->Port());
  ASSERT_TRUE(client.Connected());
  // Around the ends of the first record, of the records that go out at once, and many records after them.
  for (const std::size_t size : {0, 1, 16000, 16383, 16384, 16385, 49000, 65536, 65600, 131072, 300001}) {
    SCOPED_TRACE(size);
    // A key update asked of the server before some answers: it answers with its own before the answer.
    if (size % 2 == 1) client.RequestKeyUpdate();
    std::vector<std::size_t> records;
    std::size_t head = 0;
    const std::string body = client.Get(fmt::format("/{}", size), records, head);
    ASSERT_EQ(body.size(), size);
    for (std::size_t i = 0; i < size; ++i) {
      ASSERT_EQ(body[i], static_cast<char>('a' + (i * 7 + i / 16384) % 26)) << "at " << i;
    }
    // The header and as much of the body as fills a record, then each record full but the last.
    const std::size_t whole = head + size;
    ASSERT_EQ(records.size(), (whole + 16383) / 16384);
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i], i + 1 < records.size() ? 16384 : whole - 16384 * i) << "record " << i;
    }
  }
}

TEST_F(HttpsTest, MakesRoomForNewConnectionsByClosingTheLongestIdle) {
  // Long enough that only the bound on connections closes any of them while the test runs.
  Serve(Echo, {.requestSeconds = 30, .idleSeconds = 30, .connectionLimit = 20});
  HttpsClient early(Trusting());
  EXPECT_EQ(early.Send("GET", "/early").status, 200);
  // One that has begun a request is spared while idle ones remain.
  test::RawTlsClient arriving(server_->Port());
  arriving.Send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nab");
  test::IdleConnections crowd(server_->Port(), 100);
  ASSERT_EQ(crowd.Count(), 100u);
  // The server holds 20 at most: the first client's went, and all of the crowd but the 19 beside the one arriving.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (crowd.Closed() < 100 - 19 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  EXPECT_GE(crowd.Closed(), 100u - 19);
  for (int i = 0; i < 5; ++i) {
    HttpsClient client(Trusting());
    EXPECT_EQ(client.Send("GET", "/health").status, 200) << i;
  }
  arriving.Send("cd");
  EXPECT_EQ(arriving.Status(), 200);
  // The first client's connection went for the crowd; it takes a new one.
  EXPECT_EQ(early.Send("GET", "/again").body, "GET /again ");
}

TEST_F(HttpsTest, StopAnswersTheRequestsUnderWayAndThenRefusesConnections) {
  std::promise<void> entered, release;
  auto released = release.get_future().share();
  // Larger than a socket takes at once, so that the answer is still going out after the handler returned.
  const std::string large(16 << 20, 'a');
  HttpsServer& server = Serve([&](const HttpRequest& request) {
    if (request.target == "/slow") {
      entered.set_value();
      released.wait();
      return HttpResponse{200, "text/plain", large};
    }
    return Echo(request);
  });
  HttpsClient idle(Trusting());
  EXPECT_EQ(idle.Send("GET", "/").status, 200);
  // The answer reaches a client that reads it slowly.
  test::CuttingProxy proxy(server.Port());
  HttpsClientOptions slowly = Trusting();
  slowly.url = fmt::format("https://127.0.0.1:{}", proxy.Port());
  auto slow = std::async(std::launch::async, [&] { return HttpsClient(slowly).Send("POST", "/slow", "x"); });
  entered.get_future().wait();
  proxy.HoldAnswers(true);
  auto stopped = std::async(std::launch::async, [&] { server.Stop(); });
  EXPECT_EQ(stopped.wait_for(200ms), std::future_status::timeout) << "Stop waits for the answer";
  release.set_value();
  EXPECT_EQ(stopped.wait_for(200ms), std::future_status::timeout) << "Stop waits until the answer is out";
  proxy.HoldAnswers(false);
  EXPECT_TRUE(slow.get().body == large) << "the answer was cut short";
  stopped.get();
  EXPECT_THROW(idle.Send("GET", "/"), NetError);
}

TEST(HttpsServer, RefusesWhatItCannotServe) {
  EXPECT_THROW(HttpsServer({.address = "not an address", .certificate = LocalCertificate()}, HttpHandler()), NetError);
  EXPECT_THROW(HttpsServer({.certificate = {{1, 2, 3}, "x"}}, HttpHandler()), NetError);
}

}  // namespace
}  // namespace orvessa::net
