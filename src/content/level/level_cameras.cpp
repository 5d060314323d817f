/*
 * Builds the camera rig of a level and fills it with named views that chase a target.
 * AddCameraController comes first, because SetChaseView looks views up in the controller's list
 * and hangs new virtual cameras under the controller's object. A view is a pair of cameras,
 * landscape and portrait, both set through Aim, so repeating a name retunes the existing pair.
 */
#include "content/level/level_cameras.h"

#include <algorithm>

#include "level/physics/layer_mask_util.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "player/ground/player_ground_behaviour.h"

namespace orvessa::content {
namespace {

using world::VirtualCamerasController;

/// A portrait screen is narrow, so it looks wider and from further back to keep the sides in view.
constexpr float kPortraitExtraAngle = 17, kPortraitDistance = 1.15f;

void Aim(VirtualCamera& camera, const ChaseView& view, SceneObject& target) {
  camera.follow = target;
  camera.lookAt = target;
  camera.followOffset = view.offset;
  camera.lookOffset = view.lookOffset;
  camera.lens.fieldOfView = view.fieldOfView;
  camera.damping = {0.4f, 0.5f, 0.4f};
  camera.turnDamping = 0.7f;
  // The view comes in rather than stand inside a pillar, a wall or a rail, or behind one.
  using enum level::GameplayLayers;
  camera.obstacleLayers = level::LayerMaskUtil::GetMask(Default, Platform);
}

}  // namespace

VirtualCamerasController& AddCameraController(SceneObject& parent) {
  SceneObject& object = parent.AddChild("Cameras");
  SceneObject& lens = AddMainCamera(object).Object();
  lens.Add<AudioListener>();
  auto& cameras = object.Add<VirtualCamerasController>();
  // The brain is read from the object that AddMainCamera returned, so the main camera has to exist
  // by now.
  cameras.cameraBrain = lens.Get<CameraBrain>();
  return cameras;
}

void SetChaseView(VirtualCamerasController& cameras, const std::string& name, const ChaseView& view,
                  SceneObject& target) {
  auto info = std::ranges::find(cameras.cameras, name, &VirtualCamerasController::CameraInfo::name);
  if (info == cameras.cameras.end()) {
    SceneObject& parent = cameras.Object();
    // The iterator that insert returns points at the new entry, so the lines below serve a found
    // view and a new one alike.
    info = cameras.cameras.insert(info, {name, parent.AddChild(name + " Landscape").Add<VirtualCamera>(),
                                         parent.AddChild(name + " Portrait").Add<VirtualCamera>()});
  }
  Aim(*info->virtualCameraLandscape, view, target);
  // Only the camera's own offset is stretched, not the look offset: the play view's {0, 2, -5.5}
  // becomes {0, 2.3, -6.325}, and its field of view goes from 55 to 72.
  Aim(*info->virtualCameraPortrait,
      {view.offset * kPortraitDistance, view.lookOffset, view.fieldOfView + kPortraitExtraAngle}, target);
}

void AddPlayerViews(VirtualCamerasController& cameras, SceneObject& target) {
  SetChaseView(cameras, player::Cameras::PlayCamera, {{0, 2, -5.5f}, {0, 0.4f, 3}}, target);
  SetChaseView(cameras, player::Cameras::ClimbCamera, {{0, 0.5f, -8}, {0, 1.7f, 0}}, target);
  SetChaseView(cameras, player::Cameras::GlideCamera, {{0, 3, -7}, {0, -0.7f, 5}, 62}, target);
  SetChaseView(cameras, player::Cameras::CarryItemCamera, {{0, 3, -6.5f}, {0, 0.4f, 3.5f}}, target);
}

}  // namespace orvessa::content
