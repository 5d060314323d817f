#pragma once

#include <cstdint>
#include <vector>

#include "engine/schema/public_event.h"
#include "platform/core/runtime_only.h"
#include "platform/scene/component.h"

namespace orvessa::engine {

class TavrinComponentController;

enum class RegistrationMode { OnAwake, Manual };

/// Base of every consumer of engine events. It waits for the scene's controller to run, subscribes, and cancels its
/// subscriptions when it is destroyed. Events arrive on the main thread, also while it is disabled.
class TavrinBehaviour : public Component {
 public:
  RegistrationMode eventRegistrationMode = RegistrationMode::OnAwake;

  virtual RegistrationMode EventRegistrationMode() const { return eventRegistrationMode; }
  /// The first active controller of the scene; empty while there is none.
  virtual Ref<TavrinComponentController> TavrinController();
  /// Read once, when subscribing begins: `return TypesOf<HandPoseResult, FrameMeta>();`.
  virtual std::vector<MessageType> RequestedEvents() { return {}; }
  /// `event.As<T>()` tells the class; Retain keeps the event beyond the call.
  virtual void OnPublicEvent(const PublicEvent& event) {}

  /// Whether there is a controller, and it runs.
  bool IsInitialized();
  bool SubscribedToEvents() const { return live_->subscribed; }
  void SetSubscribedToEvents(bool subscribed) { live_->subscribed = subscribed; }
  /// For the Manual mode. Works once.
  void SubscribeToEvents();

 protected:
  /// In place of OnCreate; runs ahead of the automatic subscription.
  virtual void DoOnAwake() {}
  /// In place of OnDestroy; runs after the subscriptions are cancelled.
  virtual void DoOnDestroy() {}
  /// Once, a frame after the subscriptions were made.
  virtual void OnInitialized() {}

 private:
  struct Live {
    Ref<TavrinComponentController> controller;
    /// The ids mean something to this controller only.
    Ref<TavrinComponentController> subscribedAt;
    std::vector<Task<std::int64_t>> subscriptions;
    bool subscribed = false;
  };

  void OnCreate() final;
  void OnDestroy() final;
  Task<> Subscribing();

  RuntimeOnly<Live> live_;
};

}  // namespace orvessa::engine
