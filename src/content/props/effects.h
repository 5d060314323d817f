#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/scene/templates.h"

namespace orvessa::content {

/// Effects that play once, with their sound (a key of sound_effects.cpp; empty for none), and then remove themselves.

/// A flash and a spray of twinkles.
Template SparkleBurst(Color color, std::string sound = "game/collect");
Template Confetti(std::string sound = "game/win");
/// A cartoon bang, about 4 m across.
Template Explosion();
/// Drops that fly up and fall back.
Template Splash(Color color, std::string sound = "game/splash");
/// A column of rising smoke.
Template SmokePuff(std::string sound = "game/sizzle");

}  // namespace orvessa::content
