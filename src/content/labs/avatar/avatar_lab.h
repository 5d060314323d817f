#pragma once

#include <string_view>

#include "platform/math/color.h"
#include "platform/render/camera.h"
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
/// "Scenes/PoseViewsLab": the patient as a stick figure with stars on the hands and the nose, the debug menu with its
/// statistics, recording and views, and the log console.
void BuildPoseViewsLab(SceneObject& root);
void RegisterAvatarLabs();

/// A grassy island whose top is at the origin, seen from -z; gives the camera.
Camera& AddIslandStage(SceneObject& root);
/// What the child is to do, on a card across the top of the screen.
void AddInstructions(SceneObject& lab, std::string_view title, std::string_view hint);

}  // namespace orvessa::content
