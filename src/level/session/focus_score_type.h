#pragma once

namespace orvessa::level {

/// What a focus level is scored on: the quality of movement, the game's points, or the mean of both.
enum class FocusScoreType { Focus, Game, Mixed };

}  // namespace orvessa::level
