#pragma once

#include "platform/ui/graphics/sprite.h"

namespace orvessa::content {

inline constexpr int kFeelingCount = 5;

/// From 0, the worst, to the best. Throws for a feeling outside the scale.
Sprite FeelingFace(int feeling);

}  // namespace orvessa::content
