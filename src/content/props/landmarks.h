#pragma once

#include "content/props/palette.h"
#include "platform/scene/templates.h"

namespace orvessa::content {

/// A chequered arch across z, standing on its origin, that throws confetti at the first crossing. With a `score` it is
/// a `FinishLineComponent`; without, a `FinishLineObject`, which ends the level.
Template FinishGate(float width = 8, int score = 0);
/// A lake of lava (x by z) with its surface at the origin, and a solid bed 2 m below.
Template Lava(Vector2 size);
/// A column of rising air that stands on its origin.
Template Updraft(float radius = 3, float height = 20);
/// An island of the gliding game with its top at the origin. It shows the shape and colour that its
/// `GlidingGameCollectableTarget` has at its first frame, and takes in whoever comes within `catchHeight` above it.
Template LandingIsland(const Palette& palette, float radius = 6, int score = 100, float catchHeight = 6);
/// The same without the island itself: its sign, chest and trigger, to be put on one that stands already.
Template LandingTarget(float radius = 6, int score = 100, float catchHeight = 6);

}  // namespace orvessa::content
