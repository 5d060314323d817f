#pragma once

namespace orvessa::content {

inline constexpr char kGridPuzzleGameId[] = "grid_puzzle";

/// The frozen lake, hopped floe by floe with finger presses: catalog entry, levels, music and focus. After the
/// parameters.
void RegisterGridPuzzle();

}  // namespace orvessa::content
