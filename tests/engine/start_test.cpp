/*
 * Starts the engine through its initializer or a controller and follows it through loading,
 * pausing and disposal, by the calls that the `sdk` double has noted. TakeCalls hands over these
 * calls and empties the list, so each check sees only what came since the last one. Answers that
 * the engine would give are sent by hand through `sdk->callbacks` where answersLoads is off. Some
 * take effect only in a later frame, hence the Step between an answer and its check.
 */
#include "engine/engine_test.h"
#include "engine/tavrin_engine_initializer.h"

namespace orvessa::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using EngineStart = EngineTest;

TEST_F(EngineStart, StartsOnceAndAnnouncesAheadOfPreloadingAndAfterIt) {
  int early = 0, late = 0;
  const Subscription listening = TavrinEngineInitializer::SubscribeToInitializeDoneEvent([&] { ++early; });
  Instantiate(
      [](SceneObject& root) { root.Add<TavrinEngineInitializer>().settings.modelsToPreload = {"a", "b", "a"}; });
  EXPECT_THAT(sdk->TakeCalls(), ElementsAre("startSdk INFO PRODUCTION", "preloadModels a b"));
  EXPECT_EQ(early, 1);

  const Subscription tooLate = TavrinEngineInitializer::SubscribeToInitializeDoneEvent([&] { ++late; });
  // The engine may answer from another thread. The listeners must not run there, so the count
  // stays at 1 until the next step.
  std::thread([&] { sdk->preloadDone("done"); }).join();
  EXPECT_EQ(early, 1);
  Step();
  EXPECT_EQ(early, 2);
  EXPECT_EQ(late, 1);
  // Starting again reports success without a further call, even with another list of models.
  EXPECT_TRUE(TavrinEngine::Initialize({{"c"}}));
  EXPECT_THAT(sdk->TakeCalls(), IsEmpty());
}

TEST_F(EngineStart, AControllerWaitsOutAFailedStart) {
  sdk->startCode = 7;
  AddController();
  RunFor(1);
  // One error after a whole second shows that the controller waits and does not keep trying by
  // itself.
  EXPECT_EQ(log.TakeErrors("Engine initialization failed. Reason: 7"), 1);
  EXPECT_FALSE(controller->Runtime());
  EXPECT_EQ(CollectMetrics(), -1);

  sdk->startCode = 0;
  std::string message;
  EXPECT_TRUE(TavrinEngine::Initialize({{}, [&](const std::string& text) { message = text; }}));
  EXPECT_EQ(message, "no_models_to_preload");
  EXPECT_TRUE(RunUntil([&] { return controller->IsInitialized(); }));
}

TEST_F(EngineStart, LoadsEachComponentOnceAndRunsWhenAllAreAnswered) {
  sdk->answersLoads = false;
  AddController();
  controller->Object().Add<SampleComponent>().parameters = {
      {"f", 0.22f}, {"s", std::string("a\"b")}, {"l", std::vector{0.1f, 2.0f}}, {"n", std::int64_t{5}}};
  // This one has the same name as the component above, so its load is refused; the unique name of
  // the next one gets it through as sample__1.
  controller->Object().Add<SampleComponent>();
  controller->Object().Add<SampleComponent>().MakeNameUnique();
  sdk->subscribeAnswers["refused"] = -1;
  int received = 0;
  controller->eventSubscriptions = {{"refused"}, {kMetricId, [&](const PublicEvent&) { ++received; }}};
  sdk->TakeCalls();
  RunFor(1);
  EXPECT_THAT(sdk->TakeCalls(), ElementsAre(R"(load sample {"f":0.22,"s":"a\"b","l":[0.1,2],"n":5,"told":true})",
                                            R"(load sample__1 {"told":true})", "startWhenReady"));
  EXPECT_EQ(log.TakeErrors("Component sample is already being loaded."), 1);

  sdk->callbacks->OnLoaded("sample", true);
  RunFor(1);
  EXPECT_FALSE(controller->IsInitialized());
  // A failed load counts as an answer too, so the controller still gets going.
  sdk->callbacks->OnLoaded("sample__1", false);
  RunFor(0.2);
  EXPECT_TRUE(controller->IsInitialized());
  EXPECT_EQ(log.TakeErrors("subscription to refused failed."), 1);
  EXPECT_TRUE(log.Has("TavrinComponentController: Subscription to refused failed"));
  sdk->Send(Metric(1));
  Step();
  EXPECT_EQ(received, 1);

  bool configured = false;
  // The component at index 1 is the refused duplicate: its own parameters go out under the shared
  // name.
  controller->Runtime()->Configure(*controller->Components()[1], [&] { configured = true; });
  EXPECT_THAT(sdk->TakeCalls(), ::testing::Contains(R"(reconfigure sample {"told":true})"));
  sdk->callbacks->OnConfigured("sample", true);
  EXPECT_FALSE(configured);
  Step();
  EXPECT_TRUE(configured);
}

TEST_F(EngineStart, FollowsItsControllerAndGivesTheScreenTimeoutBack) {
  Device::SetSleepTimeout(30);
  StartController();
  EXPECT_EQ(Device::SleepTimeout(), Device::kNeverSleep);
  controller->SetEnabled(false);
  EXPECT_FALSE(controller->IsInitialized());
  EXPECT_EQ(Device::SleepTimeout(), 30);
  controller->SetEnabled(true);
  EXPECT_TRUE(controller->IsInitialized());
  controller->Object().DestroyNow();
  // Disabling pauses, enabling starts, and destruction pauses once more before it disposes.
  EXPECT_THAT(sdk->TakeCalls(), ElementsAre("pause", "start", "pause", "dispose"));
  EXPECT_EQ(Device::SleepTimeout(), 30);
}

TEST_F(EngineStart, APauseAtAnyMomentOfLoadingHoldsUntilResumed) {
  Device::SetSleepTimeout(30);
  sdk->answersLoads = false;
  // Each round pauses one frame later, to catch a different stage of loading.
  for (int frames = 1; frames < 6; ++frames) {
    AddController();
    controller->Object().Add<SampleComponent>();
    controller->eventSubscriptions = {{kMetricId}};
    Step(frames);
    controller->SetEnabled(false);
    Step();
    sdk->callbacks->OnLoaded("sample", true);
    RunFor(1);
    EXPECT_TRUE(controller->Runtime()->IsPaused());
    const auto calls = sdk->TakeCalls();
    // Looks only behind the first pause, since a start before it is allowed.
    EXPECT_EQ(std::find(std::ranges::find(calls, "pause"), calls.end(), "startWhenReady"), calls.end());

    controller->SetEnabled(true);
    Step();
    EXPECT_THAT(sdk->TakeCalls(), ElementsAre("start", "subscribe " + kMetricId));
    controller->Object().DestroyNow();
    sdk->TakeCalls();
    EXPECT_EQ(Device::SleepTimeout(), 30);
  }
}

TEST_F(EngineStart, NothingReachesTheEngineAfterALevelIsLeftWhileItLoads) {
  sdk->answersLoads = false;
  for (int frames = 1; frames < 6; ++frames) {
    AddController();
    for (int i = 0; i < 50; ++i) controller->Object().Add<SampleComponent>().ComponentName = std::to_string(i);
    Step(frames);
    // Keeps the runtime alive past its controller, so that its state can still be asked for.
    const auto runtime = controller->Runtime()->shared_from_this();
    controller->Object().DestroyNow();
    RunFor(0.5);
    EXPECT_EQ(sdk->TakeCalls().back(), "dispose");
    EXPECT_TRUE(runtime->IsStopped());
  }
}

}  // namespace
}  // namespace orvessa::engine
