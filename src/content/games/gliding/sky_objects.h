#pragma once

#include "platform/scene/templates.h"

/// What the flyer meets on its way.
namespace orvessa::content {

/// A hoop across z with a star in its middle, which is won by passing anywhere through it.
Template StarRing(float radius);
/// The sign of a course's island, in place of a shape; 1 m high.
void BuildGoalFlag(SceneObject& root);
/// Makes `place`, on the lava, a vent whose hot air lifts the flyer to `height`.
void AddLavaVent(SceneObject& place, float height);
/// A geyser in the middle of an island: it drags in whoever lands near it, and only a flap gets out.
void AddGeyser(SceneObject& island);
/// Marks an island as the start: an arrow along z between two flags.
void AddLaunchPad(SceneObject& island);

}  // namespace orvessa::content
