#pragma once

namespace orvessa::content {

/// Tracing letters, digits and shapes with a pinch, a touch or the mouse.
void RegisterTracingGame();

}  // namespace orvessa::content
