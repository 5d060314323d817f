#pragma once

#include <unordered_map>

#include "platform/animation/animator/animation_id.h"

namespace orvessa {

/// An animator's named values. None needs declaring: an unset one reads 0. Bools and triggers are stored as 0 and 1.
class AnimatorParameters {
 public:
  float Get(AnimationId id) const {
    const auto found = values_.find(id.hash);
    return found == values_.end() ? 0 : found->second;
  }
  void Set(AnimationId id, float value) { values_[id.hash] = value; }

 private:
  std::unordered_map<int, float> values_;
};

}  // namespace orvessa
