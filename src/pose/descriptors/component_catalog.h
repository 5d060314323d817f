#pragma once

#include <optional>
#include <typeindex>

#include "pose/descriptors/component_descriptor.h"

namespace orvessa::pose {

enum class ComponentGroup { Core, HumanBody, MotionRecognition, BallSports, Objects };

/// One row of the engine's component catalogue: a descriptor class and its event contract.
struct ComponentClass {
  std::type_index type;
  ComponentDescriptor& (*addTo)(SceneObject& object);
  ComponentGroup group;
  bool isExperimental;
  std::vector<engine::MessageType> publishes;
  std::vector<engine::ComponentEventConsumptionSpecification> consumes;
};

/// The id under which a message travels. Also knows the two frame messages, which never leave the engine.
std::string EventIdOf(engine::MessageType message);

/// The tables are built once and may be read from any thread.
namespace TavrinComponentUtils {

const OrderedMap<std::string, ComponentClass>& ComponentIdToType();
/// By event id. An event that no component publishes has no row.
const OrderedMap<std::string, std::vector<const ComponentClass*>>& EventProducerLookup();

/// The id of exactly this class; a class derived from a descriptor has none.
template <class T>
std::optional<std::string> GetComponentId() {
  for (const auto& [id, component] : ComponentIdToType()) {
    if (component.type == typeid(T)) return id;
  }
  return std::nullopt;
}

}  // namespace TavrinComponentUtils
}  // namespace orvessa::pose
