#pragma once

namespace orvessa::level {

/// Clears the screen for a result: the HUD, the in-level settings and the instruction card go, each where there is one.
void HideLevelInterface();

}  // namespace orvessa::level
