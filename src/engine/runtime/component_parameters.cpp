/*
 * Writes the parameter map as JSON by visiting each value with JsonValue, which calls itself for
 * list elements and leaves other values to the wire codecs.
 */
#include "engine/runtime/component_parameters.h"

#include <fmt/format.h>

#include "engine/wire/value_codecs.h"

namespace orvessa::engine {
namespace {

struct JsonValue {
  // Chosen for std::int64_t alone, as the template below matches the other scalar types more
  // closely.
  std::string operator()(std::int64_t value) const { return fmt::to_string(value); }
  template <class T>
  std::string operator()(const T& value) const {
    return wire::ToJson(value);
  }
  template <class T>
  std::string operator()(const std::vector<T>& list) const {
    std::vector<std::string> elements;
    for (const T& element : list) elements.push_back((*this)(element));
    return fmt::format("[{}]", fmt::join(elements, ","));
  }
};

}  // namespace

std::string ToJson(const ComponentParameters& parameters) {
  std::vector<std::string> members;
  for (const auto& [key, value] : parameters)
    members.push_back(wire::ToJson(key) + ':' + std::visit(JsonValue(), value));
  // Doubled braces print as single ones, so an empty map gives {}.
  return fmt::format("{{{}}}", fmt::join(members, ","));
}

}  // namespace orvessa::engine
