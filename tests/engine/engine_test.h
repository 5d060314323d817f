/*
 * Shared base for the engine tests: a scene with a fake SDK installed, a controller that a test
 * starts when it needs one, and helpers that make and collect metric events. Events sent through
 * the fake reach the collected values only after the test steps a frame.
 */
#pragma once

#include "engine/components/tavrin_component.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/messages/int_metric_update_event.h"
#include "engine/runtime/tavrin_component_runtime.h"
#include "support/fake_sdk.h"
#include "support/scene_test.h"

namespace orvessa::engine {

struct SampleComponent : TavrinComponent {
  ComponentParameters parameters;

  std::string ComponentId() const override { return "sample"; }
  std::vector<std::string> PublishedEventIds() const override { return {}; }
  std::vector<MessageType> PublishedEvents() const override { return {}; }
  std::vector<std::string> ConsumedEventIds() const override { return {}; }
  std::vector<ComponentEventConsumptionSpecification> ConsumedEventDescriptors() const override { return {}; }
  ComponentParameters Parameters() const override { return parameters; }
  // Leaves a mark in the parameters, so a test can tell whether they were read before or after
  // this call.
  void NotifyAboutToBeLoaded() override { parameters.Set("told", true); }
};

class EngineTest : public test::SceneTest {
 protected:
  static inline const std::string kMetricId{IntMetricUpdateEvent::kEventId};

  static IntMetricUpdateEvent Metric(int value) {
    IntMetricUpdateEvent event;
    event.SetValue(value);
    return event;
  }

  void AddController() { controller = Scene::Create("Engine").Add<TavrinComponentController>(); }
  /// A controller that runs, with the calls so far forgotten.
  void StartController() {
    AddController();
    // Initialisation takes frames, so this steps until it is done. A failed ASSERT_TRUE leaves
    // only this function, and the calling test goes on.
    ASSERT_TRUE(RunUntil([&] { return controller->IsInitialized(); }));
    sdk->TakeCalls();
  }
  /// Collects the values of the metric events in `values`.
  std::int64_t CollectMetrics() {
    // Captures the fixture, which must outlive the subscription.
    const auto collect = [this](const PublicEvent& event) {
      values.push_back(event.As<IntMetricUpdateEvent>()->Value());
    };
    // Gives the subscription id, or -1 when the SDK refuses.
    return controller->Subscribe(kMetricId, collect).Result();
  }

  // Installed while the members are built, so the constructor of a derived fixture can already
  // start a controller.
  std::shared_ptr<test::FakeSdk> sdk = test::FakeSdk::Install();
  // Empty until AddController or StartController has run.
  Ref<TavrinComponentController> controller;
  std::vector<int> values;
};

}  // namespace orvessa::engine
