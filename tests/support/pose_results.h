#pragma once

#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "engine/schema/event_registry.h"
#include "pose/landmarks/landmarks_builder.h"

/// Engine results made by hand, for tests that need exact positions rather than the simulator's body.
namespace orvessa::test {

using Joints = std::vector<std::pair<pose::LandmarkDefinition, Vector3>>;

/// As the engine sends it: the front lens at the origin, a 640 x 480 picture and a focal length of 500.
inline engine::DeviceCamera PlainCamera() {
  engine::DeviceCamera camera;
  camera.MutableIntrinsicsMatrix().MutableM() = {500, 0, 0, 0, 500, 0, 320, 240, 1};
  camera.SetCameraPose(engine::Float4x4(Matrix4x4::Identity()));
  camera.SetViewMatrix(engine::Float4x4(Matrix4x4::Identity()));
  camera.MutableImageDimension().SetWidth(640);
  camera.MutableImageDimension().SetHeight(480);
  return camera;
}

/// A block of one object, whose joints lie at these places in the world when `PlainCamera` sees them.
inline engine::Landmarks BlockAt(const Joints& joints, const pose::ObjectHeader& header = {}, int64_t flags = 0) {
  std::vector<pose::LandmarkDefinition> names;
  for (const auto& [name, position] : joints) names.push_back(name);
  pose::LandmarksBuilder builder(names, flags);
  builder.AddObject(header);
  for (const auto& [name, position] : joints) builder.Set(name, position.WithZ(-position.z));
  return builder.Build();
}

/// The event as a subscriber gets it: written, parsed and post-processed.
template <class T>
std::shared_ptr<const T> Delivered(const T& event) {
  return std::static_pointer_cast<const T>(
      engine::PublicEventGenerator::GeneratePublicEvent(event.ToByteArray(), event.EventType()));
}

/// One person with these joints, in world coordinates.
inline engine::KeyPointPose3dResult BodyResult(const Joints& joints, float score = 1) {
  engine::KeyPointPose3dResult result;
  result.SetCamera(PlainCamera());
  result.SetLandmarks(BlockAt(joints, {.score = score}));
  result.MutableRelevantObjectIndices() = {0};
  return result;
}

inline engine::HolisticPose3DResult HolisticResult(const Joints& joints) {
  engine::HolisticPose3DResult result;
  result.SetCamera(PlainCamera());
  result.MutablePoseGroupsInCameraCoordinates().emplace_back().SetLandmarks(BlockAt(joints));
  return result;
}

}  // namespace orvessa::test
