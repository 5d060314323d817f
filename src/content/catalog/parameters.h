#pragma once

namespace orvessa::content {

/// Registers how the settings screens offer each key of the parameter store. Call it before any game is added.
void RegisterParameters();

}  // namespace orvessa::content
