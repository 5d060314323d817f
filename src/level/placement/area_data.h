#pragma once

#include "platform/math/vector.h"

namespace orvessa::level {

/// The axis-aligned box that a built level takes up, for a camera to frame.
struct AreaData {
  Vector3 minPos, maxPos;

  Vector3 Center() const { return (minPos + maxPos) / 2; }
};

/// A level builder that can tell its extent.
class IAreaDataProvider {
 public:
  virtual ~IAreaDataProvider() = default;
  virtual AreaData GetAreaData() = 0;
};

}  // namespace orvessa::level
