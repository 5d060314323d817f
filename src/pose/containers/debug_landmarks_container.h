#pragma once

#include <map>

#include "pose/containers/landmarks_container.h"

namespace orvessa::pose {

/// A pose made by hand: plain world positions with a score of 1, which no conversion changes.
class DebugLandmarksContainer final : public LandmarksContainer,
                                      public std::enable_shared_from_this<DebugLandmarksContainer> {
 public:
  using Positions = std::map<LandmarkDefinition, Vector3>;

  /// The owner may go on editing the positions; the container follows.
  explicit DebugLandmarksContainer(std::shared_ptr<const Positions> positions) : positions_(std::move(positions)) {}
  explicit DebugLandmarksContainer(Positions positions)
      : positions_(std::make_shared<const Positions>(std::move(positions))) {}

  util::CoordinateSystem CoordinateSystem() const override { return util::CoordinateSystem::World; }
  bool HasLandmark(LandmarkDefinition landmark) const override { return positions_->contains(landmark); }
  std::vector<LandmarkDefinition> GetIncludedLandmarks() const override;
  float GetScore(LandmarkDefinition) const override { return 1; }

  Ptr GetInCoordinates(util::CoordinateSystem targetSystem, const engine::DeviceCamera& camera) const override;
  Ptr GetTransformedWith(const Matrix4x4& transform) const override;
  Ptr GetMirroredHorizontally() const override;
  Ptr GetWithMirroredHandedness() const override;

 private:
  std::optional<Vector3> FindPosition(LandmarkDefinition landmark, std::optional<float> minScore) const override;

  std::shared_ptr<const Positions> positions_;
};

}  // namespace orvessa::pose
