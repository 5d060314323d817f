#pragma once

#include <span>

#include "engine/components/tavrin_component.h"
#include "pose/landmarks/landmark_definition.h"

namespace orvessa::pose {

/// Base of the descriptors of the engine's own components, whose event contracts stand in `component_catalog.cpp`.
/// A subclass adds one public member for each parameter. They are read once, at the load, and never validated.
class ComponentDescriptor : public engine::TavrinComponent {
 public:
  std::string ComponentId() const override { return std::string(identifier_); }
  std::vector<std::string> PublishedEventIds() const override;
  std::vector<engine::MessageType> PublishedEvents() const override;
  std::vector<std::string> ConsumedEventIds() const override;
  std::vector<engine::ComponentEventConsumptionSpecification> ConsumedEventDescriptors() const override;
  engine::ComponentParameters Parameters() const override { return {}; }

 protected:
  /// The package of most pose components' parameters.
  static constexpr std::string_view kPoseComponents = "rid.ododoviv.odidez.analytics.pose.components.";

  explicit ComponentDescriptor(std::string_view identifier) : identifier_(identifier) {}

  static std::string Key(std::string_view package, std::string_view name) { return std::string(package).append(name); }
  /// Landmark lists travel as numbers.
  static std::vector<int> Numbers(std::span<const LandmarkDefinition> landmarks);

 private:
  std::string_view identifier_;
};

}  // namespace orvessa::pose
