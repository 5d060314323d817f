#pragma once

#include "platform/math/matrix.h"

namespace orvessa {

struct Lens {
  float fieldOfView = 60;  ///< Vertical, in degrees.
  /// Depth resolves to about distance² ÷ (nearClip × 16.7 million) metres: with a millimetre near plane, as in a
  /// cockpit, surfaces 20 m away need 2.5 cm between them, so such a view keeps its far plane close.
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
