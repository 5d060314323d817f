#pragma once

#include "engine/consumers/tavrin_behaviour.h"

namespace orvessa::pose {

/// Subscribes once for a list of consumers, and hands every event to each of them in list order, whatever it asked
/// for. Give the children the `Manual` registration mode, or they receive their events twice.
class MasterTavrinBehaviour : public engine::TavrinBehaviour {
 public:
  std::vector<Ref<engine::TavrinBehaviour>> childBehaviours;

  /// All that the children request, gathered once.
  std::vector<engine::MessageType> RequestedEvents() override;
  /// Skips the children that are gone, disabled or inactive.
  void OnPublicEvent(const engine::PublicEvent& event) override;

 private:
  std::vector<engine::MessageType> requested_;
};

}  // namespace orvessa::pose
