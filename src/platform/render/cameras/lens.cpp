/*
 * Computes the view's half height and builds the projection matrix from it, so both follow the
 * same field of view.
 */
#include "platform/render/cameras/lens.h"

namespace orvessa {

float Lens::HalfHeightAt(float distance) const {
  return orthographic ? orthographicSize : distance * std::tan(Clamp(fieldOfView, 0.01f, 179) * kDegToRad / 2);
}

Matrix4x4 Lens::Projection(float aspect) const {
  const float halfHeight = HalfHeightAt(1);
  const float depth = farClip - nearClip;
  Matrix4x4 projection;
  projection(0, 0) = 1 / (halfHeight * aspect);
  projection(1, 1) = 1 / halfHeight;
  if (orthographic) {
    projection(2, 2) = 2 / depth;
    projection(2, 3) = -(farClip + nearClip) / depth;
  } else {
    // With nearClip 1 and farClip 3, z 1 gives (2 × 1 − 3) ÷ 1 = −1 and z 3 gives 1.
    projection(2, 2) = (farClip + nearClip) / depth;
    projection(2, 3) = -2 * farClip * nearClip / depth;
    projection(3, 2) = 1;
    projection(3, 3) = 0;
  }
  return projection;
}

}  // namespace orvessa
