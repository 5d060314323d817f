#pragma once

namespace orvessa::content {

inline constexpr char kRaceGameId[] = "race";

/// The hover-bike race: catalog entry, levels, music and focus configurations. After the parameters.
void RegisterRaceGame();

}  // namespace orvessa::content
