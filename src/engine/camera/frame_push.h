#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/camera/sdk_pose.h"
#include "engine/messages/enums.h"

/// For a host with a camera or AR session of its own, which feeds the engine instead of letting it open the camera.
namespace orvessa::engine {

struct TrackablePlane {
  SdkPose pose;
  std::vector<Vector3> boundary;
  Vector3 extents;  ///< x and y span the plane.
};

/// A YUV picture whose planes belong to the caller.
struct CameraImage {
  int width = 0, height = 0, pixelCount = 0;
  int yRowStride = 0, uvRowStride = 0, uvPixelStride = 0;
  const std::uint8_t* y = nullptr;  ///< pixelCount bytes.
  const std::uint8_t* u = nullptr;  ///< pixelCount / 2 - 1 bytes, like v.
  const std::uint8_t* v = nullptr;
  double timestamp = 0;
};

/// In pixels.
struct CameraIntrinsics {
  Vector2 focalLength, principalPoint;
  Vector2Int resolution;
};

void UpdateImageConfig(const CameraIntrinsics& intrinsics, LensFacing lensFacing, float sensorRotation);
/// Sends the configuration first if the process has sent none yet.
void UpdateFrame(const CameraImage& image, const CameraIntrinsics& intrinsics,
                 std::span<const TrackablePlane> trackedHorizontalUpwardPlanes, LensFacing lensFacing,
                 const SdkPose& sdkPose, float sensorRotation);

namespace ARSessionUtils {
/// This app runs no AR session, so there is never one to wait for.
constexpr bool HasARSession() { return false; }
}  // namespace ARSessionUtils

}  // namespace orvessa::engine
