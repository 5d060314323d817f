#pragma once

#include <memory>
#include <vector>

#include "pose/containers/landmarks_container.h"

namespace orvessa::avatar {

using pose::LandmarkDefinition;
using pose::LandmarksContainer;

/// Landmarks read through the last few poses. The first observation fills every slot.
class WindowBasedSmoothedLandmarksContainer
    : public LandmarksContainer,
      public std::enable_shared_from_this<WindowBasedSmoothedLandmarksContainer> {
 public:
  explicit WindowBasedSmoothedLandmarksContainer(int windowSize);

  void AddObservation(LandmarksContainer::Ptr container);
  /// The newest observation; null before the first.
  const LandmarksContainer::Ptr& Latest() const;

  util::CoordinateSystem CoordinateSystem() const override;
  bool HasLandmark(LandmarkDefinition landmark) const override;
  std::vector<LandmarkDefinition> GetIncludedLandmarks() const override;
  /// The mean over all slots.
  float GetScore(LandmarkDefinition landmark) const override;
  /// Not supported: each logs an error and answers the container itself. Make the container with make_shared.
  Ptr GetInCoordinates(util::CoordinateSystem targetSystem, const engine::DeviceCamera& camera) const override;
  Ptr GetTransformedWith(const Matrix4x4& transform) const override;
  Ptr GetMirroredHorizontally() const override;
  Ptr GetWithMirroredHandedness() const override;

 protected:
  int windowSize_;
  std::vector<LandmarksContainer::Ptr> window_;
  int pos_ = 0;
  bool initialized_ = false;
};

/// Each position the mean of the slots' positions, weighted by their scores; a slot scoring below the minimum counts
/// not at all.
class ScoreBasedSmoothedLandmarksContainer final : public WindowBasedSmoothedLandmarksContainer {
 public:
  ScoreBasedSmoothedLandmarksContainer(int windowSize, float minScore)
      : WindowBasedSmoothedLandmarksContainer(windowSize), minScore_(minScore) {}

 private:
  std::optional<Vector3> FindPosition(LandmarkDefinition landmark, std::optional<float> minScore) const override;

  float minScore_;
};

}  // namespace orvessa::avatar
