#pragma once

#include "platform/math/color.h"
#include "platform/scene/templates.h"

namespace orvessa::content {

/// A hover bike, 2.4 m long, floating with its underside half a metre over the road: a hull in `paint`, glowing
/// burners at the back and a seat for its rider. Tuned for the race's loops.
void BuildHoverBike(SceneObject& root, Color paint);

/// The rider that others' bikes show in an online race, named "GhostRider", on the seat.
void AddGhostRider(SceneObject& bike, Color paint);

/// A bike ridden by a racing bot in a helmet of `paint`, for the bot roster.
Template BotHoverBike(Color paint);

}  // namespace orvessa::content
