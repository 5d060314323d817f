/*
 * Derives lens values, a tilt correction and image-to-screen transforms from the camera data of a
 * frame. The image-to-screen overloads call one another, each filling in one more argument, from
 * the device's current screen and orientation down to an explicit rotation and flip.
 */
#include "engine/messages/device_camera.h"

#include <cmath>

#include "engine/geometry/rotation_helpers.h"
#include "engine/geometry/transform_utils_2d.h"
#include "util/screen_utils.h"

namespace orvessa::engine {

Vector2 DeviceCamera::FocalLength() const {
  const Matrix4x4& intrinsics = IntrinsicsMatrix()->ToMatrix4x4();
  // The focal lengths stand on the diagonal and are in pixels, as FieldOfView sets them against
  // the image size in pixels.
  return {intrinsics(0, 0), intrinsics(1, 1)};
}

Vector2 DeviceCamera::PrinciplePoint() const {
  const Matrix4x4& intrinsics = IntrinsicsMatrix()->ToMatrix4x4();
  return {intrinsics(0, 2), intrinsics(1, 2)};
}

float DeviceCamera::AspectRatio() const {
  const auto& size = *ImageDimension();
  // An empty image counts as square, which avoids a division by zero. The casts come before the
  // division: 1920 by 1080 gives about 1.78, not 1.
  return size.Height() == 0 ? 1.0f : static_cast<float>(size.Width()) / static_cast<float>(size.Height());
}

Vector2 DeviceCamera::FieldOfView() const {
  const auto angle = [](int pixels, float focalLength) {
    // Half the image over the focal length is the tangent of half the angle. For 1000 pixels and a
    // focal length of 500, atan(1) is 45 degrees and the result 90.
    return 2 * std::atan(static_cast<float>(pixels) / (2 * focalLength)) * kRadToDeg;
  };
  const Vector2 focal = FocalLength();
  return {angle(ImageDimension()->Width(), focal.x), angle(ImageDimension()->Height(), focal.y)};
}

const Matrix4x4& DeviceCamera::CameraToImageTransformation() const {
  return cameraToImage_.Get([&] { return TransformUtils2d::CameraToImageCoordinates(*this); });
}

std::optional<Quaternion> DeviceCamera::TryGetTiltCorrection() const {
  const Matrix4x4 cameraToWorld = ViewMatrix()->ToMatrix4x4().Inverse();
  // A matrix that is no translation, rotation and scale has no rotation to read.
  if (!cameraToWorld.IsValidTRS()) return std::nullopt;

  const auto sensor = static_cast<float>(RotationHelpers::ToDegrees(SensorRotation()));
  const auto device = static_cast<float>(util::ToDegrees(Device::GetOrientation()));
  const Vector3 euler = cameraToWorld.Rotation().EulerAngles();
  // The front picture is shown mirrored, so what roll remains after sensor and device turns the other way.
  const float mirroredRoll =
      IsFrontCamera() ? std::fmod(std::fmod(euler.z + sensor - device, 360.0f) + 360, 360.0f) : 0;
  // The double fmod brings the roll into 0 to 360, since fmod keeps the sign. Roll 10, sensor 90
  // and device 180 sum to -80, which becomes 280. For the back camera it is 0, so the roll stays
  // as it is.
  return Quaternion::Euler(-euler.x, euler.y, euler.z - 2 * mirroredRoll) * Quaternion::Euler(0, 0, sensor) *
         Quaternion::Euler(0, 0, IsFrontCamera() ? -device : device);
}

// Falls back to no correction; callers that must notice the failure use TryGetTiltCorrection.
Quaternion DeviceCamera::GetTiltCorrection() const { return TryGetTiltCorrection().value_or(Quaternion::Identity()); }

Rotation DeviceCamera::ImageToScreenRotation(Orientation orientation) const {
  return IsFrontCamera() ? RotationHelpers::Minus(SensorRotation(), orientation)
                         : RotationHelpers::Plus(SensorRotation(), orientation);
}

Matrix4x4 DeviceCamera::GetImageToScreenTransformation(int width, int height, Rotation rotation,
                                                       bool flipHorizontally) const {
  return TransformUtils2d::CreateTransform2d(ImageDimension()->Width(), ImageDimension()->Height(), width, height,
                                             rotation, flipHorizontally);
}

Matrix4x4 DeviceCamera::GetImageToScreenTransformation(int width, int height, Orientation orientation,
                                                       bool flipHorizontally) const {
  return GetImageToScreenTransformation(width, height, ImageToScreenRotation(orientation), flipHorizontally);
}

Matrix4x4 DeviceCamera::GetImageToScreenTransformation(int width, int height, Orientation orientation) const {
  // The front camera's picture is flipped by default.
  return GetImageToScreenTransformation(width, height, orientation, IsFrontCamera());
}

const Matrix4x4& DeviceCamera::GetImageToScreenTransformation() const {
  return imageToScreen_.Get([&] {
    return GetImageToScreenTransformation(Device::ScreenSize().x, Device::ScreenSize().y, Device::GetOrientation());
  });
}

Vector2 DeviceCamera::ImageToScreenCoordinates(Vector2 location) const {
  // The 1 in w lets the translation take effect. The result is not divided by its own w, so the
  // matrix must be affine.
  const Vector4 point = GetImageToScreenTransformation() * Vector4{location.x, location.y, 1, 1};
  return {point.x, point.y};
}

}  // namespace orvessa::engine
