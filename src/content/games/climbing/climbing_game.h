#pragma once

namespace orvessa::content {

inline constexpr char kClimbingGameId[] = "climbing";

/// The climbing game's catalog entry, levels, music and focus configurations.
void RegisterClimbingGame();

}  // namespace orvessa::content
