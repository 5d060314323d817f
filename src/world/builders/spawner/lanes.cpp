/*
 * Hands out random lane templates by type from a table built beforehand, and moves lane elements
 * back and forth along world x.
 */
#include "world/builders/spawner/lanes.h"

#include "platform/core/time.h"
#include "util/list_extensions.h"

namespace orvessa::world {

void LaneBaseConfiguration::Setup() {
  // Without this, a second call would list each template twice.
  variations_.clear();
  for (const Element& element : availableElements) variations_[element.type].push_back(element.prefab);
}

Template LaneBaseConfiguration::GetElement(ElementType type) const {
  const auto found = variations_.find(type);
  if (type == ElementType::None || found == variations_.end()) return nullptr;
  return util::ListExtensions::PickRandom(found->second);
}

void LaneBasedElementsMovementController::OnFrame() {
  for (ElementInfo& element : elements) {
    // Bound by reference, so the reversed speed below stays with the element.
    auto& [speed, rightEdge, leftEdge] = element.movement;
    if (speed == 0 || !element.item) continue;
    Vector3 position = element.item->Position();
    position.x += speed * Time::Delta();
    // Only the edge ahead is tested, so an element that starts beyond the edge behind it travels
    // inward instead of turning at once. One that overshoots is set back onto the edge.
    if (speed > 0 ? position.x > rightEdge : position.x < leftEdge) {
      position.x = speed > 0 ? rightEdge : leftEdge;
      speed = -speed;
    }
    element.item->SetPosition(position);
  }
}

}  // namespace orvessa::world
