#pragma once

#include <memory>

#include "platform/render/texture.h"
#include "platform/scene/templates.h"

/// The pictures with which levels show their goal on a card (`LevelGoal::picture`). Each is drawn from shapes and the
/// games' own sprites, and scales to the room that the card gives it. A sequence reads in the language's direction.
namespace orvessa::content::goal_pictures {

/// Islands with the numbers 1, 2 and 3, landed on in turn.
Template Numbers();
/// Islands with three shapes, landed on in turn; with `coloured`, the colour counts too.
Template Shapes(bool coloured = false);
/// A flower carried along a walkway to the bed of its kind.
Template Delivery();
/// Two flowers, each carried to the bed of its own kind.
Template Sorting();

/// What a climb adds to reaching the top of the wall.
enum class Climb { ToTheTop, PastBombs, AroundRocks, AlongStars };
Template Climbing(Climb kind);
/// The colour on the card: the gem of that colour is taken, and those of the other colours are passed by.
Template LookAlikes();
/// Oxygen tanks, one after another, each lit from above.
Template OxygenTanks();
/// Gems along a way between thorns, to the finish.
Template ThroughThorns();
/// Rings in a row, flown through to the island at their end.
Template Rings();
/// Racing along a road past a chequered flag, to a trophy.
Template RaceToTheFlag();

/// Floes over the water, hopped from the hero's to a flag.
Template Floes();
/// Dots joined in order by a line that is being drawn, from a gold start, and a meteor above.
Template Drawing();
/// A figure on a board, half traced from the top, and the hand that traces it. `brushX` is where the brush stands
/// across the board, from -0.5 to 0.5.
Template Tracing(std::shared_ptr<Texture> track, std::shared_ptr<Texture> ink, float brushX);

}  // namespace orvessa::content::goal_pictures
