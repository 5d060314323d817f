/*
 * Connects a consumer to the scene's controller and hands the events it requested to
 * OnPublicEvent. SubscribeToEvents starts the Subscribing task, which waits for the controller to
 * run and stores its subscriptions in live_. OnDestroy cancels them from there, at the controller
 * that issued them.
 */
#include "engine/consumers/tavrin_behaviour.h"

#include "engine/components/tavrin_component_controller.h"
#include "platform/scene/scene.h"

namespace orvessa::engine {

Ref<TavrinComponentController> TavrinBehaviour::TavrinController() {
  if (!live_->controller) live_->controller = Scene::Find<TavrinComponentController>();
  return live_->controller;
}

bool TavrinBehaviour::IsInitialized() {
  const auto controller = TavrinController();
  return controller && controller->IsInitialized();
}

void TavrinBehaviour::OnCreate() {
  DoOnAwake();
  // DoOnAwake runs subclass code first, so the object is checked again before it subscribes.
  if (IsAlive() && EventRegistrationMode() == RegistrationMode::OnAwake) SubscribeToEvents();
}

void TavrinBehaviour::OnDestroy() {
  if (const auto controller = live_->subscribedAt) {
    for (const auto& subscription : live_->subscriptions) {
      // A task that has not succeeded has no id to cancel.
      if (subscription.Succeeded()) controller->Unsubscribe(subscription.Result());
    }
  }
  DoOnDestroy();
}

void TavrinBehaviour::SubscribeToEvents() {
  if (std::exchange(live_->subscribed, true)) return Log::Warn("Already subscribed to events.");
  Subscribing();
}

// A task and not a routine, because a consumer that is disabled while the engine loads must still subscribe.
Task<> TavrinBehaviour::Subscribing() {
  const std::vector<MessageType> requested = RequestedEvents();
  if (requested.empty()) co_return;
  Log::Info("{}: Waiting for runtime to become ready.", ClassName());
  // Destruction ends the wait as well; otherwise the task would go on polling for a consumer that
  // is gone.
  co_await Until([this] { return !IsAlive() || IsInitialized(); });
  if (!IsAlive()) co_return;

  Log::Info("{}: Subscribing to events.", ClassName());
  const auto controller = live_->subscribedAt = TavrinController();
  if (!controller) co_return Log::Warn("{}: no tavrin controller found.", ClassName());
  for (const MessageType type : requested) {
    // The handler holds a Ref and not a bare this, so an event that arrives after destruction is
    // dropped.
    live_->subscriptions.push_back(controller->Subscribe(type, [self = Ref(*this)](const PublicEvent& event) {
      if (self) self->OnPublicEvent(event);
    }));
  }
  co_await NextFrame();
  co_await WhenAll(live_->subscriptions);
  // The consumer may have been destroyed during the two waits above.
  if (IsAlive()) OnInitialized();
}

}  // namespace orvessa::engine
