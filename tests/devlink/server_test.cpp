/*
 * Tests the development server with real clients on loopback. The client that connects first is
 * the companion: only its frames reach OnWebSocketMessage and only it gets what Send sends, while
 * later clients wait until it has gone. Bad frames are logged or passed over without ending the
 * session. Handlers run apart from the test's thread, so the fixtures guard their lists with a
 * mutex and the tests wait for results. Each test also takes the errors it expects out of the log
 * and then requires that none are left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devlink/frame_mutations.h"
#include "devlink/hex.h"
#include "devlink/link_test.h"
#include "devlink/messages/public_event_message.h"
#include "devlink/messages/status.h"
#include "devlink/messages/web_socket_message.h"
#include "devlink/runtime/web_socket_component_runtime.h"
#include "devlink/server/web_socket_server_holder.h"
#include "platform/core/errors.h"
#include "platform/core/process_state.h"
#include "platform/net/net_error.h"
#include "support/log_capture.h"

namespace orvessa::devlink {
namespace {

using ::testing::ElementsAre;

/// A companion that sends what the test gives it and notes what reaches it.
struct FakePhone {
  explicit FakePhone(const WebSocketServer& server)
      : client({.url = server.Url(), .peerCheck = TrustTestCertificate()},
               {.onOpen = [this](auto, auto&) { open = true; },
                .onBinary =
                    [this](auto, std::span<const std::uint8_t> bytes) {
                      std::lock_guard lock(mutex);
                      received.push_back(Hex(bytes));
                    }}) {
    // The constructor returns once the connection is open, so phones built one after another
    // connect in that order.
    EXPECT_TRUE(WaitFor([this] { return open.load(); }));
  }
  std::vector<std::string> Received() {
    std::lock_guard lock(mutex);
    return received;
  }

  // These three come before the client because its handlers use them: they exist before it
  // connects and are still there while it is destroyed.
  std::atomic<bool> open = false;
  std::mutex mutex;
  std::vector<std::string> received;
  net::WebSocketClient client;
};

// The number tells senders apart: the listener notes such a frame as "status 7" when refId is 7.
std::vector<std::uint8_t> StatusFrame(int refId) {
  Status status;
  status.SetRefId(refId);
  return WebSocketMessage::Wrap(status).ToByteArray();
}

class ServerTest : public ::testing::Test {
 protected:
  ServerTest() {
    server.StartServer();
    // Added before any test connects a phone, so no message is missed.
    listener = server.OnWebSocketMessage.Add([this](const ReceivedMessage& message) {
      std::lock_guard lock(mutex);
      const Status* status = message ? message->As<Status>() : nullptr;
      // A message can be null, which is noted as "nothing"; one that is no Status is noted as
      // "other".
      heard.push_back(status ? fmt::format("status {}", status->RefId()) : message ? "other" : "nothing");
    });
  }
  std::vector<std::string> Heard() {
    std::lock_guard lock(mutex);
    return heard;
  }
  bool HeardCount(std::size_t count) {
    return WaitFor([&] { return Heard().size() >= count; });
  }

  // Declared before the server, so it also catches what the server logs while it starts and while
  // it is destroyed.
  test::LogCapture log;
  // The path lacks its first slash here, and the server adds it.
  WebSocketServer server{"127.0.0.1", "tavrin-engine/", FreePort(), true, TestCertificate()};
  std::mutex mutex;
  std::vector<std::string> heard;
  // Declared last and so destroyed first, before the list and the mutex that its function uses.
  Subscription listener;
};

TEST_F(ServerTest, ReadsAndSendsToTheCompanionAloneUntilItCloses) {
  EXPECT_EQ(server.Path(), "/tavrin-engine/");
  EXPECT_FALSE(server.IsConnected());
  // Held by pointer so that the test can close this phone halfway through.
  auto first = std::make_unique<FakePhone>(server);
  FakePhone second(server);
  // The log line shows that the second phone has been put to wait; only then is it certain who the
  // companion is.
  ASSERT_TRUE(WaitFor([&] { return log.Has("waits: the companion's session="); }));
  ASSERT_TRUE(server.Send(Unhex("01 02")));
  ASSERT_TRUE(WaitFor([&] { return !first->Received().empty(); }));

  // Sent ahead of the companion's frame: if the server took it, "status 2" would show up among the
  // messages heard.
  second.client.Send(StatusFrame(2));
  first->client.Send(StatusFrame(1));
  ASSERT_TRUE(HeardCount(1));
  WebSocketMessage unknown;
  // A well-formed message of a type nobody knows reaches the listener as null, the "nothing"
  // expected below.
  unknown.SetType("rid.ododoviv.odidez.web.websocket.Nothing");
  first->client.Send(unknown.ToByteArray());
  first->client.Send(Unhex("0a 05 41"));  // Cut short.
  first->client.Send(std::vector<std::uint8_t>(WebSocketServer::kFrameLimit + 1, 0));
  // Frames of one connection arrive in order, so once this last one is logged the ones before it
  // have been handled too and cannot fall into the pause.
  ASSERT_TRUE(WaitFor([&] { return log.Has("over the limit"); }));
  server.SuspendServer();
  first->client.Send(StatusFrame(3));
  // A dropped frame leaves no sign to wait for. Without the pause, status 3 might arrive after
  // ResumeServer and be heard.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // Loopback delivers well within this.
  server.ResumeServer();
  first->client.Send(StatusFrame(4));
  ASSERT_TRUE(HeardCount(3));
  EXPECT_THAT(Heard(), ElementsAre("status 1", "nothing", "status 4")) << "nothing of the waiting one's";
  EXPECT_TRUE(second.Received().empty());
  EXPECT_EQ(log.TakeErrors("Received an invalid message from 127.0.0.1:"), 1);
  EXPECT_EQ(log.TakeErrors("over the limit"), 1);

  // The companion goes: the one that waited takes its place.
  first.reset();
  ASSERT_TRUE(WaitFor([&] { return server.Send(Unhex("03")) && !second.Received().empty(); }));
  EXPECT_THAT(second.Received(), ElementsAre("03"));
  second.client.Send(StatusFrame(5));
  ASSERT_TRUE(HeardCount(4));
  EXPECT_EQ(Heard().back(), "status 5");

  second.client.Stop();
  // So IsConnected does not tell whether a companion is there now; the answer of Send does.
  EXPECT_TRUE(server.IsConnected()) << "stays true";
  ASSERT_TRUE(WaitFor([&] { return !server.Send({1}); }));
  // How many of these errors there are depends on how often the wait above tried, so the counts
  // are not checked.
  log.TakeErrors("not connected to a client");
  log.TakeErrors("the client's connection has closed");
  log.TakeErrors("WebSocketServer:");
  EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
}

TEST_F(ServerTest, AStrangerNeitherEndsTheCompanionsSessionNorSpeaksInIt) {
  struct Case {
    std::string name;
    /// What the stranger does; what it returns stays open while the companion is tried.
    std::function<std::vector<std::unique_ptr<FakePhone>>()> attack;
  };
  const std::vector<Case> cases{
      {"connects and closes",
       [&] {
         // A temporary: it waits until it is open and is closed again at the end of this
         // statement.
         FakePhone{server};
         return std::vector<std::unique_ptr<FakePhone>>{};
       }},
      {"connects and stays",
       [&] {
         std::vector<std::unique_ptr<FakePhone>> kept;
         kept.push_back(std::make_unique<FakePhone>(server));
         return kept;
       }},
      {"sends a malformed frame",
       [&] {
         std::vector<std::unique_ptr<FakePhone>> kept;
         kept.push_back(std::make_unique<FakePhone>(server));
         // The same bytes from the companion would be logged as an invalid message; from a waiting
         // phone they must leave no trace.
         kept.back()->client.Send(Unhex("0a 05 41"));
         return kept;
       }},
      {"floods",
       [&] {
         std::vector<std::unique_ptr<FakePhone>> kept;
         kept.push_back(std::make_unique<FakePhone>(server));
         // 99 marks the stranger's frames, as the companion's own numbers only run from 1 to 5.
         for (int i = 0; i < 2000; ++i) kept.back()->client.Send(StatusFrame(99));
         // Frames too long to read, which a waiting session's are not either: nothing of them reaches the log.
         for (int i = 0; i < 50; ++i)
           kept.back()->client.Send(std::vector<std::uint8_t>(WebSocketServer::kFrameLimit + 1));
         std::this_thread::sleep_for(std::chrono::milliseconds(500));  // Loopback carries them well within this.
         return kept;
       }},
      {"opens connection after connection",
       [&] {
         // The counters come before the clients, so they still exist while the clients are
         // destroyed and their handlers may run.
         std::atomic<int> opened = 0, ended = 0;
         std::vector<std::unique_ptr<net::WebSocketClient>> many;
         for (int i = 0; i < 20; ++i) {
           many.push_back(std::make_unique<net::WebSocketClient>(
               net::WebSocketClientOptions{.url = server.Url(), .peerCheck = TrustTestCertificate()},
               net::WebSocketHandlers{.onOpen = [&](auto, auto&) { ++opened; },
                                      .onClose = [&](auto, auto&) { ++ended; }}));
         }
         // Beside the companion's, the address may hold a few that wait; the rest are closed as they come.
         EXPECT_TRUE(WaitFor([&] { return opened + ended == 20; }));
         // One place is taken by the companion. The strangers of the cases before have been
         // destroyed by now, so they should hold none.
         EXPECT_EQ(opened, static_cast<int>(WebSocketServer::kConnectionsPerAddress) - 1);
         return std::vector<std::unique_ptr<FakePhone>>{};
       }},
  };
  // Connected before any stranger, which is what makes it the companion.
  FakePhone companion(server);
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept to the end of the round, so the strangers are still connected while the companion is
    // tried.
    const auto strangers = c.attack();
    // Each round sends its own number as one byte, 01 in the first and 05 in the last.
    ASSERT_TRUE(server.Send(Unhex(fmt::format("{:02x}", ++sent))));
    // The exact count shows that nothing was lost and nothing came twice, in this round or an
    // earlier one.
    ASSERT_TRUE(WaitFor([&] { return companion.Received().size() == static_cast<std::size_t>(sent); }));
    companion.client.Send(StatusFrame(sent));
    ASSERT_TRUE(WaitFor([&] { return std::ranges::count(Heard(), fmt::format("status {}", sent)) == 1; }));
    for (const auto& stranger : strangers) EXPECT_TRUE(stranger->Received().empty());
  }
  EXPECT_EQ(std::ranges::count(Heard(), "status 99"), 0) << "nothing taken from a stranger";
  EXPECT_EQ(log.Count("Dropped a"), 0) << "nor logged of what it sent";
  log.TakeErrors("WebSocketServer:");
  EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
}

/// Notes nothing: the runtime below must fail before it calls back.
struct NoReports final : engine::IComponentRuntimeCallbacks {
  void OnLoaded(const std::string&, bool) override { ADD_FAILURE(); }
  void OnConfigured(const std::string&, bool) override { ADD_FAILURE(); }
  void OnEvent(std::span<const std::uint8_t>, const std::string&) override { ADD_FAILURE(); }
  void OnSubscribed(const std::string&, std::int64_t) override {}
};

TEST_F(ServerTest, AnEventMessageWithoutItsEventIsReportedAsInvalid) {
  NoReports reports;
  // Built before the phone connects, so it is already listening when the message comes.
  WebSocketComponentRuntime runtime(reports, server);
  FakePhone phone(server);
  // The wrapper decodes without trouble; the failure comes later, when the runtime looks for the
  // event inside it.
  phone.client.Send(WebSocketMessage::Wrap(PublicEventMessage()).ToByteArray());
  ASSERT_TRUE(WaitFor([&] { return log.Has("An event message without its event"); }));
  // Two separate errors are logged, one saying who sent the message and one saying what was wrong
  // with it.
  EXPECT_EQ(log.TakeErrors("Received an invalid message from 127.0.0.1:"), 1);
  EXPECT_EQ(log.TakeErrors("An event message without its event"), 1);
  EXPECT_EQ(WebSocketComponentRuntime::RuntimeStatistics().eventCount, 1) << "counted before it failed";
  EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
}

TEST(ServerHolder, KeepsOnlyAServerThatListens) {
  test::LogCapture log;
  // A host name is refused where a numeric address is taken. The ports 0 and 65536 lie just
  // outside the range of 1 to 65535.
  EXPECT_THROW(WebSocketServer("localhost", "/", 1, false), FormatError);
  EXPECT_THROW(WebSocketServer("127.0.0.1", "/", 0, false), FormatError);
  EXPECT_THROW(WebSocketServer("127.0.0.1", "/", 65536, false), FormatError);

  WebSocketServerHolder::UseCertificate(TestCertificate());
  const int port = FreePort();
  // Occupies the port, so that starting the holder's server on it has to fail.
  net::WebSocketServer taken({.port = static_cast<std::uint16_t>(port)}, {});
  EXPECT_THROW(WebSocketServerHolder::Start("127.0.0.1", port, true), net::NetError);
  EXPECT_FALSE(WebSocketServerHolder::IsRunning());
  // Frees the port for the start below, which shows that a failed start does not stand in the way
  // of a later one.
  taken.Stop();

  WebSocketServerHolder::Start("127.0.0.1", port, true);
  ASSERT_TRUE(WebSocketServerHolder::IsRunning());
  WebSocketServer* first = WebSocketServerHolder::Instance();
  // Starting while a server runs changes nothing: the other port and the false are ignored, and
  // the first server keeps its address.
  WebSocketServerHolder::Start("127.0.0.1", FreePort(), false);
  EXPECT_EQ(WebSocketServerHolder::Instance(), first);
  EXPECT_EQ(first->Url(), fmt::format("wss://127.0.0.1:{}/tavrin-engine/", port));
  EXPECT_FALSE(WebSocketServerHolder::IsConnected());
  {
    FakePhone phone(*first);
    EXPECT_TRUE(WaitFor([] { return WebSocketServerHolder::IsConnected(); }));
  }
  // The pointer in first must not be used from here on.
  WebSocketServerHolder::Stop();
  EXPECT_FALSE(WebSocketServerHolder::IsConnected());
  const std::int32_t id = WebSocketServer::NextMessageId();
  EXPECT_EQ(WebSocketServer::NextMessageId(), id + 1);
  // The holder is reached through static calls, so its state would otherwise stay for the tests
  // that follow.
  ResetProcessState();
}

TEST(FrameFuzz, TheServerLogsBadFramesAndGoesOn) {
  test::LogCapture log;
  WebSocketServer server("127.0.0.1", "/tavrin-engine/", FreePort(), true, TestCertificate());
  server.StartServer();
  // Counts null messages as well: a frame of unknown type is also one that the server has dealt
  // with.
  std::atomic<int> heard = 0;
  const Subscription listener = server.OnWebSocketMessage.Add([&](const ReceivedMessage&) { ++heard; });
  std::atomic<bool> open = false;
  net::WebSocketClient phone({.url = server.Url(), .peerCheck = TrustTestCertificate()},
                             {.onOpen = [&](auto, auto&) { open = true; }});
  ASSERT_TRUE(WaitFor([&] { return open.load(); }));
  const auto seeds = SeedFrames();
  std::mt19937 random(7);
  int sent = 0;
  for (; sent < 2000; ++sent) phone.Send(Mutate(random, seeds));
  // A whole status frame comes last, after 2000 damaged ones, so the server has to be reading
  // still.
  phone.Send(seeds[2]);
  // Each frame is either heard or logged as invalid, so together they must reach 2001. The loop
  // has left sent at 2000, and the last frame adds one.
  ASSERT_TRUE(WaitFor([&] { return heard + log.Count("Received an invalid message") >= sent + 1; }));
  log.TakeErrors("Received an invalid message");
  log.TakeErrors("WebSocketServer:");
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace orvessa::devlink
