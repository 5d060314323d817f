#pragma once

namespace orvessa::content {

inline constexpr char kSpaceShipGameId[] = "spaceship";

/// Registers the space-ship game, its modes and its levels in the catalog.
void RegisterSpaceShipGame();

}  // namespace orvessa::content
