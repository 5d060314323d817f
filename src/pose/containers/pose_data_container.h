#pragma once

#include <map>

#include "platform/device/device.h"
#include "pose/containers/landmarks_container.h"

namespace orvessa::pose {

/// A pose over object 0 of a landmark block. `T` is the pose class itself: `BodyPose`, `HandPose` or `FacePose`.
/// A derived pose only composes a matrix into the block; positions are transformed when they are read.
template <class T>
class PoseDataContainer : public LandmarksContainer, public std::enable_shared_from_this<T> {
 public:
  PoseDataContainer(std::shared_ptr<const engine::Landmarks> landmarks, float score, util::CoordinateSystem system);

  const engine::Landmarks& Landmarks() const { return *landmarks_; }
  /// The confidence of the pose as a whole.
  float Score() const { return score_; }

  util::CoordinateSystem CoordinateSystem() const override { return system_; }
  bool HasLandmark(LandmarkDefinition landmark) const override;
  std::vector<LandmarkDefinition> GetIncludedLandmarks() const override;
  float GetScore(LandmarkDefinition landmark) const override;

  /// Converts once per target; later calls answer the same pose, whatever their camera. Conversions lead from `Camera`
  /// to `Model`, `World`, `Image` and `Screen`, and from `Image` to `Screen`; any other logs an error and answers this.
  PosePtr<T> InCoordinates(util::CoordinateSystem targetSystem, const engine::DeviceCamera& camera) const;
  PosePtr<T> TransformWith(const Matrix4x4& transform) const;
  PosePtr<T> MirrorHorizontally() const;
  PosePtr<T> MirrorVertically() const;
  PosePtr<T> MirrorHandedness() const;

  /// The single steps, uncached. Each warns, and converts all the same, when the pose is not in the step's source
  /// system.
  PosePtr<T> CameraToModelCoordinates() const;
  PosePtr<T> CameraToWorldCoordinates(const engine::DeviceCamera& camera) const;
  PosePtr<T> CameraToImageCoordinates(const engine::DeviceCamera& camera) const;
  /// For the screen's present size and orientation.
  PosePtr<T> ImageToScreenCoordinates(const engine::DeviceCamera& camera) const;
  PosePtr<T> ImageToScreenCoordinates(const engine::DeviceCamera& camera, int screenWidth, int screenHeight,
                                      Orientation orientation) const;

  Ptr GetInCoordinates(util::CoordinateSystem targetSystem, const engine::DeviceCamera& camera) const override;
  Ptr GetTransformedWith(const Matrix4x4& transform) const override;
  Ptr GetMirroredHorizontally() const override;
  Ptr GetWithMirroredHandedness() const override;

 private:
  /// The name under which the block stores a requested landmark.
  virtual LandmarkDefinition StoredName(LandmarkDefinition landmark) const { return landmark; }
  std::optional<Vector3> FindPosition(LandmarkDefinition landmark, std::optional<float> minScore) const override;

  /// Null when the answer is this pose.
  PosePtr<T> DoInCoordinates(util::CoordinateSystem targetSystem, const engine::DeviceCamera& camera) const;
  PosePtr<T> Derive(engine::Landmarks landmarks, util::CoordinateSystem system) const;

  std::shared_ptr<const engine::Landmarks> landmarks_;
  float score_;
  util::CoordinateSystem system_;
  mutable std::map<util::CoordinateSystem, PosePtr<T>> conversions_;  ///< Null stands for this pose: no cycle.
};

}  // namespace orvessa::pose
