/*
 * Carries a vector or an orientation out of a matrix or camera pose.
 */
#include "engine/geometry/transform_utils.h"

#include "engine/messages/device_camera.h"

namespace orvessa::engine::TransformUtils {

Vector3 CameraToWorldCoordinates(Vector3 location, const DeviceCamera& camera) {
  return camera.CameraPose()->ToMatrix4x4().MultiplyVector(location);
}

Quaternion ExtractRotation(const Matrix4x4& matrix) {
  // The x column is not read, so a matrix that mirrors loses its mirroring here.
  return Quaternion::LookRotation(matrix.Column(2).XYZ().Normalized(), matrix.Column(1).XYZ().Normalized());
}

}  // namespace orvessa::engine::TransformUtils
