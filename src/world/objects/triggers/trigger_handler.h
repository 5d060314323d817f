#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// A component that takes the notices of a trigger volume on another object.
class ITriggerHandlerDelegate {
 public:
  virtual ~ITriggerHandlerDelegate() = default;
  virtual void OnRelayedTrigger(ContactPhase phase, Collider& other) = 0;
};

/// Relays the notices of its trigger volume.
class TriggerHandler : public Component {
 public:
  std::vector<Ref<SceneObject>> delegates;  ///< Read on creation.

  void AddDelegate(ITriggerHandlerDelegate& newDelegate) { delegatesInternal_.emplace_back(newDelegate); }

 private:
  void OnCreate() override {
    for (const Ref<SceneObject>& object : delegates) {
      if (const auto found = object->Find<ITriggerHandlerDelegate>()) AddDelegate(*found);
    }
  }
  void OnTriggerEnter(Collider& other) override { Relay(ContactPhase::Enter, other); }
  void OnTriggerStay(Collider& other) override { Relay(ContactPhase::Stay, other); }
  void OnTriggerExit(Collider& other) override { Relay(ContactPhase::Exit, other); }
  void Relay(ContactPhase phase, Collider& other) {
    for (const auto& receiver : std::vector(delegatesInternal_)) {
      if (receiver) receiver->OnRelayedTrigger(phase, other);
    }
  }

  std::vector<Ref<ITriggerHandlerDelegate>> delegatesInternal_;
};

}  // namespace orvessa::world
