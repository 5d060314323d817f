/*
 * Steers cameras for an objective: one requirement asks the shared controller for a named view
 * when it starts, while the other searches on each update until it has an object for its camera to
 * look at, then leaves the camera alone.
 */
#include "requirements/staging/cameras.h"

#include "level/session/level_tags.h"
#include "platform/scene/scene.h"
#include "world/scene/object_id.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::requirements {

void SetVirtualCameraPriority::OnStart() {
  if (const auto cameras = world::VirtualCamerasController::Shared()) {
    cameras->SetCamera(cameraName, CameraBlend{.style = blendStyle, .seconds = blendTime});
  }
}

void SetCameraAimTarget::OnUpdate() {
  if (didSet_) return;
  if (const auto found = FindTarget()) {
    camera->lookAt = found;
    didSet_ = true;
  }
}

Ref<SceneObject> SetCameraAimTarget::FindTarget() const {
  if (target) return target;
  // An id that finds nothing ends this search without trying the tag; the next update asks again.
  if (!objectId.empty()) return world::ObjectId::FindWithId(objectId);
  if (markerTag.empty()) return nullptr;

  Ref<SceneObject> nearest;
  float nearestDistance = kInfinity;
  for (const auto& marker : Scene::FindAll<level::TaggedObject>()) {
    const float distance = Distance(marker->Object().Position(), camera->Object().Position());
    // At equal distances the later marker wins: with 5, 3 and 3, the third is returned.
    if (marker->tag != markerTag || distance > nearestDistance) continue;
    nearest = marker->Object();
    nearestDistance = distance;
  }
  return nearest;
}

}  // namespace orvessa::requirements
