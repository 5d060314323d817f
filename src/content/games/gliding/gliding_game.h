#pragma once

namespace orvessa::content {

/// The gliding game: its catalog entry, levels, music and focus configurations. After the parameters.
void RegisterGlidingGame();

}  // namespace orvessa::content
