#include <chrono>
#include <thread>

#include "platform/multiplayer/relay.h"
#include "platform/scene/templates.h"
#include "requirements/racing/network_manager.h"
#include "requirements/racing/online_race.h"
#include "support/scene_test.h"

namespace orvessa::requirements {
namespace {

using multiplayer::PlayerId;

/// Writes down the racers it is handed.
class RecordingManager : public NetworkManager {
 public:
  std::vector<std::pair<PlayerId, std::string>> racers;

  void OnRacerSpawned(PlayerId player, SceneObject& racer) override { racers.emplace_back(player, racer.name); }
};

/// Peers in one process, each with a manager of its own, on a relay at a loopback port.
class NetworkManagerTest : public test::SceneTest {
 protected:
  NetworkManagerTest() {
    Templates::Register("TestRacerA", [](SceneObject& root) { root.Add<PrepareRemotePlayerComponent>(); });
    Templates::Register("TestRacerB", [](SceneObject& root) { root.Add<PrepareRemotePlayerComponent>(); });
    Templates::Register("TestCoordinator", [](SceneObject& root) { root.Add<RoomCoordinator>(); });
  }

  RecordingManager& AddPeer(std::string url = {}) {
    SceneObject& root = Instantiate([](SceneObject&) {});
    auto& manager = root.Add<RecordingManager>();
    manager.relayUrl = url.empty() ? relay_.Url() : url;
    manager.racersPrefabs = {"TestRacerA", "TestRacerB"};
    manager.objectTemplates = {"TestCoordinator"};
    for (int i = 0; i < 3; ++i) {
      manager.spawnLocations.push_back(root.AddChild("Spawn", {static_cast<float>(i) * 2, 0, 0}).Add<SpawnLocation>());
    }
    return manager;
  }

  /// Runs frames, half a millisecond apart in real time, until the condition holds; false once both `limit` game
  /// seconds and ten real ones have passed, so that a busy machine does not fail it.
  static bool RunUntilNetworked(const std::function<bool()>& condition, double limit = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (double waited = 0; !condition(); waited += kFrame) {
      if (waited > limit && std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }

  static bool InSession(const NetworkManager& manager) {
    return manager.GetRunner() && manager.GetRunner()->IsRunning();
  }

  multiplayer::Relay relay_{{}};
};

TEST_F(NetworkManagerTest, TwoPeersMeetAreReadyAt21SecondsAndALateThirdGoesToTheNextSession) {
  RecordingManager& first = AddPeer();
  ASSERT_TRUE(RunUntilNetworked([&] { return InSession(first); }));
  EXPECT_EQ(first.GetRunner()->SessionName(), "glidero_session_version_2.0_0");
  EXPECT_TRUE(first.IsMaster());
  ASSERT_TRUE(RunUntilNetworked([&] { return first.GetRoomCoordinator() && first.racers.size() == 1; }));
  EXPECT_EQ(first.GetTimeLeftForMatchMaking(), 18 - static_cast<int>(first.ElapsedTime()));
  EXPECT_EQ(MatchmakingText(first), "MATCHMAKING.. 1/8");

  RunFor(2);
  RecordingManager& second = AddPeer();
  ASSERT_TRUE(RunUntilNetworked([&] { return InSession(second); }));
  EXPECT_EQ(second.GetRunner()->SessionName(), "glidero_session_version_2.0_0");
  EXPECT_FALSE(second.IsMaster());
  ASSERT_TRUE(RunUntilNetworked([&] { return first.racers.size() == 2 && second.racers.size() == 2; }));
  // Racers take the templates in turn, in the order the players came.
  EXPECT_EQ(first.racers, (std::vector<std::pair<PlayerId, std::string>>{{1, "TestRacerA"}, {2, "TestRacerB"}}));
  EXPECT_EQ(second.racers, first.racers);
  EXPECT_FALSE(first.spawnLocations[1]->available);
  // The second player adds 3 s to the wait.
  ASSERT_TRUE(RunUntilNetworked([&] { return second.ElapsedTime() > 0; }));
  EXPECT_NEAR(first.GetTimeLeftForMatchMaking(), 21 - first.ElapsedTime(), 1);
  EXPECT_EQ(MatchmakingText(first),
            fmt::format("MATCHMAKING.. 2/8    TIME LEFT: {}", first.GetTimeLeftForMatchMaking()));

  ASSERT_TRUE(RunUntilNetworked([&] { return first.IsReadyHere(); }, 30));
  EXPECT_GE(first.ElapsedTime(), 21);
  EXPECT_LT(first.ElapsedTime(), 21 + 2 * kFrame);
  ASSERT_TRUE(RunUntilNetworked([&] { return second.GetIsReady(); }));
  EXPECT_TRUE(first.GetIsReady());
  EXPECT_NEAR(second.ElapsedTime(), first.ElapsedTime(), 0.5);

  // The room is closed: a third peer is turned away and lands in the next session, alone.
  RecordingManager& third = AddPeer();
  ASSERT_TRUE(RunUntilNetworked([&] { return InSession(third); }));
  EXPECT_EQ(third.GetRunner()->SessionName(), "glidero_session_version_2.0_1");
  EXPECT_TRUE(third.IsMaster());
  EXPECT_EQ(first.GetNumberOfPLayersInRoom(), 2);
  // Another version never meets them.
  RecordingManager& other = AddPeer();
  other.gameVersion = "3.0";
  ASSERT_TRUE(RunUntilNetworked([&] { return InSession(other); }));
  EXPECT_EQ(other.GetRunner()->SessionName(), "glidero_session_version_3.0_0");
  EXPECT_TRUE(other.IsMaster());
}

TEST_F(NetworkManagerTest, ALeaverGivesBackItsPlaceAndTheMasterPassesOn) {
  RecordingManager& first = AddPeer();
  ASSERT_TRUE(RunUntilNetworked([&] { return InSession(first); }));
  RecordingManager& second = AddPeer();
  ASSERT_TRUE(RunUntilNetworked([&] { return InSession(second) && first.racers.size() == 2; }));
  RecordingManager* third = &AddPeer();
  ASSERT_TRUE(RunUntilNetworked([&] { return InSession(*third) && first.racers.size() == 3; }));
  const auto racerOfThird = first.GetRunner()->Objects().back();
  ASSERT_TRUE(first.FindObject(racerOfThird));

  // The racer that the third player held goes, on every peer, and its place is free for the next.
  third->Object().Destroy();
  ASSERT_TRUE(RunUntilNetworked([&] { return !first.FindObject(racerOfThird) && !second.FindObject(racerOfThird); }));
  EXPECT_TRUE(first.spawnLocations[2]->available);
  RecordingManager& fourth = AddPeer();
  ASSERT_TRUE(RunUntilNetworked([&] { return InSession(fourth) && fourth.racers.size() == 3; }));
  EXPECT_FALSE(first.spawnLocations[2]->available);

  // The master goes: the next player becomes master, keeps the clock and clears the old master's racer.
  const float clock = second.ElapsedTime();
  first.Object().Destroy();
  ASSERT_TRUE(RunUntilNetworked([&] { return second.IsMaster(); }));
  ASSERT_TRUE(RunUntilNetworked([&] { return second.GetRunner()->Objects().size() == 3; }));
  ASSERT_TRUE(RunUntilNetworked([&] { return second.ElapsedTime() > clock + 1; }));
}

TEST_F(NetworkManagerTest, AnotherPeersRacerHasFinishedOnlyOnceItsFinishTimeIsIn) {
  Templates::Register("TestOnlineRacer", [](SceneObject& root) {
    root.Add<PrepareRemotePlayerComponent>();
    root.Add<OnlineRacer>();
  });
  RecordingManager& first = AddPeer();
  first.racersPrefabs = {"TestOnlineRacer"};
  ASSERT_TRUE(RunUntilNetworked([&] { return InSession(first) && first.racers.size() == 1; }));
  RecordingManager& second = AddPeer();
  ASSERT_TRUE(RunUntilNetworked([&] { return second.racers.size() == 2; }));
  // The first player's racer, which the first peer rides.
  multiplayer::Runner& rider = *first.GetRunner();
  const auto objects = rider.Objects();
  const auto racer = std::ranges::find_if(objects, [&](multiplayer::ObjectId object) {
    return rider.Find(object)->templateName == "TestOnlineRacer" && rider.Find(object)->inputAuthority == 1;
  });
  ASSERT_NE(racer, objects.end());
  const multiplayer::ObjectId id = *racer;
  ASSERT_TRUE(second.FindObject(id));
  OnlineRacer& seen = second.FindObject(id)->Get<OnlineRacer>();
  rider.RequestStateAuthority(id);
  ASSERT_TRUE(RunUntilNetworked([&] { return rider.HasStateAuthority(id); }));

  // The flag alone, as one frame may see it before the time that follows it: ranked with a time of 0, this racer
  // would have come first.
  ASSERT_TRUE(rider.Set(id, "finished", true));
  ASSERT_TRUE(RunUntilNetworked([&] { return second.GetRunner()->Find(id)->Find("finished"); }));
  Step(2);
  EXPECT_FALSE(seen.IsFinished());

  ASSERT_TRUE(rider.Set(id, "finishTime", 41.5));
  ASSERT_TRUE(RunUntilNetworked([&] { return seen.IsFinished(); }));
  EXPECT_FLOAT_EQ(seen.FinishTime(), 41.5f);
}

TEST_F(NetworkManagerTest, AFailedStartLeavesNoRunnerAndWaitsLongerEachTime) {
  RecordingManager& lonely = AddPeer("ws://127.0.0.1:1/");
  lonely.retryDelay = 0.5f;
  lonely.maxRetryDelay = 2;
  int starts = 0;
  bool hadRunner = false;
  const auto counted = log.Count("Start game with session name");
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    hadRunner = hadRunner || lonely.GetRunner();
  }
  starts = log.Count("Start game with session name") - counted;
  EXPECT_TRUE(hadRunner);
  // 0.5 + 1 + 2 + 2 + 2 s between tries: about six in eight seconds, never one a frame.
  EXPECT_GE(starts, 3);
  EXPECT_LE(starts, 7);
  EXPECT_EQ(lonely.SessionIndex(), 0) << "no session turned it away: the relay was not there";
  EXPECT_GE(log.Count("Start game request failed"), starts - 1);
}

TEST_F(NetworkManagerTest, AStartWithoutANameThatFailsGoesOnAtOnceToTheNextNamedSession) {
  RecordingManager& lonely = AddPeer("ws://127.0.0.1:1/");
  lonely.isRandom = false;
  lonely.retryDelay = 60;
  Step();
  lonely.StartGame({});
  EXPECT_EQ(log.Count("Start random game"), 1);
  EXPECT_TRUE(RunUntilNetworked([&] { return log.Count("Start game (random) request failed with reason: ") == 1; }));
  EXPECT_EQ(lonely.SessionIndex(), 1);
  EXPECT_EQ(log.Count("Start game with session name: glidero_session_version_2.0_1"), 1) << "at once, by its name";
}

}  // namespace
}  // namespace orvessa::requirements
