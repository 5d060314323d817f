#pragma once

#include "platform/animation/humanoid.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace orvessa::content {

/// The indices of the figure's face shapes, 0 to 100 each.
enum class FigureShape { LeftEyeClosed, RightEyeClosed, MouthOpen, Smile };

struct AvatarFigure {
  Ref<Humanoid> humanoid;
  Ref<SkinnedMeshRenderer> body;
  Ref<SceneObject> armature;  ///< The parent of the hips.
};

/// A child in a T-pose, facing +z with its feet at the origin, about 1.4 m tall: one skinned mesh over a humanoid
/// skeleton with fingers, whose bones point +y to the next bone and +z forward (toward the palm on the arms and hands).
/// `shirt` colours its top.
AvatarFigure BuildAvatarFigure(SceneObject& root, Color shirt);

}  // namespace orvessa::content
