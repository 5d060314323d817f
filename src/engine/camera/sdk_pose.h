#pragma once

#include <string>

#include "platform/math/quaternion.h"

namespace orvessa {
class SceneObject;
}

namespace orvessa::engine {

/// A pose in the app's axes.
struct EngrovePose {
  Vector3 position;
  Quaternion rotation;
};

/// A pose in the SDK's axes, whose z points the other way.
struct SdkPose {
  float qx = 0, qy = 0, qz = 0, qw = 1;
  float x = 0, y = 0, z = 0;

  /// These two take values that are in the SDK's axes already.
  static SdkPose FromSdkPR(Vector3 position, Quaternion rotation);
  static SdkPose FromSdkPosition(Vector3 position) { return FromSdkPR(position, {}); }
  /// The pose of the sensor behind a scene camera, for the screen's present orientation.
  static SdkPose FromEngroveCamera(const SceneObject& camera);

  Vector3 Position() const { return {x, y, z}; }
  Quaternion Rotation() const { return {qx, qy, qz, qw}; }
  EngrovePose ToEngrovePose() const { return {{x, y, -z}, {qx, qy, -qz, -qw}}; }
  std::string ToString() const;
};

SdkPose EngrovePoseToSdkPose(const EngrovePose& pose);
inline EngrovePose SdkPoseToEngrovePose(const SdkPose& pose) { return pose.ToEngrovePose(); }
/// How far the sensor is turned against the screen as it is held now.
int SensorOrientationDegrees();

}  // namespace orvessa::engine
