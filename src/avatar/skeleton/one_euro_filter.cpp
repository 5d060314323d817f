/*
 * Smooths rotations and a root position over time. Each step first smooths the speed, derives a
 * cutoff from it, then moves the last output toward the new value. The outputs feed the next step,
 * so samples must come in time order.
 */
#include "avatar/skeleton/one_euro_filter.h"

#include <cmath>

#include "avatar/skeleton/retargeting.h"

namespace orvessa::avatar {

// The share of the new value to take, from 0 toward 1: a cutoff of 1 Hz and a step of 1/60 s give
// r = 0.105 and a share of about 0.095.
float OneEuroFilterVector3::SmoothingFactor(float tE, float cutoff) {
  const float r = 6.2831855f * cutoff * tE;
  return r / (r + 1);
}

Vector3 OneEuroFilterVector3::Filter(double t, Vector3 x) {
  const auto tE = static_cast<float>(t - tPrev);
  if (!(tE > 0)) return xPrev;
  const float alphaD = Clamp01(SmoothingFactor(tE, dCutoff));
  const Vector3 dx = (x - xPrev) / tE;
  const Vector3 dxHat = dxPrev + (dx - dxPrev) * alphaD;
  const float cutoff = minCutoff + beta * dxHat.Length();
  const float alpha = Clamp01(SmoothingFactor(tE, cutoff));
  const Vector3 xHat = xPrev + (x - xPrev) * alpha;
  xPrev = xHat;
  dxPrev = dxHat;
  tPrev = t;
  return xHat;
}

Quaternion OneEuroFilterQuaternion::Filter(double t, Quaternion x) {
  const auto tE = static_cast<float>(t - tPrev);
  if (!(tE > 0)) return xPrev;
  const float alphaD = SmoothingFactor(tE, dCutoff);
  const Quaternion::AxisAngle delta = (x * xPrev.Inverse()).ToAngleAxis();
  const Quaternion dx = Quaternion::AngleAxis(delta.degrees / tE, delta.axis);
  const Quaternion dxHat = Slerp(dxPrev, dx, alphaD);
  const float w = std::abs(dxHat.w);
  // Taking |w| treats q and -q as the same rotation, so the speed lies between 0 and 180. Below
  // about 0.16 degrees it counts as 0.
  const float speed = w > 0.999999f ? 0 : 2 * std::acos(std::min(w, 1.0f)) * 57.29578f;
  const float cutoff = minCutoff + beta * speed;
  const float alpha = SmoothingFactor(tE, cutoff);
  const Quaternion xHat = Slerp(xPrev, x, alpha);
  xPrev = xHat;
  dxPrev = dxHat;
  tPrev = t;
  return xHat;
}

SkeletonOneEuroFilter::SkeletonOneEuroFilter(const SkeletonBindPose& bindPose, float positionMinCutoff,
                                             float positionBeta, float positionDeltaCutoff, float rotationMinCutoff,
                                             float rotationBeta, float rotationDeltaCutoff)
    : rootPositionFilter(0, {}, {}, positionMinCutoff, positionBeta, positionDeltaCutoff) {
  filters.assign(bindPose.bones.size(),
                 OneEuroFilterQuaternion(0, {}, {}, rotationMinCutoff, rotationBeta, rotationDeltaCutoff));
}

void SkeletonOneEuroFilter::Filter(double t, Vector3& rootPosition, std::vector<Quaternion>& animationFrame) {
  // Rotations beyond the last filter pass through unchanged.
  for (std::size_t i = 0; i < animationFrame.size() && i < filters.size(); ++i) {
    animationFrame[i] = filters[i].Filter(t, animationFrame[i]);
  }
  rootPosition = rootPositionFilter.Filter(t, rootPosition);
}

}  // namespace orvessa::avatar
