#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/runtime/component_parameters.h"
#include "engine/wire/message.h"
#include "platform/scene/component.h"

namespace orvessa::engine {

struct ConsumedEventDescriptor {
  std::string Id;
  bool IsOptional = false;  ///< The component works without it.

  bool operator==(const ConsumedEventDescriptor&) const = default;
};

/// Any one of these events will do.
struct ConsumesOneOf {
  std::vector<std::string> Ids;

  bool operator==(const ConsumesOneOf&) const = default;
};

using ComponentEventConsumptionSpecification = std::variant<ConsumedEventDescriptor, ConsumesOneOf>;

/// Declares one component for the engine to load. It sits on the object of the TavrinComponentController.
class TavrinComponent : public Component {
 public:
  std::string ComponentName;  ///< Usually blank; tells apart two descriptors of one engine component.

  virtual std::string ComponentId() const = 0;
  virtual std::vector<std::string> PublishedEventIds() const = 0;
  virtual std::vector<MessageType> PublishedEvents() const = 0;
  virtual std::vector<std::string> ConsumedEventIds() const = 0;
  virtual std::vector<ComponentEventConsumptionSpecification> ConsumedEventDescriptors() const = 0;
  virtual ComponentParameters Parameters() const = 0;
  /// The last chance to change the parameters.
  virtual void NotifyAboutToBeLoaded() {}

  /// The key of the engine's answer: the id, with "_" and the name unless that is blank.
  std::string ComponentInstanceId() const;
  ComponentRequest ToRequest() const;
  /// Numbers the name until no other descriptor on the object has the same instance id.
  void MakeNameUnique();
};

}  // namespace orvessa::engine
