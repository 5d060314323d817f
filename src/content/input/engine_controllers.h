#pragma once

#include "platform/scene/scene_object.h"

/// Templates of a level's engine controller, one for each family of games. Each loads no more than its family reads.
namespace orvessa::content {

/// Games played standing: 2D and 3D poses of up to two people, presence, interference and the body's metrics.
void BuildBodyController(SceneObject& root);
/// Games of finger presses: the hand, and its metrics.
void BuildFingerPressController(SceneObject& root);
/// Games of pinches or pointing: the same, with pinch detection and hand matching.
void BuildFingerPinchController(SceneObject& root);
/// Avatars and pose displays: the body with both hands and the face, and all metrics.
void BuildHolisticController(SceneObject& root);

}  // namespace orvessa::content
