#pragma once

#include "engine/components/tavrin_base_controller.h"
#include "engine/runtime/main_queue.h"

namespace orvessa::engine {

class MetricUpdateEvent;
class TavrinComponent;
class TavrinComponentRuntime;

/// A subscription that a template sets up.
struct EventSubscription {
  std::string EventId;
  std::function<void(const PublicEvent&)> OnEvent;
};

struct MetricSubscription {
  std::string MetricId;
  std::function<void(const MetricUpdateEvent&)> OnEvent;
};

/// Brings the engine into a scene: runs the TavrinComponent descriptors of its object, and delivers their events once
/// a frame. Disabling it pauses the engine, enabling resumes it, destroying stops it.
class TavrinComponentController : public TavrinBaseController {
 public:
  bool startComponentsOnStartup = true;
  std::vector<EventSubscription> eventSubscriptions;

  /// Null until the components are started.
  TavrinComponentRuntime* Runtime() const { return live_->runtime.get(); }
  std::vector<Ref<TavrinComponent>> Components() const;
  /// What the components publish, in their order.
  std::vector<MessageType> GetProducedEvents() const;

  /// Starts the components as soon as the engine has started. Later calls change nothing.
  void StartComponents();
  void StartOrResume();
  void Pause();

  bool IsInitialized() const override;
  Task<std::int64_t> Subscribe(MessageType eventType, Handler handler) override;
  Task<std::int64_t> Subscribe(const std::string& eventId, Handler handler) override;
  void Unsubscribe(std::int64_t subscriptionId) override;

  /// From any thread, while the controller lives; a thread that may outlive it holds the Queue.
  void PushToMain(std::function<void()> action) { Queue()->Push(std::move(action)); }
  const std::shared_ptr<MainQueue>& Queue() const { return live_->queue; }

 protected:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override { Pause(); }
  void OnDestroy() override;

 private:
  enum class StartPhase { NotAsked, UnderWay, Done };
  struct Live {
    std::shared_ptr<MainQueue> queue = std::make_shared<MainQueue>();
    std::shared_ptr<TavrinComponentRuntime> runtime;
    StartPhase phase = StartPhase::NotAsked;
  };

  void OnFrame() override { Queue()->Drain(); }
  Routine Starting();

  RuntimeOnly<Live> live_;
};

}  // namespace orvessa::engine
