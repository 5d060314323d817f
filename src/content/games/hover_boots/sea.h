#pragma once

#include "platform/math/color.h"
#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// A solid sea out to the horizon, with its surface at the new child's origin. A net of `light` ripples over the
/// `water`, motes rise from it, and it sparkles in the wake of `rider`.
SceneObject& AddGlowingSea(SceneObject& parent, SceneObject& rider, Color water, Color light);

}  // namespace orvessa::content
