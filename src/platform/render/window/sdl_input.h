#pragma once

#include <optional>

#include "platform/device/input.h"

union SDL_Event;

namespace orvessa {

/// The input event that an SDL event stands for, if any.
/// `windowSize` is in the desktop's units, and `pixelSize` the same in screen pixels.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, Vector2 windowSize, Vector2 pixelSize);

}  // namespace orvessa
