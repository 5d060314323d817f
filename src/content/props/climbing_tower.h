#pragma once

#include "content/props/palette.h"
#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// A round, climbable tower with holds and a flat top. Its foot's centre is a new child's origin. Put things to catch
/// round it with a `CircularClimbConfigurationDistributor` whose radius is 0.5 m larger.
SceneObject& AddClimbingTower(SceneObject& parent, const Palette& palette, float height, float radius = 5);

}  // namespace orvessa::content
