#pragma once

#include "platform/scene/templates.h"

namespace orvessa::content {

/// Things that carry the player, or help it along. Unless it says otherwise each stands on its origin.

/// Chevrons along z, 4 m long, that multiply the speed of whoever has crossed them.
Template BoostPad(float multiplier = 1.8f, float seconds = 1.5f);
/// It gives way when landed on, and bounces off a player whose behaviour can jump on things.
Template Trampoline(float radius = 2);
/// Takes up whoever touches its handle, 1.7 m above its origin, until that one calls `DidStopGrabbing`.
Template Balloon(float rise = 5);
/// A square float with its deck at the origin, which dips under the player.
Template Raft(float size = 4);
/// A landing pad with its top at the origin. It draws up whoever comes within `reach` and accepts automatic landings.
Template TractorBeam(float reach = 5);

}  // namespace orvessa::content
