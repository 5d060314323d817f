#pragma once

#include "platform/math/color.h"
#include "platform/scene/scene_object.h"

/// The developers' scenes of the avatars and the pose views.
namespace orvessa::content {

/// "Scenes/AvatarLab": a child on an island that mirrors the player from the holistic poses.
void BuildAvatarLab(SceneObject& root);
/// Adds the holistic avatar, configured, under `root`; gives its controller's object.
SceneObject& AddHolisticAvatar(SceneObject& root, Color shirt, bool mirror);
void RegisterAvatarLabs();

}  // namespace orvessa::content
