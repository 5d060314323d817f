/*
 * Exercises URL parsing, certificates and the WebSocket endpoints, the latter over real sockets on
 * this machine. A Recorder turns endpoint callbacks into strings in a queue, and the test takes
 * them out one at a time with Next, so that an expectation also waits for the network. The fixture
 * holds one server and one client at a time, with a Recorder for either side. Serve has to run
 * before Connect, which reads the server's port, and clients accept the shared certificate by its
 * fingerprint or its PEM text.
 */
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/net/certificate.h"
#include "platform/net/net_error.h"
#include "platform/net/url.h"
#include "platform/net/websocket.h"

namespace orvessa::net {
namespace {

using namespace std::chrono_literals;

TEST(Url, ReadsAbsoluteAddressesAndRefusesTheRest) {
  struct Case {
    std::string_view text;
    std::string_view host;
    int port;  // 0: refused.
    std::string_view path;
  };
  // The list type is spelled out because nested braces alone give a range-for nothing to deduce
  // Case from. The accepted rows show the scheme read in either case, the host lowered, the
  // brackets taken off an IPv6 address, and query and fragment left out of the path.
  for (const Case& c : std::initializer_list<Case>{
           {"wss://10.0.0.5:8443/tavrin-engine", "10.0.0.5", 8443, "/tavrin-engine"},
           {"wss://Host.Example/", "host.example", 443, "/"},
           {"ws://h", "h", 80, "/"},
           {"https://[::1]:9/a?b=c#d", "::1", 9, "/a"},
           {"WSS://h:1/x", "h", 1, "/x"},
           {"wss://h:0/", "", 0, ""},
           {"wss://h:65536/", "", 0, ""},
           {"wss://h:8a/", "", 0, ""},
           {"wss://h:/", "", 0, ""},
           {"wss:///path", "", 0, ""},
           {"wss://user@h/", "", 0, ""},
           {"wss://h h/", "", 0, ""},
           {"tavrin-engine/", "", 0, ""},
           {"ftp2://h/", "", 0, ""},
       }) {
    const auto url = ParseUrl(c.text);
    ASSERT_EQ(url.has_value(), c.port != 0) << c.text;
    if (!url) continue;
    EXPECT_EQ(url->host, c.host) << c.text;
    EXPECT_EQ(url->port, c.port) << c.text;
    EXPECT_EQ(url->path, c.path) << c.text;
  }
  const auto url = ParseUrl("wss://h/p?fingerprint=ab%3Acd&x&y=1");
  // A value is percent-decoded, "ab%3Acd" giving "ab:cd". A name without "=" yields an empty
  // string, which differs from the nullopt of a name that is absent.
  EXPECT_EQ(url->Parameter("fingerprint"), "ab:cd");
  EXPECT_EQ(url->Parameter("x"), "");
  EXPECT_EQ(url->Parameter("z"), std::nullopt);
}

/// Collects what an endpoint reports, from its thread, and waits for it.
class Recorder {
 public:
  // The handlers capture this Recorder by address, so it must outlive the endpoint they are given
  // to.
  WebSocketHandlers Handlers() {
    return {
        .onOpen = [this](auto id, const std::string&) { Add(id, "open"); },
        .onBinary = [this](auto id, auto bytes) { Add(id, "binary " + std::string(bytes.begin(), bytes.end())); },
        .onText = [this](auto id, std::string_view text) { Add(id, "text " + std::string(text)); },
        .onError = [this](auto id, const std::string& error) { Add(id, "error " + error); },
        .onClose = [this](auto id, const std::string& reason) { Add(id, "close " + reason); },
    };
  }

  /// The next event, or "none" after a while.
  std::string Next() {
    std::unique_lock lock(mutex_);
    // The predicate is tested before waiting, so an event that came earlier returns at once and a
    // spurious wake-up does not count. Ten seconds is the ceiling: a missing event then shows up
    // as a failed comparison with "none" instead of a hang.
    if (!changed_.wait_for(lock, 10s, [this] { return !events_.empty(); })) return "none";
    std::string event = events_.front();
    events_.pop_front();
    return event;
  }

  // Id of the session behind the latest event, used as the target of server sends. Tests read it
  // after taking an event with Next, whose lock makes the write that came with that event visible.
  std::uint64_t lastSession = 0;

 private:
  // The id is stored under the same lock as the event, so whoever takes the event finds its id
  // already set.
  void Add(std::uint64_t id, std::string event) {
    std::lock_guard lock(mutex_);
    lastSession = id;
    events_.push_back(std::move(event));
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> events_;
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class WebSocketTest : public testing::Test {
 protected:
  // Made once, on first use, and then shared. Generating it per call would give the server one
  // certificate and Pinned the fingerprint of another.
  static const ServerCertificate& Certificate() {
    static const ServerCertificate certificate =
        GenerateSelfSignedCertificate("test", {"127.0.0.1", "localhost"}, "0123456789abcdef", 30);
    return certificate;
  }

  // Replaces any earlier server, which makes references to that one invalid. The options name no
  // port, so callers ask the server for it.
  WebSocketServer& Serve(std::size_t limit = kDefaultMessageLimit) {
    server_.emplace(WebSocketServerOptions{.path = "link/", .certificate = Certificate(), .messageLimit = limit},
                    serverEvents_.Handlers());
    return *server_;
  }

  // Needs a running server for its port. A client from an earlier call is destroyed first, while
  // the events it left stay in the shared Recorder.
  WebSocketClient& Connect(PeerCheck check, std::string path = "/link/") {
    client_.emplace(WebSocketClientOptions{.url = fmt::format("wss://127.0.0.1:{}{}", server_->Port(), path),
                                           .peerCheck = std::move(check)},
                    clientEvents_.Handlers());
    return *client_;
  }

  PeerCheck Pinned() { return {.sha256Fingerprint = CertificateFingerprint(Certificate())}; }

  // Members are destroyed in reverse order: client, server, then the Recorders. Declaring the
  // Recorders first keeps the captured pointers valid while the endpoints shut down.
  Recorder serverEvents_, clientEvents_;
  std::optional<WebSocketServer> server_;
  std::optional<WebSocketClient> client_;
};

TEST_F(WebSocketTest, CarriesMessagesBothWaysOverTls) {
  WebSocketServer& server = Serve();
  EXPECT_TRUE(server.IsSecure());
  WebSocketClient& client = Connect(Pinned());
  // Both ends have to report the opening before anything is sent, and the server side's event also
  // supplies the session id needed below.
  ASSERT_EQ(clientEvents_.Next(), "open");
  ASSERT_EQ(serverEvents_.Next(), "open");
  EXPECT_TRUE(client.IsOpen());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(client.Send(Bytes(fmt::format("up {}", i))));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(serverEvents_.Next(), fmt::format("binary up {}", i));
  EXPECT_TRUE(server.Send(serverEvents_.lastSession, Bytes("down")));
  // One above the single session's id names no session, so the send is refused.
  EXPECT_FALSE(server.Send(serverEvents_.lastSession + 1, Bytes("nobody")));
  EXPECT_EQ(clientEvents_.Next(), "binary down");

  server.Close(serverEvents_.lastSession);
  // Both close events are taken before the late sends, so either end is known to have noticed the
  // close by then.
  EXPECT_TRUE(clientEvents_.Next().starts_with("close"));
  EXPECT_TRUE(serverEvents_.Next().starts_with("close"));
  EXPECT_FALSE(client.Send(Bytes("late")));
  EXPECT_FALSE(server.Send(serverEvents_.lastSession, Bytes("late")));
}

/// Whether a TLS handshake with a server on this machine completes, from a client that offers this version alone and
/// would take any cipher and key.
bool HandshakeCompletes(int port, int version) {
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  // Level 0 lifts OpenSSL's own limits on the client side. Otherwise a refusal of TLS 1.0 or 1.1
  // might come from this client and say nothing about the server.
  SSL_CTX_set_security_level(context, 0);
  SSL_CTX_set_min_proto_version(context, version);
  SSL_CTX_set_max_proto_version(context, version);
  SSL_CTX_set_cipher_list(context, "ALL:@SECLEVEL=0");
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  bool completes = false;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, socket);
    // A client context does not verify the peer by default, so the self-signed certificate does
    // not stop the handshake. A failed TCP connection also leaves the result false.
    completes = SSL_connect(ssl) == 1;
    // SSL_set_fd does not hand over the descriptor, so freeing the SSL object leaves the socket
    // open and it is closed separately below.
    SSL_free(ssl);
  }
  close(socket);
  SSL_CTX_free(context);
  return completes;
}

TEST_F(WebSocketTest, SpeaksTls12AndLaterOnly) {
  const int port = Serve().Port();
  // The two accepted versions also prove that the port can be reached, which gives the refusals
  // below their meaning.
  EXPECT_TRUE(HandshakeCompletes(port, TLS1_2_VERSION));
  EXPECT_TRUE(HandshakeCompletes(port, TLS1_3_VERSION));
  EXPECT_FALSE(HandshakeCompletes(port, TLS1_1_VERSION));
  EXPECT_FALSE(HandshakeCompletes(port, TLS1_VERSION));
}

TEST_F(WebSocketTest, TrustsOnlyAPinnedOrConfiguredCertificate) {
  Serve();
  const ServerCertificate other = GenerateSelfSignedCertificate("other", {"127.0.0.1"}, "fedcba9876543210", 30);
  for (const PeerCheck& check : {PeerCheck{}, PeerCheck{.sha256Fingerprint = CertificateFingerprint(other)},
                                 PeerCheck{.trustedCertificatePem = CertificatePem(other)}}) {
    Connect(check);
    // The expected text is 41 characters long, so the wording after it is free to change. It must
    // be the first event, which shows that no "open" came before the refusal.
    EXPECT_EQ(clientEvents_.Next().substr(0, 41), "close The server's certificate is not tru");
  }
  Connect({.trustedCertificatePem = CertificatePem(Certificate())});
  EXPECT_EQ(clientEvents_.Next(), "open");
}

TEST_F(WebSocketTest, DropsAMessageOverTheLimitAndGoesOn) {
  WebSocketServer& server = Serve(20'000);
  WebSocketClient& client = Connect(Pinned());
  ASSERT_EQ(clientEvents_.Next(), "open");
  ASSERT_EQ(serverEvents_.Next(), "open");
  client.Send(std::vector<std::uint8_t>(50'000, 'x'));
  // Exactly 20,000 bytes still pass, so the limit is inclusive. Sent right after the oversized
  // message, this one also shows that the session survives and that nothing of the dropped message
  // is delivered.
  client.Send(std::vector<std::uint8_t>(20'000, 'y'));
  EXPECT_EQ(serverEvents_.Next(), "error Dropped a message of 50000 bytes, over the limit of 20000.");
  EXPECT_EQ(serverEvents_.Next(), "binary " + std::string(20'000, 'y'));
  EXPECT_TRUE(server.Send(serverEvents_.lastSession, Bytes("still here")));
  EXPECT_EQ(clientEvents_.Next(), "binary still here");
}

TEST_F(WebSocketTest, ServesOnlyItsPath) {
  Serve();
  // The certificate is pinned correctly, which leaves the path as the reason for the refusal. The
  // query in the second address plays no part in the match.
  Connect(Pinned(), "/other/");
  EXPECT_TRUE(clientEvents_.Next().starts_with("close The WebSocket handshake")) << "refused";
  Connect(Pinned(), "/link/?x=1");
  EXPECT_EQ(clientEvents_.Next(), "open");
}

TEST_F(WebSocketTest, AFailedConnectionTellsWhatFailed) {
  const auto failure = [this] {
    const std::string event = clientEvents_.Next();
    EXPECT_TRUE(event.starts_with("close ")) << event;
    // Cuts off "close ", six characters. The minimum keeps substr from throwing on a shorter
    // event: "none" is cut at 4 and gives an empty reason.
    return ConnectFailureOf(event.substr(std::min<std::size_t>(event.size(), 6)));
  };
  Serve();
  Connect({});
  EXPECT_EQ(failure(), ConnectFailure::Untrusted);
  Connect(Pinned(), "/other/");
  EXPECT_EQ(failure(), ConnectFailure::WebSocketHandshake);
  // The port is saved because the server is about to go. Connect would read it from the empty
  // optional, so the next client is built by hand.
  const int port = server_->Port();
  server_.reset();
  client_.emplace(WebSocketClientOptions{.url = fmt::format("wss://127.0.0.1:{}/link/", port), .peerCheck = Pinned()},
                  clientEvents_.Handlers());
  EXPECT_EQ(failure(), ConnectFailure::Unreachable);
  // Same port, but no certificate, so this server speaks plain WebSocket while the client's wss
  // address makes it start with TLS.
  server_.emplace(WebSocketServerOptions{.port = static_cast<std::uint16_t>(port), .path = "link/"},
                  serverEvents_.Handlers());
  Connect(Pinned());
  EXPECT_EQ(failure(), ConnectFailure::SecureHandshake) << "TLS offered to a plain server";
  EXPECT_EQ(ConnectFailureOf("The peer went away"), ConnectFailure::None);
}

TEST_F(WebSocketTest, StopEndsOpenSessionsAndReportsNothingAfterwards) {
  WebSocketServer& server = Serve();
  Connect(Pinned());
  ASSERT_EQ(clientEvents_.Next(), "open");
  ASSERT_EQ(serverEvents_.Next(), "open");
  server.Stop();
  EXPECT_TRUE(clientEvents_.Next().starts_with("close"));
  EXPECT_FALSE(server.Send(serverEvents_.lastSession, Bytes("gone")));
  client_->Stop();
  server_.reset();
}

TEST(WebSocketServer, RefusesWhatItCannotServe) {
  const ServerCertificate certificate = GenerateSelfSignedCertificate("t", {}, "0123456789abcdef", 1);
  WebSocketServer first({}, {});
  EXPECT_FALSE(first.IsSecure());
  // The first server still holds this port, so binding it again has to fail.
  EXPECT_THROW(WebSocketServer({.port = first.Port()}, {}), NetError);
  EXPECT_THROW(WebSocketServer({.address = "not an address"}, {}), NetError);
  EXPECT_THROW(WebSocketServer({.address = "203.0.113.77"}, {}), NetError);  // Not this host's.
  // A copy that differs in its password alone, so the password is what causes the refusal.
  ServerCertificate wrong = certificate;
  wrong.password = "fedcba9876543210";
  EXPECT_THROW(WebSocketServer({.certificate = wrong}, {}), NetError);
  // ParseUrl accepts https, as the table above shows; it is the client that insists on a WebSocket
  // scheme.
  EXPECT_THROW(WebSocketClient({.url = "https://127.0.0.1/"}, {}), NetError);
  EXPECT_GT(SecondsUntilExpiry(certificate), 0);
  // A fingerprint already in normal form comes back unchanged, while text too short for a SHA-256
  // digest comes back empty.
  EXPECT_EQ(NormalizeFingerprint(CertificateFingerprint(certificate)), CertificateFingerprint(certificate));
  EXPECT_EQ(NormalizeFingerprint("ab:CD"), "");
}

}  // namespace
}  // namespace orvessa::net
