#pragma once

#include <cstdint>

#include "platform/math/scalar.h"

namespace orvessa {

/// A colour channel of 0..1 as the nearest of 0..255. It saturates, and NaN gives 0.
constexpr std::uint8_t ChannelByte(float channel) {
  return channel > 0 ? static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f) : 0;
}

}  // namespace orvessa
