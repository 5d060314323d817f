#pragma once

#include <vector>

#include "platform/math/color.h"

namespace orvessa {

/// Values spread evenly over 0..1, with straight lines between them: `{0, 1, 1, 0}` rises, holds and falls.
template <class T>
class Ramp {
 public:
  Ramp(T constant) : stops_{constant} {}
  Ramp(T first, T second, auto... more) : stops_{first, second, static_cast<T>(more)...} {}

  /// `t` is clamped.
  T At(float t) const {
    if (!(t > 0) || stops_.size() == 1) return stops_.front();
    if (t >= 1) return stops_.back();
    const float place = t * static_cast<float>(stops_.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    if (index + 1 >= stops_.size()) return stops_.back();
    return Lerp(stops_[index], stops_[index + 1], place - static_cast<float>(index));
  }

 private:
  std::vector<T> stops_;
};

}  // namespace orvessa
