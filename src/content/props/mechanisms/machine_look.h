/*
 * Defines the palette as `inline constexpr` constants, so that many source files can include it
 * and still share one definition of each colour.
 */
#pragma once

#include "platform/math/color.h"

/// The colours that all machines share.
namespace orvessa::content::machine {

inline constexpr Color kCasing = Color::Hex(0x3A4178), kSteel = Color::Hex(0xC8CEEA), kShell = Color::Hex(0xF6F9FF);
inline constexpr Color kDanger = Color::Hex(0xFF4A5A), kCaution = Color::Hex(0xFFC820), kSafe = Color::Hex(0x4CE080);
inline constexpr Color kEnergy = Color::Hex(0x45D8FF);

}  // namespace orvessa::content::machine
