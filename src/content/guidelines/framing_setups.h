#pragma once

#include "input/framing/pose_presence_aggregator.h"

namespace orvessa::content {

/// What of the player a game must see.
enum class Framing {
  WholeBody,  ///< Standing, down to the ankles: games with steps.
  UpperBody,  ///< Down to the hips: leaning, climbing, reaching.
  ArmsWide,   ///< The same, with room at the sides for spread arms.
  Hand,       ///< The configured hand, close up, with its palm to the lens.
  HandSeen,   ///< The configured hand, however it is held: for games that move it to the picture's edges.
};

/// Adds the child "Framing" to a level: the framing judge and the frame-rate check.
input::PosePresenceAggregator& AddFraming(SceneObject& levelRoot, Framing framing);

}  // namespace orvessa::content
