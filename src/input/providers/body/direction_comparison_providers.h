#pragma once

#include <vector>

#include "input/providers/provider_support.h"

namespace orvessa::input {

/// The direction from the mean of some landmarks to the mean of others.
struct DirectionProvider {
  std::vector<LandmarkDefinition> from, to;

  /// A unit vector; zero when the pose has none of either group.
  Vector3 GetDirection(const pose::LandmarksContainer& pose) const;
};

/// Maps `min`..`max` to 0..1.
struct NormalizeInfo {
  bool normalize = false;
  float min = 0;
  float max = 0;
};

/// Compares two directions of the body, in world space. The motion is on while the smoothed value reaches a threshold.
class DirectionComparisonProvider : public HeldMotionProvider {
 public:
  DirectionProvider referenceDirection;
  Vector3 constantReference{0, 0, 1};
  bool useConstantReference = false;
  DirectionProvider testDirection;
  NormalizeInfo normalizeInfo;
  float activeThreshold = 0.5f;
  float updateSpeed = 10;  ///< Per second; 0 or less does not smooth.
  Vector3 scale{1, 1, 1};  ///< Weighs the axes of the measured directions, not those of the constant one.

  void Update() override;
  void ProcessPose3dResult(const engine::KeyPointPose3dResult& result) override;
  float GetValue() const override { return currentValue_; }

 private:
  virtual Vector3 AdjustedReference(Vector3 reference) const { return reference; }
  virtual float Compare(Vector3 reference, Vector3 test) const = 0;
  virtual float Normalized(float value) const { return InverseLerp(normalizeInfo.min, normalizeInfo.max, value); }

  float latest_ = 0;
  float smoothed_ = 0;
  float currentValue_ = 0;
};

/// The value is the angle, in degrees.
class AngleInputProvider : public DirectionComparisonProvider {
  float Compare(Vector3 reference, Vector3 test) const override { return Angle(reference, test); }
};

class DotProductInputProvider : public DirectionComparisonProvider {
 public:
  /// Compares with the mean of the reference and `averageReference`.
  bool needsAverageReference = false;
  Vector3 averageReference;

 private:
  Vector3 AdjustedReference(Vector3 reference) const override;
  float Compare(Vector3 reference, Vector3 test) const override { return Dot(reference, test); }
  float Normalized(float value) const override;
};

}  // namespace orvessa::input
