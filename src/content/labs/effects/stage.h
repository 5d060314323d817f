#pragma once

#include "level/effects/scale_animations.h"
#include "level/placement/movers.h"
#include "platform/render/camera.h"

namespace orvessa::content {

/// What the lab's controls act on.
struct EffectsStage {
  Ref<level::MoveWithDirection> comet;
  Ref<level::ScaleOverTime> cometSize;
  Ref<SceneObject> beacon;  ///< Its animator has the states "Rest" and "Hop".
  Ref<Camera> camera;
};

/// A short course with a comet flying along it, seen from its end and, in a corner of the screen, from above.
EffectsStage AddEffectsStage(SceneObject& parent);

}  // namespace orvessa::content
