/*
 * Converts poses between the app's axes and the SDK's by mirroring z, and derives the sensor's
 * pose from a scene camera.
 */
#include "engine/camera/sdk_pose.h"

#include <fmt/format.h>

#include "platform/device/device.h"
#include "platform/scene/scene_object.h"

namespace orvessa::engine {

SdkPose SdkPose::FromSdkPR(Vector3 position, Quaternion rotation) {
  return {rotation.x, rotation.y, rotation.z, rotation.w, position.x, position.y, position.z};
}

SdkPose SdkPose::FromEngroveCamera(const SceneObject& camera) {
  // The product's right-hand factor turns about the camera's own forward axis: held in portrait,
  // the sensor is rolled by -90 degrees.
  const auto toSensor = Quaternion::AngleAxis(static_cast<float>(-SensorOrientationDegrees()), Vector3::Forward());
  return EngrovePoseToSdkPose({camera.Position(), camera.Rotation() * toSensor});
}

std::string SdkPose::ToString() const {
  return fmt::format("x: {}, y: {}, z: {}, qx: {}, qy: {}, qz: {}, qw: {}", x, y, z, qx, qy, qz, qw);
}

SdkPose EngrovePoseToSdkPose(const EngrovePose& pose) {
  const auto& [position, rotation] = pose;
  // Negating z and w gives the same rotation as negating x and y, which mirrors it along z.
  // ToEngrovePose flips the same signs, so a round trip restores the input.
  return {rotation.x, rotation.y, -rotation.z, -rotation.w, position.x, position.y, -position.z};
}

int SensorOrientationDegrees() {
  switch (Device::GetOrientation()) {
    case Orientation::Portrait:
      return 90;
    case Orientation::PortraitUpsideDown:
      return 270;
    case Orientation::LandscapeRight:
      return 180;
    default:
      return 0;
  }
}

}  // namespace orvessa::engine
