#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/cloud/record.h"
#include "platform/core/number_text.h"
#include "platform/core/strings.h"

/// A record as JSON text to be stored inside a document, such as a result screen's. Unlike a document, it keeps the
/// record's fields in their declared order and gives enums as numbers. `FromValue` reads it back.
namespace orvessa::cloud {

template <class T>
std::string ToOrderedJson(const T& content);

/// A described record's members, without the braces.
template <Record T>
std::string JsonMembers(const T& record) {
  std::vector<std::string> members;
  detail::ForEachField<T>(
      [&](auto field) { members.push_back(ToJson(field.name) + ":" + ToOrderedJson(record.*field.pointer)); });
  return Join(members, ",");
}

template <class T>
std::string ToOrderedJson(const T& content) {
  if constexpr (detail::Optional<T>) {
    return content ? ToOrderedJson(*content) : "null";
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<int>(content));
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::isfinite(content) ? NumberText(content) : "null";
  } else if constexpr (std::is_convertible_v<const T&, Value>) {
    return ToJson(content);
  } else if constexpr (Record<T>) {
    return "{" + JsonMembers(content) + "}";
  } else {
    std::vector<std::string> items;
    for (const auto& item : content) items.push_back(ToOrderedJson(item));
    return "[" + Join(items, ",") + "]";
  }
}

}  // namespace orvessa::cloud
