/*
 * Turns a point in the camera image into a share of the screen's width or height, and that share
 * into the room left before the nearer border. Of() prepares the size and transform that
 * Normalized() needs, and At() takes its result.
 */
#include "input/framing/screen_margins.h"

#include <algorithm>

#include "engine/messages/device_camera.h"
#include "util/screen_utils.h"

namespace orvessa::input {

CameraImageConfig CameraImageConfig::Of(const engine::DeviceCamera& camera) {
  const Orientation orientation = util::ScreenUtils::GetDeviceOrientation();
  const int width = camera.ImageDimension()->Width(), height = camera.ImageDimension()->Height();
  // The reported sides may come in either order: 480 by 640 becomes 640 by 480 here, and is
  // swapped back below unless the device is in landscape.
  CameraImageConfig config{std::max(width, height), std::min(width, height)};
  if (!Device::IsLandscape()) std::swap(config.CameraImageWidth, config.ImageHeight);
  config.ImageToScreenTransform =
      camera.GetImageToScreenTransformation(config.CameraImageWidth, config.ImageHeight, orientation);
  return config;
}

float CameraImageConfig::Normalized(Vector3 imagePoint, BorderOrientation orientation) const {
  const Vector3 onScreen = ImageToScreenTransform.MultiplyPoint3x4(imagePoint.WithZ(1));
  return orientation == BorderOrientation::Horizontal ? onScreen.x / static_cast<float>(CameraImageWidth)
                                                      : onScreen.y / static_cast<float>(ImageHeight);
}

BorderRoom BorderRoom::At(float normalized, const MinDistance& distance, float centerOffset) {
  const float shifted = normalized + centerOffset;
  const bool lowSide = static_cast<double>(shifted) <= static_cast<double>(centerOffset) + 0.5;
  const float toBorder = lowSide ? shifted : 1 - shifted;
  // Negative room means too close: at 0.9 with no offset, 0.1 is left, so a distance of 0.15 and a
  // grace of 0.05 give -0.05 and -0.1.
  return {toBorder - distance.minDistance, toBorder - distance.MinDistancePlusGrace(), lowSide};
}

}  // namespace orvessa::input
