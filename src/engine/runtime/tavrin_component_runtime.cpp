/*
 * Drives an engine that loads components, and hands its answers and events to the main thread.
 * Each load or configure leaves an action in a pending map; the engine's answer takes it out and
 * pushes it to the main queue, and once the map is empty a polling coroutine turns Paused into
 * Running. Events are parsed on the calling thread, then queued for the subscribers. Stopped is
 * final and is tested before each use of the engine. Where both locks are needed, the engine lock
 * is taken before the pending lock.
 */
#include "engine/runtime/tavrin_component_runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/components/tavrin_component.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/schema/event_registry.h"
#include "platform/core/strings.h"

namespace orvessa::engine {
namespace {

constexpr double kPollSeconds = 0.1;

}  // namespace

std::shared_ptr<TavrinComponentRuntime> TavrinComponentRuntime::StartComponentRuntime(
    const std::vector<Ref<TavrinComponent>>& components, TavrinComponentController& controller) {
  // Loading needs shared_from_this, which works only once a shared_ptr owns the object, so it
  // cannot begin in the constructor.
  auto runtime = std::make_shared<TavrinComponentRuntime>(controller);
  runtime->LoadAndStartWhenReady(components);
  return runtime;
}

TavrinComponentRuntime::TavrinComponentRuntime(TavrinComponentController& controller)
    : controller_(controller), queue_(controller.Queue()), runtime_(CreateComponentRuntime(*this)) {}

// Stop sets the state before it takes this lock, so whoever gets the lock afterwards sees Stopped
// and never touches the released engine. The mutex is not recursive: `call` must not come back
// here or call Stop.
bool TavrinComponentRuntime::WithEngine(const std::function<void(IComponentRuntime&)>& call) {
  std::lock_guard lock(engineMutex_);
  if (IsStopped()) return false;
  call(*runtime_);
  return true;
}

// Loading.

void TavrinComponentRuntime::LoadAndStartWhenReady(const std::vector<Ref<TavrinComponent>>& components) {
  for (const auto& component : components) {
    if (component) component->NotifyAboutToBeLoaded();
  }
  // Requests are built here, before the worker starts, so that the worker handles requests and not
  // scene components.
  std::vector<ComponentRequest> requests;
  for (const auto& component : components) {
    if (component) {
      requests.push_back(component->ToRequest());
    } else {
      Log::Error("TavrinComponentRuntime: Found null component. This is likely a bug in the scene.");
    }
  }
  LoadOnWorker(std::move(requests), nullptr, true);
}

void TavrinComponentRuntime::LoadAndStartWhenReady(const TavrinComponent& component, Action onLoad) {
  LoadOnWorker({component.ToRequest()}, std::move(onLoad), true);
}

void TavrinComponentRuntime::Load(const TavrinComponent& component, Action onLoad) {
  LoadOnWorker({component.ToRequest()}, std::move(onLoad), false);
}

// The worker's lambda holds a shared_ptr to the runtime, which keeps it alive through the loads.
// Each request gets its own copy of `onLoad`.
Task<> TavrinComponentRuntime::LoadOnWorker(std::vector<ComponentRequest> requests, Action onLoad, bool thenStart) {
  const auto loads = RunOnPool([self = shared_from_this(), requests, onLoad] {
    for (const ComponentRequest& request : requests) self->LoadInternal(request, onLoad);
  });
  // A stepped run must repeat exactly, however fast the threads are. One frame lets the worker finish, and the next
  // sees every answer that the engine gave meanwhile.
  co_await NextFrame();
  // By the end of this wait each accepted request has been entered in the pending map. Starting
  // earlier could find the map empty and report Running before the loads were even sent.
  co_await loads;
  co_await NextFrame();
  if (thenStart) StartWhenReady();
}

void TavrinComponentRuntime::LoadInternal(const ComponentRequest& request, Action onLoad) {
  WithEngine([&](IComponentRuntime& engine) {
    Log::Info("TavrinComponentRuntime: Loading component {} into runtime.", request.instanceId);
    // The entry goes in before the engine is called, since the answer may come before Load
    // returns. If the id is already waiting, the new action is dropped and the earlier one stays.
    if (!AddPending(request.instanceId, std::move(onLoad))) {
      Log::Error("TavrinComponentRuntime: Component {} is already being loaded.", request.instanceId);
    } else if (!Guarded("TavrinComponentRuntime", [&] { engine.Load(request); })) {
      // No other answer is expected after a failed call, so it is answered here; otherwise the
      // entry would stay and PollReadiness would go on waiting. This takes only the pending lock,
      // which AddPending has released.
      OnLoaded(request.instanceId, false);
    }
  });
}

// Unlike a load, this calls the engine on the caller's thread. It shares the pending map with
// loads, so a component whose load is still unanswered is refused.
void TavrinComponentRuntime::Configure(const TavrinComponent& component, Action onConfigure) {
  const ComponentRequest request = component.ToRequest();
  WithEngine([&](IComponentRuntime& engine) {
    Log::Info("Configuring component {}.", request.instanceId);
    if (!AddPending(request.instanceId, std::move(onConfigure))) {
      Log::Error("TavrinComponentRuntime: Component {} is already being configured.", request.instanceId);
    } else if (!Guarded("TavrinComponentRuntime", [&] { engine.Configure(request); })) {
      OnConfigured(request.instanceId, false);
    }
  });
}

bool TavrinComponentRuntime::AddPending(const std::string& instanceId, Action onAnswer) {
  std::lock_guard lock(pendingMutex_);
  return pendingComponentCallbacks_.try_emplace(instanceId, std::move(onAnswer)).second;
}

std::vector<std::string> TavrinComponentRuntime::PendingIds() const {
  std::lock_guard lock(pendingMutex_);
  std::vector<std::string> ids;
  for (const auto& [id, action] : pendingComponentCallbacks_) ids.push_back(id);
  return ids;
}

void TavrinComponentRuntime::OnAnswer(std::string_view operation, const std::string& instanceId, bool success) {
  if (IsStopped()) return;
  if (success) {
    Log::Info("TavrinComponentRuntime: Completed {} for {}", operation, instanceId);
  } else {
    Log::Warn("TavrinComponentRuntime: {} failed for {}", operation, instanceId);
  }
  std::lock_guard lock(pendingMutex_);
  // Taking the entry out and queueing its action is one step under the lock, so a second answer
  // for the same id finds nothing and runs nothing.
  if (auto entry = pendingComponentCallbacks_.extract(instanceId)) queue_->Push(std::move(entry.mapped()));
}

// State.

void TavrinComponentRuntime::StartWhenReady() {
  // The state stays Paused here; only PollReadiness moves it on, after the last answer.
  if (pauseHolds_ || IsStopped()) return;
  Log::Info("TavrinComponentRuntime: Start when ready.");
  WithEngine(&IComponentRuntime::StartWhenReady);
  PollReadiness();
}

Task<> TavrinComponentRuntime::PollReadiness() {
  Log::Info("TavrinComponentRuntime: Wait for runtime to become ready");
  // The map is read afresh after each wait, so loads added meanwhile prolong the wait. Stop
  // empties the map, which ends the loop too.
  for (auto pending = PendingIds(); !pending.empty(); pending = PendingIds()) {
    Log::Info("TavrinComponentRuntime: Waiting for callbacks: {}", Join(pending, ", "));
    co_await RealSeconds(kPollSeconds);
  }
  State expected = State::Paused;
  // The exchange succeeds only from Paused, so a Stop during the wait is not overwritten. A Pause
  // during the wait is caught by the flag.
  if (!pauseHolds_ && state_.compare_exchange_strong(expected, State::Running)) {
    Log::Info("TavrinComponentRuntime: Runtime is ready");
  }
}

// Goes to Running at once, without waiting for pending answers. The plain store relies on Stop
// being called on the same thread, or it could replace Stopped.
void TavrinComponentRuntime::StartOrResume() {
  if (IsStopped()) return;
  Log::Info("Resuming component runtime");
  WithEngine(&IComponentRuntime::Start);
  pauseHolds_ = false;
  state_ = State::Running;
}

// Setting the flag as well as the state keeps a PollReadiness that is already waiting from
// resuming. Events that still arrive are delivered, as delivery tests only for Stopped.
void TavrinComponentRuntime::Pause() {
  if (IsStopped()) return;
  pauseHolds_ = true;
  state_ = State::Paused;
  Log::Info("Pausing component runtime");
  WithEngine(&IComponentRuntime::Pause);
}

void TavrinComponentRuntime::Stop() {
  // The exchange lets only the first call through. From here on, new answers and events are
  // ignored.
  if (state_.exchange(State::Stopped) == State::Stopped) return;
  Log::Info("Stopping component runtime");
  subscriptions_.clear();
  // Waits for an engine call in progress, such as a load on the worker, before the engine is
  // released.
  std::lock_guard engineLock(engineMutex_);
  Guarded("TavrinComponentRuntime", [this] { runtime_->Stop(); });
  runtime_.reset();
  std::lock_guard pendingLock(pendingMutex_);
  // Unanswered actions are dropped without being run.
  pendingComponentCallbacks_.clear();
}

// Empty also when the runtime is stopped.
std::optional<SdkCameraProblem> TavrinComponentRuntime::CameraProblem() {
  std::optional<SdkCameraProblem> problem;
  WithEngine([&](IComponentRuntime& engine) { problem = engine.CameraProblem(); });
  return problem;
}

// Subscriptions.

Task<std::int64_t> TavrinComponentRuntime::Subscribe(const std::string& eventId, Handler handler) {
  const auto known = engineSubscriptions_.find(eventId);
  const std::int64_t engineId = known != engineSubscriptions_.end() ? known->second : AskEngineToSubscribe(eventId);
  // A failed id is not remembered, so the next subscription to this event asks the engine again.
  if (engineId < 1 || IsStopped()) {
    Log::Error("TavrinComponentRuntime: subscription to {} failed.", eventId);
    return CompletedTask(kSubscriptionError);
  }
  engineSubscriptions_.try_emplace(eventId, engineId);
  const auto first =
      std::ranges::find(subscriptions_, eventId, [](const auto& entry) { return entry.second->eventId; });
  Log::Info("TavrinComponentRuntime: Subscribed to {}. Subscription id: {}", eventId,
            first == subscriptions_.end() ? engineId : first->first);
  // Ids only grow and are never reused: the first is 10001, the next 10002. CallSubscriptions
  // relies on this to tell newcomers from older subscribers.
  subscriptions_.emplace(++lastSubscriptionId_, std::make_shared<Subscriber>(eventId, std::move(handler)));
  return CompletedTask(lastSubscriptionId_);
}

std::int64_t TavrinComponentRuntime::AskEngineToSubscribe(const std::string& eventId) {
  Task<std::int64_t> answer;
  // The lock covers only the request. The wait below runs without it, so loads on the worker can
  // go on.
  if (!WithEngine([&](IComponentRuntime& engine) { answer = engine.Subscribe(eventId); })) return kSubscriptionError;
  while (!answer.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return answer.Result();
}

Task<std::int64_t> TavrinComponentRuntime::Subscribe(MessageType eventType, Handler handler) {
  if (!eventType->eventId.empty()) return Subscribe(std::string(eventType->eventId), std::move(handler));
  Log::Error("TavrinComponentRuntime: Could not find an event id  for Type {}", eventType->name);
  return CompletedTask(kSubscriptionError);
}

// The id is taken by value because the coroutine may resume after the caller's string is gone.
Task<> TavrinComponentRuntime::SubscribeWhenReady(std::string eventId, Handler handler) {
  while (HasPendingCallbacks()) co_await RealSeconds(kPollSeconds);
  // The wait also ends when Stop empties the map, hence the test.
  if (!IsStopped()) co_await Subscribe(eventId, std::move(handler));
}

void TavrinComponentRuntime::Unsubscribe(std::int64_t subscriptionId) {
  Log::Info("Cancelling subscription {}", subscriptionId);
  // An unknown id does nothing. The engine's own subscription stays, and a later Subscribe to the
  // same event reuses it.
  subscriptions_.erase(subscriptionId);
}

std::vector<std::string> TavrinComponentRuntime::ActiveSubscriptions() const {
  std::vector<std::string> eventIds;
  for (const auto& [id, subscriber] : subscriptions_) eventIds.push_back(subscriber->eventId);
  return eventIds;
}

// Events.

void TavrinComponentRuntime::OnEvent(std::span<const std::uint8_t> data, const std::string& eventId) {
  if (IsStopped()) return;
  try {
    if (const PublicEventPtr event = PublicEventGenerator::GeneratePublicEvent(data, eventId)) {
      // The bytes are copied only when somebody listens.
      if (!OnRawEvent.IsEmpty()) OnRawEvent.Notify({eventId, {data.begin(), data.end()}, event->Timestamp()});
      // The weak pointer keeps queued events from prolonging the runtime's life; if it is gone by
      // then, the event is dropped.
      queue_->Push([weakSelf = weak_from_this(), event] {
        if (const auto self = weakSelf.lock()) self->CallSubscriptions(*event);
      });
    } else {
      Log::Error("Could not parse event {}", eventId);
    }
  } catch (...) {
    // Bad bytes and failed post-processing throw. Catching here keeps the exception out of the
    // engine's thread.
    Log::Exception("Could not parse event " + eventId);
  }
}

void TavrinComponentRuntime::CallSubscriptions(const PublicEvent& event) {
  // Stop may have come between the queueing and this call.
  if (IsStopped()) return;
  // Handlers may subscribe and unsubscribe. Those who join wait for the next event, those who left are skipped.
  const std::int64_t newest = lastSubscriptionId_;
  const std::string_view eventId = event.EventType();
  controller_->InvokeAnyEvent(event);
  for (auto next = subscriptions_.begin(); next != subscriptions_.end() && next->first <= newest;) {
    if (next->second->eventId != eventId || !next->second->handler) {
      ++next;
      continue;
    }
    // The copy of the shared_ptr keeps the handler alive if it unsubscribes itself while running.
    const auto [id, subscriber] = *next;
    try {
      subscriber->handler(event);
    } catch (...) {
      Log::Exception(fmt::format("TavrinComponentRuntime: Error invoking subscriber {} of {}", id, eventId));
    }
    // The handler may have erased this or other entries, so the iterator is looked up again by id.
    // With 10001 and 10002 present, a handler of 10001 that removes 10002 and adds 10003 leads to
    // 10003, which is above `newest` and ends the loop.
    next = subscriptions_.upper_bound(id);
  }
}

}  // namespace orvessa::engine
