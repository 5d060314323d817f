/*
 * Builds a descriptor's instance id and request, and renames it when a sibling has the same id.
 */
#include "engine/components/tavrin_component.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/strings.h"

namespace orvessa::engine {

std::string TavrinComponent::ComponentInstanceId() const {
  return IsBlank(ComponentName) ? ComponentId() : ComponentId() + "_" + ComponentName;
}

ComponentRequest TavrinComponent::ToRequest() const {
  return {ComponentId(), ComponentName, ComponentInstanceId(), Parameters()};
}

void TavrinComponent::MakeNameUnique() {
  const auto siblings = Object().FindAll<TavrinComponent>();
  const auto clashes = [this](const Ref<TavrinComponent>& other) {
    return other.Get() != this && other->ComponentInstanceId() == ComponentInstanceId();
  };
  // Numbers are added to the original name, so "a" becomes "a_1" and then "a_2", not "a_1_2". The
  // test reads ComponentName afresh on each pass.
  const std::string base = ComponentName;
  for (int counter = 1; std::ranges::any_of(siblings, clashes); ++counter) {
    ComponentName = fmt::format("{}_{}", base, counter);
  }
}

}  // namespace orvessa::engine
