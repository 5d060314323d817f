/*
 * Merges the children's message types into one list without duplicates and relays events to the
 * children. Once the list is filled, later changes to the children don't alter it; while it is
 * empty, each call gathers again.
 */
#include "pose/behaviours/master_tavrin_behaviour.h"

#include "util/list_extensions.h"

namespace orvessa::pose {

std::vector<engine::MessageType> MasterTavrinBehaviour::RequestedEvents() {
  if (!requested_.empty()) return requested_;
  for (const auto& child : childBehaviours) {
    for (const engine::MessageType type : child->RequestedEvents())
      util::ListExtensions::AddIfNotExists(requested_, type);
  }
  return requested_;
}

void MasterTavrinBehaviour::OnPublicEvent(const engine::PublicEvent& event) {
  // A copy, because a child may change the list.
  for (const auto& child : std::vector(childBehaviours)) {
    if (child && child->IsActiveAndEnabled()) child->OnPublicEvent(event);
  }
}

}  // namespace orvessa::pose
