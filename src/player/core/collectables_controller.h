#pragma once

#include <typeindex>
#include <unordered_map>

#include "platform/scene/component.h"

namespace orvessa::player {

/// Counts what the player on the same object collects, by the items' exact classes.
class CollectablesController : public Component {
 public:
  void AddCollectable(std::type_index type, int addValue) { counters_[type] += addValue; }
  int GetCollectableAmount(std::type_index type) const {
    const auto found = counters_.find(type);
    return found == counters_.end() ? 0 : found->second;
  }

 private:
  std::unordered_map<std::type_index, int> counters_;
};

}  // namespace orvessa::player
