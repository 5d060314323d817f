/*
 * Answers a component's questions about its events from its catalogue row, found by the identifier
 * given to the constructor. The lists are returned as copies, so a caller can change them without
 * touching the shared table.
 */
#include "pose/descriptors/component_descriptor.h"

#include <algorithm>

#include "pose/descriptors/component_catalog.h"

namespace orvessa::pose {

std::vector<engine::MessageType> ComponentDescriptor::PublishedEvents() const {
  return TavrinComponentUtils::ComponentIdToType().At(identifier_).publishes;
}

std::vector<std::string> ComponentDescriptor::PublishedEventIds() const {
  std::vector<std::string> ids;
  std::ranges::transform(PublishedEvents(), back_inserter(ids), EventIdOf);
  return ids;
}

std::vector<engine::ComponentEventConsumptionSpecification> ComponentDescriptor::ConsumedEventDescriptors() const {
  return TavrinComponentUtils::ComponentIdToType().At(identifier_).consumes;
}

std::vector<std::string> ComponentDescriptor::ConsumedEventIds() const {
  std::vector<std::string> ids;
  for (const auto& consumed : ConsumedEventDescriptors()) {
    // Flattens a one-of group into its separate ids. The result no longer shows which ids are
    // alternatives or which are optional; ConsumedEventDescriptors() keeps that.
    if (const auto* group = std::get_if<engine::ConsumesOneOf>(&consumed)) {
      std::ranges::copy(group->Ids, back_inserter(ids));
    } else {
      ids.push_back(std::get<engine::ConsumedEventDescriptor>(consumed).Id);
    }
  }
  return ids;
}

// Keeps order and duplicates; an empty list gives an empty vector.
std::vector<int> ComponentDescriptor::Numbers(std::span<const LandmarkDefinition> landmarks) {
  std::vector<int> numbers;
  for (const LandmarkDefinition landmark : landmarks) numbers.push_back(static_cast<int>(landmark));
  return numbers;
}

}  // namespace orvessa::pose
