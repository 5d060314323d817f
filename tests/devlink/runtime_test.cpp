/*
 * Runs WebSocketComponentRuntime against a companion over a real loopback connection. A request
 * goes from the runtime through the server to CompanionLink, which drives a FakeSdk; answers and
 * events come back the same way and reach the callbacks. The network takes its own time, so tests
 * wait for a result before they check it, and wait for the connection before they send.
 * RuntimeTest looks at the runtime alone, while LinkedLevel puts it beneath a whole level with a
 * controller and subscribers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devlink/hex.h"
#include "devlink/link_test.h"
#include "devlink/runtime/web_socket_component_runtime.h"
#include "engine/engine_test.h"
#include "engine/messages/ball_location.h"
#include "engine/messages/ball_tracklets.h"
#include "platform/core/enum_names.h"
#include "support/log_capture.h"

namespace orvessa::devlink {
namespace {

using ::testing::ElementsAre;
using Status = WebSocketComponentRuntime::Statistics::RuntimeStatus;

/// Notes what the runtime reports, from any thread.
struct Reports final : engine::IComponentRuntimeCallbacks {
  void OnLoaded(const std::string& id, bool success) override { Add(fmt::format("loaded {} {}", id, success)); }
  void OnConfigured(const std::string& id, bool success) override { Add(fmt::format("configured {} {}", id, success)); }
  void OnEvent(std::span<const std::uint8_t> data, const std::string& id) override {
    Add(fmt::format("event {} {}", id, Hex(data)));
  }
  // Left empty because the tests read the answer from the task that Subscribe returns.
  void OnSubscribed(const std::string&, std::int64_t) override {}

  void Add(std::string line) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(line));
  }
  // Returns a copy, so the caller can look through it after the lock is gone.
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex);
    return lines;
  }
  // Counts from the start of the test, as lines are not cleared: after one load and one event the
  // next load is awaited with 3.
  bool WaitForCount(std::size_t count) {
    return WaitFor([&] { return Lines().size() >= count; });
  }

  std::mutex mutex;
  std::vector<std::string> lines;
};

// The name also forms the instance id, which the callbacks report: "main" becomes "pose_main".
engine::ComponentRequest Request(std::string name = "main") {
  engine::ComponentRequest request{.componentId = "pose", .componentName = name, .instanceId = "pose_" + name};
  // One parameter of each kind, text, flag, number and list; the load test expects them in the
  // engine's JSON in this order.
  request.parameters.Set("hand", std::string("Left"));
  request.parameters.Set("smooth", true);
  request.parameters.Set("rate", 0.22f);
  request.parameters.Set("indices", std::vector<std::int32_t>{1, 2});
  return request;
}

class RuntimeTest : public ::testing::Test {
 protected:
  // A task that is not done in time fails the test and gives 0, so Result is not read from an
  // unfinished task.
  std::int64_t Await(const Task<std::int64_t>& task) {
    EXPECT_TRUE(WaitFor([&] { return task.IsDone(); }));
    return task.IsDone() ? task.Result() : 0;
  }

  // The order of these members matters: the link needs the sdk when it is built. A runtime belongs
  // in the test's body, where it ends before the reports it calls and the server it uses.
  std::shared_ptr<test::FakeSdk> sdk = std::make_shared<test::FakeSdk>();
  LinkedPair link{sdk};
  Reports reports;
  test::LogCapture log;
};

TEST_F(RuntimeTest, DrivesTheCompanionsEngineAndHearsItsEvents) {
  // Without a connected companion a request fails at once, as the lonely server further down
  // shows.
  ASSERT_TRUE(WaitFor([&] { return link.server.IsConnected(); }));
  WebSocketComponentRuntime runtime(reports, link.server);
  EXPECT_THAT(runtime.RuntimeId(), ::testing::MatchesRegex(".+_[0-9]+"));

  runtime.Load(Request());
  ASSERT_TRUE(reports.WaitForCount(1));
  EXPECT_THAT(reports.Lines(), ElementsAre("loaded pose_main true"));
  EXPECT_THAT(sdk->TakeCalls(),
              ElementsAre(R"(load pose_main {"hand":"Left","smooth":true,"rate":0.22,"indices":[1,2]})"));

  runtime.StartWhenReady();
  EXPECT_EQ(Await(runtime.Subscribe("some.Event")), 1);
  // TakeCalls hands over what came since it was last asked, so the earlier load is not listed
  // again.
  EXPECT_THAT(sdk->TakeCalls(), ElementsAre("startWhenReady", "subscribe some.Event"));
  ASSERT_TRUE(sdk->Send("some.Event", Unhex("08 01")));
  ASSERT_TRUE(reports.WaitForCount(2));
  EXPECT_EQ(reports.Lines().back(), "event some.Event 08 01");

  // Set before the request goes out: the fake engine then answers -1, which reaches the caller as
  // kSubscriptionError and one logged error.
  sdk->subscribeAnswers["refused.Event"] = -1;
  EXPECT_EQ(Await(runtime.Subscribe("refused.Event")), engine::kSubscriptionError);
  EXPECT_EQ(log.TakeErrors("Subscription to refused.Event failed: The engine refused"), 1);

  // The same instance is loaded again, and the statistics below list it twice.
  runtime.Load(Request());
  ASSERT_TRUE(reports.WaitForCount(3));
  const auto statistics = WebSocketComponentRuntime::RuntimeStatistics();
  EXPECT_EQ(statistics.runtimeId, runtime.RuntimeId());
  EXPECT_EQ(statistics.eventCount, 1);
  EXPECT_EQ(statistics.eventCountByType.at("some.Event"), 1);
  EXPECT_EQ(statistics.status, Status::Running);
  EXPECT_THAT(statistics.activeComponents, ElementsAre("pose_main", "pose_main"));
  // A subscription the engine refused is listed as well.
  EXPECT_THAT(statistics.subscriptions, ElementsAre("some.Event", "refused.Event"));

  runtime.Stop();
  // The answer is not checked, since this call and the companion's handling of Stop run side by
  // side.
  sdk->Send("some.Event", Unhex("08 02"));
  std::vector<std::string> calls;
  ASSERT_TRUE(WaitFor([&] {
    // Each look takes the calls away, so they are gathered here until "dispose" is the last of
    // them.
    std::ranges::copy(sdk->TakeCalls(), std::back_inserter(calls));
    return !calls.empty() && calls.back() == "dispose";
  }));
  // The three are two loads and the one event sent before Stop.
  EXPECT_EQ(reports.Lines().size(), 3u) << "nothing after Stop";
  EXPECT_EQ(WebSocketComponentRuntime::RuntimeStatistics().status, Status::Stopped);
  EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
}

TEST_F(RuntimeTest, FailsRequestsThatCannotBeSentOrGetNoAnswer) {
  // No companion ever connects to this server.
  WebSocketServer lonely("127.0.0.1", "/tavrin-engine/", FreePort(), true, TestCertificate());
  lonely.StartServer();
  {
    WebSocketComponentRuntime runtime(reports, lonely);
    runtime.Load(Request());
    EXPECT_EQ(Await(runtime.Subscribe("some.Event")), engine::kSubscriptionError);
    EXPECT_THAT(reports.Lines(), ElementsAre("loaded pose_main false"));
    // One error for the load and one for the subscription.
    EXPECT_EQ(log.TakeErrors("WebSocketServer: Trying to send "), 2);
  }

  ASSERT_TRUE(WaitFor([&] { return link.server.IsConnected(); }));
  sdk->answersLoads = false;
  // The last argument limits how long an answer is awaited. It has to stay well below the 10 s of
  // WaitFor, or the wait below would give up first.
  WebSocketComponentRuntime runtime(reports, link.server, 0.2);
  runtime.Load(Request("silent"));
  // The first line is the failed load on the lonely server; this waits for the second.
  ASSERT_TRUE(reports.WaitForCount(2));
  EXPECT_EQ(reports.Lines().back(), "loaded pose_silent false");
  EXPECT_EQ(log.TakeErrors("No answer to request"), 1);
  EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
}

TEST_F(RuntimeTest, HearsWhyTheCompanionsCameraSeesNobodyAsItChangesAndWhenItOpens) {
  using engine::SdkCameraProblem;
  ASSERT_TRUE(WaitFor([&] { return link.server.IsConnected(); }));
  WebSocketComponentRuntime runtime(reports, link.server);
  EXPECT_EQ(runtime.CameraProblem(), std::nullopt) << "nothing said yet";
  runtime.Load(Request());
  ASSERT_TRUE(reports.WaitForCount(1));
  // No two neighbours are equal, so each wait can end only when the new value has arrived.
  // Starting with None tests the step from "nothing said" to "no problem", and ending with it
  // tests the way back.
  for (const SdkCameraProblem problem :
       {SdkCameraProblem::None, SdkCameraProblem::NotAllowed, SdkCameraProblem::NoCamera, SdkCameraProblem::CameraBusy,
        SdkCameraProblem::CameraGone, SdkCameraProblem::ModelMissing, SdkCameraProblem::TooDark,
        SdkCameraProblem::Nobody, SdkCameraProblem::None}) {
    link.companion.TellCameraProblem(problem);
    EXPECT_TRUE(WaitFor([&] { return runtime.CameraProblem() == problem; })) << EnumName(problem);
  }

  // The next level's runtime hears how things stand, though they have not changed.
  link.companion.TellCameraProblem(SdkCameraProblem::NoCamera);
  ASSERT_TRUE(WaitFor([&] { return runtime.CameraProblem() == SdkCameraProblem::NoCamera; }));
  // The first runtime is still there, so both listen to the same server from here on.
  WebSocketComponentRuntime next(reports, link.server);
  next.Load(Request("next"));
  ASSERT_TRUE(reports.WaitForCount(2));
  link.companion.TellCameraProblem(SdkCameraProblem::NoCamera);
  EXPECT_TRUE(WaitFor([&] { return next.CameraProblem() == SdkCameraProblem::NoCamera; }));
  EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
}

TEST_F(RuntimeTest, AnEndedRuntimeNoLongerListens) {
  ASSERT_TRUE(WaitFor([&] { return link.server.IsConnected(); }));
  {
    WebSocketComponentRuntime first(reports, link.server);
    // The runtime listens from its construction and must stop when it is destroyed, or the server
    // would call an object that is gone.
    EXPECT_FALSE(link.server.OnWebSocketMessage.IsEmpty());
  }
  EXPECT_TRUE(link.server.OnWebSocketMessage.IsEmpty());
}

/// The whole way from the companion's engine to a level's subscriber, as the app runs it.
class LinkedLevel : public engine::EngineTest {
 protected:
  LinkedLevel() {
    link.server.StartServer();
    link.companion.Start(link.server.Url(), TrustTestCertificate());
    EXPECT_TRUE(WaitFor([&] { return link.server.IsConnected(); }));
    // Set before AddController, so that the level's controller gets a runtime that talks to this
    // server.
    engine::SetComponentRuntimeFactory([this](engine::IComponentRuntimeCallbacks& callbacks) {
      return std::make_unique<WebSocketComponentRuntime>(callbacks, link.server);
    });
    AddController();
    // The controller gets ready as frames pass, so the wait has to step the application.
    EXPECT_TRUE(WaitFor([&] { return controller->IsInitialized(); }, [] { Step(); }));
  }
  ~LinkedLevel() override {
    Application::Shutdown();  // The level's runtime goes before the server.
    // The factory holds a pointer to this fixture and must not outlive it.
    engine::SetComponentRuntimeFactory(nullptr);
  }

  // Has the members of LinkedPair but starts nothing by itself; the fixture's constructor does
  // that. The companion is declared after the server, so it is destroyed first.
  struct Unstarted {
    explicit Unstarted(std::shared_ptr<engine::TavrinSdk> sdk) : companion(std::move(sdk)) {}
    WebSocketServer server{"127.0.0.1", "/tavrin-engine/", FreePort(), true, TestCertificate()};
    CompanionLink companion;
  } link{sdk};
};

TEST_F(LinkedLevel, DeliversTheCompanionsEventsOnTheMainThreadInTheAppsAxes) {
  std::vector<std::string> seen;
  const std::thread::id mainThread = std::this_thread::get_id();
  const auto subscribed =
      controller->Subscribe(engine::TypeOf<engine::BallLocation>(), [&](const engine::PublicEvent& event) {
        // The event arrives over the network, but subscribers may touch the scene and so must be
        // called on the thread that steps it.
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        const auto& location = event.As<engine::BallLocation>()->Location();
        seen.push_back(fmt::format("{} {} {}", location->X(), location->Y(), location->Z()));
      });
  ASSERT_GE(subscribed.Result(), 1);
  ASSERT_TRUE(sdk->Send(engine::BallLocation::kEventId,
                        Unhex("09 00 00 00 00 00 00 f0 3f 12 0f 0d 00 00 80 3f 15 00 00 00 40 1d 00 00 40 40")));
  EXPECT_TRUE(WaitFor([&] { return !seen.empty(); }, [] { Step(); }));
  // Z comes out negative here, while the nested location below keeps its sign.
  EXPECT_THAT(seen, ElementsAre("1 2 -3"));

  engine::BallTracklets tracklets;
  // Each emplace_back returns the new element, so one chain builds a tracklet, a location entry in
  // it and that entry's location.
  tracklets.MutableBallTracklets_().emplace_back().MutableLocations().emplace_back().MutableLocation().SetZ(3);
  std::vector<float> nested;
  ASSERT_GE(
      controller
          ->Subscribe(engine::TypeOf<engine::BallTracklets>(),
                      [&](const engine::PublicEvent& event) {
                        nested.push_back(
                            event.As<engine::BallTracklets>()->BallTracklets_()[0].Locations()[0].Location()->Z());
                      })
          .Result(),
      1);
  ASSERT_TRUE(sdk->Send(tracklets));
  EXPECT_TRUE(WaitFor([&] { return !nested.empty(); }, [] { Step(); }));
  // Z was set to 3 and arrives as 3: a location inside tracklets is passed on without a change of
  // sign.
  EXPECT_THAT(nested, ElementsAre(3));
}

}  // namespace
}  // namespace orvessa::devlink
