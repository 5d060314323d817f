#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/scalar.h"

namespace orvessa {

/// sRGB in 0..1 with straight alpha; opaque white by default.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  /// From 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  /// From "#RGB", "#RRGGBB" or "#RRGGBBAA".
  static std::optional<Color> Parse(std::string_view text);
  /// All three in 0..1.
  static Color FromHsv(float hue, float saturation, float value);

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// "RRGGBB", or "RRGGBBAA".
  std::string ToHex(bool withAlpha = false) const;

  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  /// Brightens or darkens; alpha stays.
  friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
  friend constexpr bool operator==(Color, Color) = default;
};

constexpr Color LerpUnclamped(Color x, Color y, float t) {
  return {LerpUnclamped(x.r, y.r, t), LerpUnclamped(x.g, y.g, t), LerpUnclamped(x.b, y.b, t),
          LerpUnclamped(x.a, y.a, t)};
}
constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Clamp01(t)); }

/// A colour channel of 0..1 as the nearest of 0..255, a half rounding up. It saturates, and NaN gives 0.
constexpr std::uint8_t ChannelByte(float channel) {
  return channel > 0 ? static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f) : 0;
}

}  // namespace orvessa
