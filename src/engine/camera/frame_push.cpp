/*
 * Converts camera images, poses and tracked planes into the SDK's structures and pushes them to
 * its camera. The SDK needs the camera configuration too, so the first UpdateFrame sends it unless
 * UpdateImageConfig has already run; a process-wide flag remembers that.
 */
#include "engine/camera/frame_push.h"

#include <algorithm>

#include "engine/sdk/tavrin_sdk.h"
#include "platform/core/process_state.h"

namespace orvessa::engine {
namespace {

struct PushState {
  bool imageConfigUpdateSent = false;
};

std::array<float, 3> PositionOf(const SdkPose& pose) { return {pose.x, pose.y, pose.z}; }
std::array<float, 4> RotationOf(const SdkPose& pose) { return {pose.qx, pose.qy, pose.qz, pose.qw}; }

SdkPlaneData ToPlaneData(const TrackablePlane& plane) {
  // The plane's two extents lie along x and z, with no height: {2, 3} becomes {2, 0, 3}. The
  // boundary is flattened, so 4 points give 12 numbers.
  SdkPlaneData data{{plane.extents.x, 0, plane.extents.y}, PositionOf(plane.pose), RotationOf(plane.pose)};
  for (const Vector3 point : plane.boundary) data.boundary.insert(data.boundary.end(), {point.x, point.y, point.z});
  return data;
}

}  // namespace

void UpdateImageConfig(const CameraIntrinsics& intrinsics, LensFacing lensFacing, float sensorRotation) {
  const auto& [focalLength, principalPoint, resolution] = intrinsics;
  InstalledSdk()->Camera().UpdateConfig(
      {{focalLength.x, focalLength.y}, {principalPoint.x, principalPoint.y}, {resolution.x, resolution.y}},
      static_cast<int>(lensFacing), sensorRotation);
  // Set after the call, so a configuration that threw is sent again with the next frame.
  ProcessState<PushState>().imageConfigUpdateSent = true;
}

void UpdateFrame(const CameraImage& image, const CameraIntrinsics& intrinsics,
                 std::span<const TrackablePlane> trackedHorizontalUpwardPlanes, LensFacing lensFacing,
                 const SdkPose& sdkPose, float sensorRotation) {
  // Once the flag is set, the intrinsics, lens and sensor rotation given here are ignored; a
  // change of them has to go through UpdateImageConfig.
  if (!ProcessState<PushState>().imageConfigUpdateSent) UpdateImageConfig(intrinsics, lensFacing, sensorRotation);
  const auto lumaSize = static_cast<std::size_t>(std::max(0, image.pixelCount));
  // For 640 x 480 pixels this gives 307,200 / 2 - 1 = 153,599. With 0 pixels it would be -1, which
  // max turns into 0 before the cast could wrap it to a huge size.
  const auto chromaSize = static_cast<std::size_t>(std::max(0, image.pixelCount / 2 - 1));
  SdkCameraFrame frame{{image.y, lumaSize}, {image.u, chromaSize}, {image.v, chromaSize},
                       image.timestamp,     PositionOf(sdkPose),   RotationOf(sdkPose)};
  for (const TrackablePlane& plane : trackedHorizontalUpwardPlanes) frame.planes.push_back(ToPlaneData(plane));
  InstalledSdk()->Camera().UpdateFrame(frame);
}

}  // namespace orvessa::engine
