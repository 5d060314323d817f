/*
 * Runs the object's component descriptors in a TavrinComponentRuntime and passes subscriptions on
 * to it. StartComponents moves the phase to UnderWay; the Starting routine then waits for the
 * engine, creates the runtime, waits until it runs, and sets Done before it makes the listed
 * subscriptions. Before the runtime exists, Subscribe answers with kSubscriptionError.
 */
#include "engine/components/tavrin_component_controller.h"

#include "engine/components/tavrin_component.h"
#include "engine/runtime/tavrin_component_runtime.h"

namespace orvessa::engine {

std::vector<Ref<TavrinComponent>> TavrinComponentController::Components() const {
  return Object().FindAll<TavrinComponent>();
}

std::vector<MessageType> TavrinComponentController::GetProducedEvents() const {
  std::vector<MessageType> events;
  for (const auto& component : Components()) {
    for (const MessageType event : component->PublishedEvents()) events.push_back(event);
  }
  return events;
}

void TavrinComponentController::OnEnable() {
  StartOrResume();
  if (live_->phase == StartPhase::UnderWay) StartRoutine(Starting());  // Disabling ended the routine half-way.
}

void TavrinComponentController::OnFirstFrame() {
  if (startComponentsOnStartup) StartComponents();
}

void TavrinComponentController::OnDestroy() {
  if (Runtime()) Runtime()->Stop();
  RestoreScreenSleep();
}

void TavrinComponentController::StartComponents() {
  if (live_->phase != StartPhase::NotAsked) return;
  live_->phase = StartPhase::UnderWay;
  // On a disabled controller only the phase is recorded, and OnEnable starts the routine later.
  if (IsActiveAndEnabled()) StartRoutine(Starting());
}

Routine TavrinComponentController::Starting() {
  co_await Until(&TavrinEngine::IsInitialized);
  // A routine that was cut off while waiting begins again from the top, so a runtime it had
  // already created must be kept and not started twice.
  if (!Runtime()) {
    live_->runtime = TavrinComponentRuntime::StartComponentRuntime(Components(), *this);
    Log::Info("TavrinComponentController: Waiting for component runtime to start");
  }
  co_await Until([this] { return IsInitialized(); });
  Log::Info("TavrinComponentController: Component runtime started");
  // From here on OnEnable no longer restarts the routine, which keeps the subscriptions below from
  // being made twice.
  live_->phase = StartPhase::Done;
  for (const EventSubscription& entry : eventSubscriptions) {
    // A negative id means refused. It is logged, and the remaining entries are still tried.
    if (Runtime()->Subscribe(entry.EventId, entry.OnEvent).Result() < 0) {
      Log::Warn("TavrinComponentController: Subscription to {} failed", entry.EventId);
    }
  }
  MaybeDisableScreenSleep();
}

void TavrinComponentController::StartOrResume() {
  // The first OnEnable comes before there is a runtime and ends here, leaving the screen's sleep
  // setting alone.
  if (!Runtime() || !Runtime()->IsPaused()) return;
  Runtime()->StartOrResume();
  MaybeDisableScreenSleep();
}

void TavrinComponentController::Pause() {
  if (Runtime()) Runtime()->Pause();
  RestoreScreenSleep();
}

bool TavrinComponentController::IsInitialized() const { return Runtime() && Runtime()->IsRunning(); }

Task<std::int64_t> TavrinComponentController::Subscribe(MessageType eventType, Handler handler) {
  // A type without an event id is refused here, before the runtime is asked.
  if (eventType->eventId.empty()) return CompletedTask(kSubscriptionError);
  return Subscribe(std::string(eventType->eventId), std::move(handler));
}

Task<std::int64_t> TavrinComponentController::Subscribe(const std::string& eventId, Handler handler) {
  return Runtime() ? Runtime()->Subscribe(eventId, std::move(handler)) : CompletedTask(kSubscriptionError);
}

void TavrinComponentController::Unsubscribe(std::int64_t subscriptionId) {
  if (Runtime()) Runtime()->Unsubscribe(subscriptionId);
}

}  // namespace orvessa::engine
