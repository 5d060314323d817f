#pragma once

namespace orvessa::content {

inline constexpr char kGlidingGameId[] = "gliding";

/// The gliding game: its catalog entry, levels, music and focus configurations. After the parameters.
void RegisterGlidingGame();

}  // namespace orvessa::content
