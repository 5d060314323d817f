#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// A developer's scene, "Scenes/PoseLab", that shows the pose-driven behaviours at work: a menu of small exhibits.
void BuildPoseLab(SceneObject& root);
void RegisterPoseLab();

}  // namespace orvessa::content
