#pragma once

#include "platform/math/matrix.h"

namespace orvessa {

struct Lens {
  float fieldOfView = 60;  ///< Vertical, in degrees.
  float nearClip = 0.3f;
  float farClip = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the height of an orthographic view, in metres.

  /// From the camera's axes (x right, y up, z ahead) to GL's clip space. `aspect` is width over height.
  Matrix4x4 Projection(float aspect) const;
  /// Half the height of the view at a distance ahead.
  float HalfHeightAt(float distance) const;
};

}  // namespace orvessa
