#include <chrono>
#include <thread>

#include "platform/multiplayer/relay.h"
#include "platform/multiplayer/runner.h"
#include "platform/net/websocket.h"
#include "support/scene_test.h"

namespace orvessa::multiplayer {
namespace {

/// Writes down what a runner reports.
struct Events : RunnerCallbacks {
  void OnPlayerJoined(Runner&, PlayerId player) override { joined.push_back(player); }
  void OnPlayerLeft(Runner&, PlayerId player) override { left.push_back(player); }
  bool OnConnectRequest(Runner&) override {
    ++requests;
    return accept;
  }
  void OnObjectSpawned(Runner&, const NetworkObject& object) override { spawned.push_back(object.id); }
  void OnObjectDespawned(Runner&, ObjectId object) override { despawned.push_back(object); }
  void OnShutdown(Runner&, const std::string& reason) override { shutdown = reason; }

  std::vector<PlayerId> joined, left;
  std::vector<ObjectId> spawned, despawned;
  int requests = 0;
  bool accept = true;
  std::string shutdown;
};

/// Runners on a relay at a loopback port, stepped as frames while the network answers on its own time.
class RunnerTest : public test::SceneTest {
 protected:
  /// Runs frames, a millisecond apart in real time, until the condition holds; false after 10 s.
  static bool Settle(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  StartResult Start(Runner& runner, Events& events, std::string session = "race_0", int players = 8) {
    runner.SetCallbacks(&events);
    const auto task =
        runner.Start({.relayUrl = relay_.Url(), .sessionName = std::move(session), .playerCount = players});
    EXPECT_TRUE(Settle([&] { return task.IsDone(); }));
    return task.Result();
  }

  Relay relay_{{}};
};

TEST_F(RunnerTest, TwoPeersShareObjectsAndOnlyTheStateAuthorityWrites) {
  Runner master, other;
  Events masterEvents, otherEvents;
  ASSERT_TRUE(Start(master, masterEvents).ok);
  EXPECT_TRUE(master.IsMaster());
  EXPECT_EQ(masterEvents.joined, std::vector<PlayerId>{1}) << "the master hears of itself";
  ASSERT_TRUE(Start(other, otherEvents).ok);
  EXPECT_EQ(masterEvents.requests, 1);
  EXPECT_FALSE(other.IsMaster());
  EXPECT_EQ(other.LocalPlayer(), 2);
  ASSERT_TRUE(Settle([&] { return masterEvents.joined.size() == 2; }));
  EXPECT_EQ(otherEvents.joined, (std::vector<PlayerId>{1, 2}));

  EXPECT_EQ(other.Spawn("Racer", {}, {}, 2), nullptr) << "only the master spawns";
  const NetworkObject* racer = master.Spawn("Racer", {1, 0, 2}, {}, 2, [&](const NetworkObject& object) {
    EXPECT_TRUE(master.Set(object.id, "ready", true));
    master.ReleaseStateAuthority(object.id);
  });
  ASSERT_NE(racer, nullptr);
  const ObjectId id = racer->id;
  EXPECT_FALSE(master.HasStateAuthority(id));
  ASSERT_TRUE(Settle([&] { return other.Find(id) != nullptr; }));
  EXPECT_EQ(otherEvents.spawned, std::vector<ObjectId>{id});
  EXPECT_EQ(std::get<bool>(*other.Find(id)->Find("ready")), true);
  EXPECT_EQ(other.Find(id)->inputAuthority, 2);
  EXPECT_FLOAT_EQ(other.Find(id)->position.z, 2);

  // The one who drives it takes the state authority and writes; the master can no longer.
  EXPECT_FALSE(other.Set(id, "lap", std::int64_t{1}));
  other.RequestStateAuthority(id);
  ASSERT_TRUE(Settle([&] { return other.HasStateAuthority(id); }));
  EXPECT_TRUE(other.Set(id, "pose", std::vector<float>{1, 2, 3, 0.5f}));
  EXPECT_TRUE(other.Set(id, "lap", std::int64_t{1}));
  EXPECT_FALSE(master.Set(id, "lap", std::int64_t{5}));
  ASSERT_TRUE(Settle([&] { return master.Find(id)->Find("lap") != nullptr; }));
  EXPECT_EQ(std::get<std::int64_t>(*master.Find(id)->Find("lap")), 1);
  EXPECT_EQ(std::get<std::vector<float>>(*master.Find(id)->Find("pose")), (std::vector<float>{1, 2, 3, 0.5f}));
  EXPECT_FALSE(other.Set(id, "name", std::string(2000, 'x'))) << "over the limit";

  // A peer that vanishes leaves; what it held is free again, and the master can take it and despawn it.
  other.Shutdown();
  ASSERT_TRUE(Settle([&] { return masterEvents.left == std::vector<PlayerId>{2}; }));
  EXPECT_EQ(master.ActivePlayers(), std::vector<PlayerId>{1});
  ASSERT_TRUE(Settle([&] { return master.Find(id)->stateAuthority == 0; }));
  master.RequestStateAuthority(id);
  ASSERT_TRUE(Settle([&] { return master.HasStateAuthority(id); }));
  EXPECT_TRUE(master.Despawn(id));
  EXPECT_EQ(master.Find(id), nullptr);
}

TEST_F(RunnerTest, AStartFailsWithTheRelaysReason) {
  Runner master, refused, late;
  Events masterEvents, refusedEvents, lateEvents;
  ASSERT_TRUE(Start(master, masterEvents, "race_0", 8).ok);
  masterEvents.accept = false;
  const StartResult denied = Start(refused, refusedEvents);
  EXPECT_FALSE(denied.ok);
  EXPECT_EQ(denied.reason, "the master refused");
  EXPECT_TRUE(denied.denied);
  EXPECT_FALSE(refused.IsRunning());

  masterEvents.accept = true;
  EXPECT_TRUE(master.SetOpen(false));
  ASSERT_TRUE(Settle([&] { return !relay_.Sessions().at(0).open; }));
  EXPECT_EQ(Start(late, lateEvents).reason, "the session is closed");
  EXPECT_EQ(Start(late, lateEvents).reason, "this runner has started already");

  Runner elsewhere;
  Events elsewhereEvents;
  elsewhere.SetCallbacks(&elsewhereEvents);
  const auto task = elsewhere.Start({.relayUrl = "ws://127.0.0.1:1/", .sessionName = "race_0"});
  ASSERT_TRUE(Settle([&] { return task.IsDone(); }));
  EXPECT_FALSE(task.Result().ok);
  EXPECT_FALSE(task.Result().reason.empty());
  EXPECT_FALSE(task.Result().denied) << "nobody answered";

  // The relay going away ends a running session for its peers.
  relay_.Stop();
  ASSERT_TRUE(Settle([&] { return !masterEvents.shutdown.empty(); }));
  EXPECT_FALSE(master.IsRunning());
}

TEST_F(RunnerTest, AStartThatTheRelayNeverAnswersEndsAtItsTimeOut) {
  // It takes the connection and then says nothing, as a stuck relay or another program on its port would.
  net::WebSocketServer silent({}, {});
  Runner runner;
  Events events;
  runner.SetCallbacks(&events);
  const auto started = std::chrono::steady_clock::now();
  const auto task = runner.Start(
      {.relayUrl = fmt::format("ws://127.0.0.1:{}/", silent.Port()), .sessionName = "race_0", .timeoutSeconds = 0.3});
  ASSERT_TRUE(Settle([&] { return task.IsDone(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
  EXPECT_FALSE(task.Result().ok);
  EXPECT_EQ(task.Result().reason, "the relay did not answer in time");
  EXPECT_FALSE(task.Result().denied) << "a silence turns nobody away";
  EXPECT_FALSE(runner.IsRunning());
  EXPECT_TRUE(events.joined.empty());
}

TEST_F(RunnerTest, ARelayThatSendsFasterThanTheFramesTakeItInIsLeft) {
  // A relay of its own that lets the runner in, then sends on request as much as it is asked, whatever is read.
  std::atomic<net::WebSocketServer::SessionId> peer = 0;
  std::atomic<bool> dropped = false;
  net::WebSocketServer flooding({.sendQueueLimit = 64 << 20}, {.onBinary = [&](auto id, auto) { peer = id; },
                                                               .onClose = [&](auto, auto&) { dropped = true; }});
  auto send = [&](const std::string& text) {
    flooding.Send(peer, std::vector<std::uint8_t>(text.begin(), text.end()));
  };
  Runner runner;
  Events events;
  runner.SetCallbacks(&events);
  const auto task =
      runner.Start({.relayUrl = fmt::format("ws://127.0.0.1:{}/", flooding.Port()), .sessionName = "race_0"});
  ASSERT_TRUE(Settle([&] { return peer != 0; }));
  send(R"({"t":"welcome","session":"race_0","player":1,"master":1,"open":true,"players":[1],"objects":[]})");
  ASSERT_TRUE(Settle([&] { return task.IsDone(); }));
  ASSERT_TRUE(task.Result().ok);

  // What comes between two frames within the bound is all taken in.
  send(R"({"t":"joined","player":2})");
  ASSERT_TRUE(Settle([&] { return events.joined.size() == 2; }));
  // A flood while the main thread is busy: the runner leaves the relay, and the session ends as when it is lost.
  const std::string filler(60000, 'a');
  const std::size_t floods = SessionLimits{}.inboxBytes / filler.size() + 10;
  for (std::size_t i = 0; i < floods; ++i) send(fmt::format(R"({{"t":"props","id":9,"props":{{"x":"{}"}}}})", filler));
  std::this_thread::sleep_for(std::chrono::seconds(2));  // No frame meanwhile, as while a level loads.
  ASSERT_TRUE(Settle([&] { return !events.shutdown.empty(); }));
  EXPECT_TRUE(events.shutdown.find("faster than they could be taken in") != std::string::npos) << events.shutdown;
  EXPECT_FALSE(runner.IsRunning());
  EXPECT_TRUE(Settle([&] { return dropped.load(); })) << "the connection was kept";
}

}  // namespace
}  // namespace orvessa::multiplayer
