/*
 * Instantiates an object for each listed joint and a line for each listed pair, then on each pose
 * places this object before the camera, moves the joints and passes their places to the lines.
 * Poses have no effect until `Show` has built the objects, nor after `Hide`. A joint that a pose
 * lacks is not moved by it.
 */
#include "pose/behaviours/joints_3d_visualizer.h"

#include "platform/render/camera.h"
#include "platform/render/effects/line_renderer.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::pose {

// Both points must exist before the first update, because `at` throws on a shorter list.
void JointsConnectorRenderer::OnCreate() { line->points.assign(2, Vector3{}); }

void JointsConnectorRenderer::UpdateLandmark(LandmarkDefinition joint, const SceneObject& jointObject) {
  if (joint == Pair.joint1) line->points.at(0) = jointObject.Position();
  if (joint == Pair.joint2) line->points.at(1) = jointObject.Position();
}

void Joints3dVisualizer::DoOnAwake() {
  camera_ = Camera::Main();
  if (AutoShow) Show();
}

void Joints3dVisualizer::Show() {
  // Clears the earlier set first, so a repeated call leaves no duplicates in the scene.
  Hide();
  isActive_ = true;
  for (const JointUpdateElement& element : JointsElements)
    joints_[element.Joint] = Instantiate(element.Target, &Object());
  for (const LandmarkPair pair : JointPairs) {
    auto& connector = Instantiate(connectionRendererTemplate, &Object()).Get<JointsConnectorRenderer>();
    connector.SetPair(pair);
    connectors_.push_back(connector);
  }
}

void Joints3dVisualizer::Hide() {
  isActive_ = false;
  for (const auto& [joint, object] : std::exchange(joints_, {})) {
    if (object) object->Destroy();
  }
  for (const auto& connector : std::exchange(connectors_, {})) {
    if (connector) connector->Object().Destroy();
  }
}

void Joints3dVisualizer::SwitchOnPose() {
  if (isActive_) {
    Hide();
  } else {
    Show();
  }
  if (ButtonText) ButtonText->SetText(isActive_ ? "HIDE POSE" : "SHOW POSE");
}

void Joints3dVisualizer::OnWorldPose(const LandmarksContainer::Ptr& pose) {
  if (!isActive_) return;
  if (!camera_) camera_ = Camera::Main();  // It may have been enabled after this component.
  const SceneObject& camera = camera_->Object();
  const Vector3 offset = CameraDistanceFromJoints;
  // Depth follows the camera's forward direction, but height follows the world's up, even when the
  // camera is tilted.
  Object().SetPosition(camera.Position() + camera.Forward() * offset.z + Vector3::Up() * offset.y);
  Object().SetRotation(Quaternion::LookRotation(camera.Forward()));

  for (const auto& [joint, object] : joints_) {
    const auto position = pose->TryGetPosition(joint);
    if (!position) continue;
    // With the default settings, a joint at height 0.2 and depth 3 is drawn at y = 0.2 + (1.8 -
    // 0.5) = 1.5 and z = 1 + (4 - 3) = 2. The subtraction reverses depth: a larger input z gives a
    // smaller drawn one.
    const Vector3 drawn{position->x, position->y + (YPosition + offset.y),
                        offset.z + (MaxCameraDistance - position->z)};
    if (IsLocal) {
      object->SetLocalPosition(drawn);
    } else {
      object->SetPosition(drawn);
    }
    // Comes after the move, because the lines read the object's world position, also when the
    // joint was placed locally.
    for (const auto& connector : connectors_) connector->UpdateLandmark(joint, *object);
  }
}

}  // namespace orvessa::pose
