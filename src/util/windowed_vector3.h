#pragma once

#include <vector>

#include "util/geometry/vector_extensions.h"

namespace orvessa::util {

/// A moving average. Slots that were never written count as zero, so the first readings are scaled down.
class WindowedVector3 {
 public:
  /// The window has at least one slot.
  explicit WindowedVector3(int windowSize = 1) : window_(std::max(windowSize, 1)) {}

  /// Overwrites the oldest value.
  void Ingest(Vector3 value) {
    window_[next_] = value;
    next_ = (next_ + 1) % window_.size();
  }
  Vector3 Value() const { return VectorExtensions::Sum(window_) / static_cast<float>(window_.size()); }

 private:
  std::vector<Vector3> window_;
  size_t next_ = 0;
};

}  // namespace orvessa::util
