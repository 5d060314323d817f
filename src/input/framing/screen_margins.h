#pragma once

#include <optional>

#include "engine/messages/fwd.h"
#include "input/framing/framing_types.h"
#include "platform/math/matrix.h"

namespace orvessa::input {

/// Which pair of borders: left and right, or top and bottom.
enum class BorderOrientation { Horizontal, Vertical };

/// Maps the camera's image onto a screen of the image's own size, as the device is held now.
struct CameraImageConfig {
  int CameraImageWidth = 0, ImageHeight = 0;
  Matrix4x4 ImageToScreenTransform;

  static CameraImageConfig Of(const engine::DeviceCamera& camera);
  /// 0 and 1 are the two borders.
  float Normalized(Vector3 imagePoint, BorderOrientation orientation) const;
};

/// The room that a landmark has to spare toward its nearer border; negative when it is too close.
struct BorderRoom {
  static constexpr float kMissing = -2147483648.0f;

  float toStay = kMissing;      ///< Beyond the minimum distance.
  float toEnter = kMissing;     ///< Beyond the minimum distance plus the grace.
  std::optional<bool> lowSide;  ///< Nearer to the left or bottom border. None for a landmark that was not found.

  static BorderRoom At(float normalized, const MinDistance& distance, float centerOffset);
  float For(bool wasMatching) const { return wasMatching ? toStay : toEnter; }
};

}  // namespace orvessa::input
