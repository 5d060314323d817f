#pragma once

#include <algorithm>
#include <vector>

namespace orvessa::world {

/// Removes the first element whose projection equals `value`: volumes keep one entry for each time that a body entered.
template <class T, class Value, class Projection = std::identity>
bool EraseFirst(std::vector<T>& list, const Value& value, Projection projection = {}) {
  const auto found = std::ranges::find(list, value, projection);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

}  // namespace orvessa::world
