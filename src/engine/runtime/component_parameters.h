#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/ordered_map.h"

namespace orvessa::engine {

/// An enumeration travels as its name.
using ParameterValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, std::vector<float>,
                                    std::vector<std::int32_t>, std::vector<std::string>>;

/// The settings of an engine component, by the engine's keys.
using ComponentParameters = OrderedMap<std::string, ParameterValue>;

/// One compact JSON object, in the map's order. A float is written with the digits of a float: 0.22, not 0.2199999988.
std::string ToJson(const ComponentParameters& parameters);

/// What a descriptor said at one moment. Unlike the descriptor, it may cross threads and outlive its scene.
struct ComponentRequest {
  std::string componentId;
  std::string componentName;
  std::string instanceId;
  ComponentParameters parameters;
};

}  // namespace orvessa::engine
