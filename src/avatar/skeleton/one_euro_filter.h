#pragma once

#include <vector>

#include "platform/math/quaternion.h"

namespace orvessa::avatar {

struct SkeletonBindPose;

/// The adaptive low-pass filter whose cutoff rises with the signal's speed: slow movements are smoothed strongly,
/// fast ones follow with little lag. Times are seconds, cutoffs hertz. A step of 0 or less returns the last value and
/// changes nothing, since the speed would divide by it.
class OneEuroFilterVector3 {
 public:
  OneEuroFilterVector3(double t0, Vector3 x0, Vector3 dx0 = {}, float minCutoff = 1, float beta = 0, float dCutoff = 1)
      : minCutoff(minCutoff), beta(beta), dCutoff(dCutoff), xPrev(x0), dxPrev(dx0), tPrev(t0) {}

  static float SmoothingFactor(float tE, float cutoff);
  Vector3 Filter(double t, Vector3 x);

  float minCutoff, beta, dCutoff;
  Vector3 xPrev, dxPrev;  ///< The value, and its speed per second.
  double tPrev;
};

/// The same for rotations; the speed is a rotation whose angle is degrees per second.
class OneEuroFilterQuaternion {
 public:
  OneEuroFilterQuaternion(double t0, Quaternion x0, Quaternion dx0 = {}, float minCutoff = 1, float beta = 0,
                          float dCutoff = 1)
      : minCutoff(minCutoff), beta(beta), dCutoff(dCutoff), xPrev(x0), dxPrev(dx0), tPrev(t0) {}

  static float SmoothingFactor(float tE, float cutoff) { return OneEuroFilterVector3::SmoothingFactor(tE, cutoff); }
  Quaternion Filter(double t, Quaternion x);

  float minCutoff, beta, dCutoff;
  Quaternion xPrev, dxPrev;
  double tPrev;
};

/// One rotation filter for each bone of a bind pose, in its order, and one for the root's position. All start at
/// time 0.
class SkeletonOneEuroFilter {
 public:
  SkeletonOneEuroFilter(const SkeletonBindPose& bindPose, float positionMinCutoff = 1, float positionBeta = 0,
                        float positionDeltaCutoff = 1, float rotationMinCutoff = 1, float rotationBeta = 0,
                        float rotationDeltaCutoff = 1);

  /// Filters both in place.
  void Filter(double t, Vector3& rootPosition, std::vector<Quaternion>& animationFrame);

  std::vector<OneEuroFilterQuaternion> filters;
  OneEuroFilterVector3 rootPositionFilter;
};

}  // namespace orvessa::avatar
