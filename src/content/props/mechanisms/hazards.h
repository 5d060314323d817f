#pragma once

#include "platform/scene/templates.h"

namespace orvessa::content {

/// Things to keep away from. Unless it says otherwise each stands on its origin, and a hit takes a third of the health.

/// Water (x by z) with its surface at the origin, in which the player sinks to a solid bed 2 m below. It does no harm.
Template Water(Vector2 size);
/// A grate, 3 m across, that heats up in turns and then drains stamina.
Template HeatVent(float onSeconds = 2.5f, float offSeconds = 2.5f);
/// A hovering robot, 1.3 m high, that hurts from the side and bursts when landed on. It patrols so far to each side
/// along x.
Template Robot(float patrol = 0);
/// A spiked ball that swings across z under a frame 6 m high.
Template Pendulum();
/// A tumbling rock, centred on its origin, that bursts on its first hit.
Template Asteroid(float radius = 0.9f, int seed = 0);
/// A vortex, centred on its origin and facing along z, that fails the level.
Template BlackHole(float radius = 2);

}  // namespace orvessa::content
