#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "engine/runtime/component_runtime_interface.h"
#include "engine/runtime/main_queue.h"
#include "engine/runtime/raw_event.h"
#include "engine/schema/public_event.h"
#include "platform/scene/ref.h"

namespace orvessa::engine {

class TavrinComponent;
class TavrinComponentController;

/// Loads a controller's components into the engine, parses events on the engine's threads and delivers them on the
/// main thread. Everything but the callbacks, OnRawEvent and the state belongs to the main thread.
class TavrinComponentRuntime final : public IComponentRuntimeCallbacks,
                                     public std::enable_shared_from_this<TavrinComponentRuntime> {
 public:
  enum class State { Paused, Running, Stopped };
  using Handler = std::function<void(const PublicEvent&)>;
  using Action = std::function<void()>;

  /// A new runtime that is loading the components, and will run once every load has been answered.
  static std::shared_ptr<TavrinComponentRuntime> StartComponentRuntime(
      const std::vector<Ref<TavrinComponent>>& components, TavrinComponentController& controller);
  /// Must be owned by a shared_ptr.
  explicit TavrinComponentRuntime(TavrinComponentController& controller);

  /// Loads go out on a worker. An action runs on the main thread after the answer, be that success or failure.
  void LoadAndStartWhenReady(const std::vector<Ref<TavrinComponent>>& components);
  void LoadAndStartWhenReady(const TavrinComponent& component, Action onLoad);
  void Load(const TavrinComponent& component, Action onLoad);
  void Configure(const TavrinComponent& component, Action onConfigure);

  /// Has no effect after a Pause, which holds until StartOrResume.
  void StartWhenReady();
  void StartOrResume();
  void Pause();
  /// Final: ends all subscriptions, and waits for the engine's running callbacks.
  void Stop();

  /// Gives the subscription's id, from 10001 up, or kSubscriptionError. The task has ended already: the first
  /// subscription of an event id blocks until the engine answers, and later ones do not ask it.
  Task<std::int64_t> Subscribe(const std::string& eventId, Handler handler);
  Task<std::int64_t> Subscribe(MessageType eventType, Handler handler);
  /// Subscribes once no answer is pending.
  Task<> SubscribeWhenReady(std::string eventId, Handler handler);
  void Unsubscribe(std::int64_t subscriptionId);
  /// The event id of each subscription, oldest first.
  std::vector<std::string> ActiveSubscriptions() const;
  /// Why the engine that runs the components sees nobody, when it is another device's and has said so.
  std::optional<SdkCameraProblem> CameraProblem();

  /// Sees the bytes of every event that parses.
  RawEventListeners OnRawEvent;

  State RuntimeState() const { return state_; }
  bool IsRunning() const { return state_ == State::Running; }
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }
  bool HasPendingCallbacks() const { return !PendingIds().empty(); }

  void OnLoaded(const std::string& instanceId, bool success) override { OnAnswer("Load", instanceId, success); }
  void OnConfigured(const std::string& instanceId, bool success) override {
    OnAnswer("Configure", instanceId, success);
  }
  void OnEvent(std::span<const std::uint8_t> data, const std::string& eventId) override;
  void OnSubscribed(const std::string& eventId, std::int64_t subscriptionId) override {}

 private:
  struct Subscriber {
    std::string eventId;
    Handler handler;
  };

  /// Runs `call` on the engine unless it is stopped, and answers whether it did.
  bool WithEngine(const std::function<void(IComponentRuntime&)>& call);
  Task<> LoadOnWorker(std::vector<ComponentRequest> requests, Action onLoad, bool thenStart);
  void LoadInternal(const ComponentRequest& request, Action onLoad);
  bool AddPending(const std::string& instanceId, Action onAnswer);
  std::vector<std::string> PendingIds() const;
  void OnAnswer(std::string_view operation, const std::string& instanceId, bool success);
  Task<> PollReadiness();
  std::int64_t AskEngineToSubscribe(const std::string& eventId);
  void CallSubscriptions(const PublicEvent& event);

  Ref<TavrinComponentController> controller_;
  const std::shared_ptr<MainQueue> queue_;
  std::atomic<State> state_ = State::Paused;
  bool pauseHolds_ = false;

  std::map<std::int64_t, std::shared_ptr<const Subscriber>> subscriptions_;  ///< By id, which is subscription order.
  std::map<std::string, std::int64_t> engineSubscriptions_;                  ///< Kept after the last subscriber left.
  std::int64_t lastSubscriptionId_ = 10000;

  mutable std::mutex pendingMutex_;
  std::map<std::string, Action> pendingComponentCallbacks_;

  std::mutex engineMutex_;                      ///< Never taken by a callback, so that Stop can wait for those.
  std::unique_ptr<IComponentRuntime> runtime_;  ///< Last, so that its callbacks end before the rest is destroyed.
};

}  // namespace orvessa::engine
