/*
 * Follows events from the fake SDK, which may send on other threads, through the controller's
 * queue to its subscribers. Sending only queues an event; Step delivers it, first to the catch-all
 * handlers and then to the subscribers of its id. The tests cover what may go wrong on the way:
 * handlers that throw, cancel or destroy the controller, refused subscriptions, unusable bytes and
 * many threads at once. The last ones add a pose consumer that filters by presence.
 */
#include "engine/consumers/tavrin_base_pose_behaviour.h"
#include "engine/engine_test.h"
#include "engine/messages/all.h"

namespace orvessa::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Delivery : public EngineTest {
 protected:
  Delivery() { StartController(); }

  // Returns the subscription id; the action does not get the event.
  std::int64_t Subscribe(std::function<void()> action) {
    return controller->Subscribe(TypeOf<IntMetricUpdateEvent>(), [action](const PublicEvent&) { action(); }).Result();
  }

  std::string order;
};

// Both camera matrices are set because a pose event without them is dropped as unusable. The
// single index stands for one relevant person, and clearing the list makes a pose of nobody.
KeyPointPose2dResult OnePose() {
  KeyPointPose2dResult result;
  result.MutableCamera().SetCameraPose(Float4x4(Matrix4x4()));
  result.MutableCamera().SetViewMatrix(Float4x4(Matrix4x4()));
  result.MutableRelevantObjectIndices() = {0};
  return result;
}

PosePresenceResult Presence(bool valid) {
  PosePresenceResult result;
  result.MutablePosePresenceUpdates().emplace_back().SetIsValidPose(valid);
  return result;
}

TEST_F(Delivery, GoesToTheCatchAllThenToEachSubscriberAtTheNextFrame) {
  Subscription cancelled;
  const Subscription any = controller->OnAnyEvent.Add([&](const PublicEvent&) {
    order += "any ";
    // Cancels a handler that is due later in the same delivery, so its word must not appear.
    cancelled.Cancel();
  });
  cancelled = controller->OnAnyEvent.Add([&](const PublicEvent&) { order += "cancelled "; });
  EXPECT_EQ(Subscribe([&] {
              order += "first ";
              // The error is logged under the subscriber's id, and the next subscriber still gets
              // the event.
              throw std::runtime_error("boom");
            }),
            10001);
  EXPECT_EQ(Subscribe([&] { order += "second"; }), 10002);
  // Two subscribers to one event id share a single SDK subscription.
  EXPECT_THAT(sdk->TakeCalls(), ElementsAre("subscribe " + kMetricId));

  std::thread([&] { sdk->Send(Metric(1)); }).join();
  // The event has been sent and the thread joined, yet nothing is delivered before the frame.
  EXPECT_EQ(order, "");
  Step();
  EXPECT_EQ(order, "any first second");
  EXPECT_EQ(log.TakeErrors("TavrinComponentRuntime: Error invoking subscriber 10001 of " + kMetricId), 1);
}

TEST_F(Delivery, AThrowingCatchAllLosesOneEventAndLeavesTheRestForTheNextFrame) {
  CollectMetrics();
  Subscription any = controller->OnAnyEvent.Add([&](const PublicEvent&) { throw std::runtime_error("boom"); });
  // Event 1 is lost to the throw and ends this frame's delivery; 2 and 3 stay queued and arrive
  // after the handler is cancelled.
  for (int value : {1, 2, 3}) sdk->Send(Metric(value));
  Step();
  EXPECT_EQ(log.TakeErrors("boom"), 1);
  any.Cancel();
  Step();
  EXPECT_THAT(values, ElementsAre(2, 3));
}

TEST_F(Delivery, HandlersMayChangeTheSubscriptionsOrEndTheLevel) {
  // The ids are 10001 to 10003. Event 1 runs the first handler, which removes itself and the
  // second and adds a new one; the new one does not hear event 1, but the third does. Event 2 goes
  // to the third and then the new one, which destroys the controller, so event 3 reaches nobody.
  Subscribe([&] {
    controller->Unsubscribe(10001);
    controller->Unsubscribe(10002);
    Subscribe([&] {
      order += "new ";
      controller->Object().DestroyNow();
    });
    order += "first ";
  });
  Subscribe([&] { order += "cancelled "; });
  Subscribe([&] { order += "third "; });
  for (int value : {1, 2, 3}) sdk->Send(Metric(value));
  Step();
  EXPECT_EQ(order, "first third third new ");
}

TEST_F(Delivery, TheEngineIsAskedOnceForAnIdUnlessItRefuses) {
  // Zero and any of these negative answers count as a refusal. The caller gets -1, the id stays
  // unknown to OnEvent, and the next round asks the SDK again.
  for (const std::int64_t refusal : {-1, 0, -5}) {
    sdk->subscribeAnswers[kMetricId] = refusal;
    EXPECT_EQ(CollectMetrics(), -1);
    EXPECT_THROW(sdk->callbacks->OnEvent(kMetricId, 0), std::invalid_argument);
  }
  EXPECT_EQ(log.TakeErrors("failed."), 3);
  sdk->TakeCalls();

  sdk->subscribeAnswers.clear();
  // The event arrives while the subscribe call is still running, and it must be kept, not rejected
  // as unknown.
  sdk->duringSubscribe = [&](const std::string&) { sdk->Send(Metric(7)); };
  // The id stays subscribed at the SDK after its last subscriber leaves, so the second
  // CollectMetrics makes no new call. It also receives the 7, which was still queued.
  controller->Unsubscribe(CollectMetrics());
  CollectMetrics();
  EXPECT_EQ(sdk->TakeCalls().size(), 1u);
  EXPECT_THROW(sdk->callbacks->OnEvent(kMetricId, -1), std::out_of_range);
  EXPECT_THROW(sdk->callbacks->OnEvent(kMetricId, 16385), std::out_of_range);
  Step();
  EXPECT_THAT(values, ElementsAre(7));
}

TEST_F(Delivery, AnUnusableEventIsDroppedAndTheNextArrives) {
  int delivered = 0, recorded = 0;
  controller->Subscribe(TypeOf<KeyPointPose2dResult>(), [&](const PublicEvent&) { ++delivered; });
  const Subscription raw = controller->Runtime()->OnRawEvent.Add([&](const RawEvent&) { ++recorded; });
  // The first lacks its camera and the second promises 127 bytes that do not follow. Both are
  // logged, and neither reaches the subscriber or the raw event handler.
  sdk->Send(KeyPointPose2dResult());
  sdk->Send(KeyPointPose2dResult::kEventId, Bytes{0x0A, 0x7F});
  sdk->Send(OnePose());
  Step();
  EXPECT_EQ(log.TakeErrors("Could not parse event rid.ododoviv.odidez.analytics.pose.KeyPointPose2dResult"), 2);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(recorded, 1);
}

TEST_F(Delivery, SeveralEngineThreadsLoseNothingWhileSubscribersComeAndGo) {
  constexpr int kEvents = 2000;
  const auto types = TypesOf<DeviceTilt, DeviceShakeEvent, TrapBallEvent, GravityData>();
  std::vector<int> received(types.size());
  std::vector<std::jthread> engineThreads;
  for (std::size_t i = 0; i < types.size(); ++i) {
    // Each thread numbers its events from 0, so a lost, repeated or reordered event breaks this
    // comparison.
    controller->Subscribe(types[i], [&, i](const PublicEvent& event) { EXPECT_EQ(event.Timestamp(), received[i]++); });
    engineThreads.emplace_back([this, id = types[i]->eventId] {
      TrapBallEvent event;  // All four have their timestamp in field 1.
      for (int n = 0; n < kEvents; ++n) {
        event.SetTimestamp(n);
        sdk->Send(id, event.ToByteArray());
        std::this_thread::yield();
      }
    });
  }
  // This one is still sending when the controller goes.
  controller->Subscribe(TypeOf<FrameMeta>(), nullptr);
  // Send returns false once the controller is gone. That ends the loop and lets the jthread join
  // at the end of the test.
  engineThreads.emplace_back([this] {
    while (sdk->Send(FrameMeta())) std::this_thread::sleep_for(std::chrono::microseconds(200));
  });

  // A catch-all may come and go from any thread.
  std::atomic<bool> delivering = true;
  // Holds a reference into the controller, so this thread must be joined before the controller is
  // destroyed.
  std::jthread watcher([&delivering, &anyEvent = controller->OnAnyEvent] {
    while (delivering) {
      const Subscription any = anyEvent.Add([](const PublicEvent&) {});
    }
  });

  // If an event were lost, the loop would otherwise not end; the deadline turns that into a failed
  // check.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (std::size_t round = 0; std::ranges::min(received) < kEvents && std::chrono::steady_clock::now() < deadline;
       ++round) {
    // Adds and removes another subscriber around each frame, so the list changes while the threads
    // send.
    const auto visitor = controller->Subscribe(types[round % types.size()], [](const PublicEvent&) {}).Result();
    const Subscription raw = controller->Runtime()->OnRawEvent.Add([](const RawEvent&) {});
    Step();
    controller->Unsubscribe(visitor);
  }
  delivering = false;
  watcher.join();
  controller->Object().DestroyNow();
  EXPECT_THAT(received, ::testing::Each(kEvents));
}

struct PoseListener : TavrinBasePoseBehaviour {
  // Writes into the test's own string, which has to outlive the listener.
  explicit PoseListener(std::string& heard) : heard(heard) {
    requestedPoseTypes = PoseType::Pose2d | PoseType::HandPose;
    filterViaPosePresence = true;
  }
  void OnInitialized() override { heard += "ready "; }
  void OnPosePresenceUpdate(const PosePresenceResult&) override { heard += "presence "; }
  void OnPose2dUpdate(const KeyPointPose2dResult&) override { heard += "pose "; }
  void DoOnDestroy() override { heard += "gone"; }

  std::string& heard;
};

TEST_F(Delivery, APoseConsumerHearsPosesOnlyWhileSomeoneIsPresent) {
  controller->SetEnabled(false);
  auto& listener = Scene::Create("Listener").Add<PoseListener>(order);
  listener.SetEnabled(false);
  // Nothing is subscribed while the controller is disabled. Once it is enabled the listener
  // subscribes, although the listener itself stays disabled.
  Step(3);
  EXPECT_THAT(controller->Runtime()->ActiveSubscriptions(), IsEmpty());
  controller->SetEnabled(true);
  Step(3);
  listener.SubscribeToEvents();
  EXPECT_TRUE(log.Has("Already subscribed to events."));
  // The presence event is added because of the filter; the other two are the requested pose types.
  EXPECT_THAT(controller->Runtime()->ActiveSubscriptions(),
              ElementsAre(PosePresenceResult::kEventId, KeyPointPose2dResult::kEventId, HandPoseResult::kEventId));

  KeyPointPose2dResult nobody = OnePose();
  nobody.MutableRelevantObjectIndices().clear();
  // This pose comes before any presence and is dropped. After Presence(true) the pose of nobody is
  // dropped and the next one is heard. Presence(false) is itself heard, but the pose after it is
  // not.
  sdk->Send(OnePose());
  sdk->Send(Presence(true));
  sdk->Send(nobody);
  sdk->Send(OnePose());
  sdk->Send(Presence(false));
  sdk->Send(OnePose());
  Step();
  listener.DestroyNow();
  EXPECT_EQ(order, "ready presence pose presence gone");
}

TEST_F(Delivery, AConsumerDestroyedWhileSubscribingLeavesNothingBehind) {
  auto& listener = Scene::Create("Listener").Add<PoseListener>(order);
  // The SDK already accepts presence events here, before any frame has run. The queued event must
  // not reach the destroyed listener, which hears only its own end.
  EXPECT_TRUE(sdk->Send(Presence(true)));
  listener.DestroyNow();
  Step(3);
  EXPECT_THAT(controller->Runtime()->ActiveSubscriptions(), IsEmpty());
  EXPECT_EQ(order, "gone");
}

}  // namespace
}  // namespace orvessa::engine
