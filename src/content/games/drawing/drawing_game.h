#pragma once

namespace orvessa::content {

/// The connect-the-anchors game: its catalog entry, modes, levels and music.
void RegisterDrawingGame();

}  // namespace orvessa::content
