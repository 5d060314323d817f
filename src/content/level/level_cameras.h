#pragma once

#include <string>

#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::content {

/// A view from behind the player, in metres along the player's heading, measured from the target.
struct ChaseView {
  Vector3 offset;
  Vector3 lookOffset;
  float fieldOfView = 55;  ///< Vertical, on a landscape screen. Portrait gets a wider one.
};

/// The main camera, which is also the ears, and its controller, still without views.
world::VirtualCamerasController& AddCameraController(SceneObject& parent);

/// Adds the view, for both ways of holding the device, or changes the one of that name.
void SetChaseView(world::VirtualCamerasController& cameras, const std::string& name, const ChaseView& view,
                  SceneObject& target);

/// The four views between which the player on foot switches: play, climb, glide and carry.
void AddPlayerViews(world::VirtualCamerasController& cameras, SceneObject& target);

}  // namespace orvessa::content
