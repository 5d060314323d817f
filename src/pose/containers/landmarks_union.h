/*
 * Lets a group of landmark containers stand in wherever a single one is expected. Queries are
 * passed on to the parts, and conversions build a new union from converted parts, so a union is
 * not changed after construction and may itself hold unions.
 */
#pragma once

#include "pose/containers/landmarks_container.h"

namespace orvessa::pose {

/// Several containers read as one: the first that can answer does.
class LandmarksUnion final : public LandmarksContainer {
 public:
  /// Null containers are left out.
  LandmarksUnion(util::CoordinateSystem system, std::vector<Ptr> containers);

  util::CoordinateSystem CoordinateSystem() const override { return system_; }
  bool HasLandmark(LandmarkDefinition landmark) const override;
  /// Every container's landmarks in turn, repeats included.
  std::vector<LandmarkDefinition> GetIncludedLandmarks() const override;
  float GetScore(LandmarkDefinition landmark) const override;

  // These four return the concrete type for callers that hold a union. The virtual Get… methods
  // below forward to them, because smart pointers cannot be covariant return types.
  PosePtr<LandmarksUnion> InCoordinates(util::CoordinateSystem targetSystem, const engine::DeviceCamera& camera) const;
  PosePtr<LandmarksUnion> TransformWith(const Matrix4x4& transform) const;
  PosePtr<LandmarksUnion> MirrorHorizontally() const;
  PosePtr<LandmarksUnion> MirrorHandedness() const;

  Ptr GetInCoordinates(util::CoordinateSystem targetSystem, const engine::DeviceCamera& camera) const override {
    return InCoordinates(targetSystem, camera);
  }
  Ptr GetTransformedWith(const Matrix4x4& transform) const override { return TransformWith(transform); }
  Ptr GetMirroredHorizontally() const override { return MirrorHorizontally(); }
  Ptr GetWithMirroredHandedness() const override { return MirrorHandedness(); }

 private:
  std::optional<Vector3> FindPosition(LandmarkDefinition landmark, std::optional<float> minScore) const override;

  util::CoordinateSystem system_;
  // In order of priority and free of nulls once constructed.
  std::vector<Ptr> containers_;
};

}  // namespace orvessa::pose
