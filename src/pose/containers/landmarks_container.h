#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/messages/fwd.h"
#include "platform/math/matrix.h"
#include "pose/landmarks/landmark_definition.h"
#include "util/geometry/coordinate_system.h"

namespace orvessa::pose {

using util::CoordinateSystem;

/// Poses never change once made, and are shared: one may be kept after the event that brought it is gone.
template <class T>
using PosePtr = std::shared_ptr<const T>;

/// Named landmarks in a stated coordinate system. A missing landmark is never an error. Main thread only.
class LandmarksContainer {
 public:
  using Ptr = PosePtr<LandmarksContainer>;

  virtual ~LandmarksContainer() = default;

  virtual util::CoordinateSystem CoordinateSystem() const = 0;
  /// Whether the model names the landmark; it may still be absent from this pose.
  virtual bool HasLandmark(LandmarkDefinition landmark) const = 0;
  virtual std::vector<LandmarkDefinition> GetIncludedLandmarks() const = 0;
  /// The engine's confidence; 0 for a landmark that the model lacks.
  virtual float GetScore(LandmarkDefinition landmark) const = 0;

  /// Empty when the landmark is unknown or absent or, given `minScore`, does not score above it.
  std::optional<Vector3> TryGetPosition(LandmarkDefinition landmark, std::optional<float> minScore = {}) const {
    return FindPosition(landmark, minScore);
  }
  /// As `TryGetPosition`, with the zero vector for a miss.
  Vector3 GetPosition(LandmarkDefinition landmark, std::optional<float> minScore = {}) const {
    return FindPosition(landmark, minScore).value_or(Vector3{});
  }
  /// The vector from `joint1` to `joint2`, when both are there.
  std::optional<Vector3> TryGetOffset(LandmarkPair pair) const {
    const auto from = TryGetPosition(pair.joint1), to = TryGetPosition(pair.joint2);
    return from && to ? std::optional(*to - *from) : std::nullopt;
  }
  /// The point halfway between the two joints, when both are there.
  std::optional<Vector3> TryGetMidpoint(LandmarkPair pair) const {
    const auto from = TryGetPosition(pair.joint1), to = TryGetPosition(pair.joint2);
    return from && to ? std::optional((*from + *to) * 0.5f) : std::nullopt;
  }

  /// `camera` is that of the result which brought the pose.
  virtual Ptr GetInCoordinates(util::CoordinateSystem targetSystem, const engine::DeviceCamera& camera) const = 0;
  virtual Ptr GetTransformedWith(const Matrix4x4& transform) const = 0;
  /// With x negated.
  virtual Ptr GetMirroredHorizontally() const = 0;
  /// With the names of left and right swapped; positions stay.
  virtual Ptr GetWithMirroredHandedness() const = 0;

 private:
  virtual std::optional<Vector3> FindPosition(LandmarkDefinition landmark, std::optional<float> minScore) const = 0;
};

}  // namespace orvessa::pose
