#pragma once

#include <string>
#include <string_view>

#include "level/results/widget_configurations.h"

/// A result card as `{"Type": tag, "Data": {fields..., "Version", "InfoKey"}}`.
namespace orvessa::level::WidgetConfigurationJsonConverter {

/// Of all four kinds of card.
inline constexpr int Version = 0;

std::string WriteJson(const WidgetConfiguration& configuration);
/// Throws for anything but one of the four kinds, in the present version.
WidgetConfiguration ReadJson(std::string_view json);

}  // namespace orvessa::level::WidgetConfigurationJsonConverter
