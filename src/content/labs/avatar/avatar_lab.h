#pragma once

#include "platform/math/color.h"
#include "platform/scene/scene_object.h"

/// The developers' scenes of the avatars and the pose views.
namespace orvessa::content {

/// "Scenes/AvatarLab": a child on an island that mirrors the player from the holistic poses.
void BuildAvatarLab(SceneObject& root);
/// Adds the holistic avatar, configured, under `root`; gives its controller's object.
SceneObject& AddHolisticAvatar(SceneObject& root, Color shirt, bool mirror);
/// "Scenes/SkeletonAvatarLab": a child that follows the engine's skeleton poses, with a ring under each foot that
/// stands.
void BuildSkeletonAvatarLab(SceneObject& root);
/// Adds the skeleton avatar under `root`; gives the avatar's object.
SceneObject& AddSkeletonAvatar(SceneObject& root, Color shirt);
void RegisterAvatarLabs();

}  // namespace orvessa::content
