#include "platform/math/color.h"

#include <fmt/core.h>

#include <charconv>

namespace orvessa {

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  uint32_t bits = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;

  if (text.size() == 3) return Color{(bits >> 8) / 15.0f, (bits >> 4 & 15) / 15.0f, (bits & 15) / 15.0f, 1};
  if (text.size() == 6) return Hex(bits);
  if (text.size() == 8) return Hex(bits >> 8, (bits & 255) / 255.0f);
  return std::nullopt;
}

Color Color::FromHsv(float hue, float saturation, float value) {
  const auto channel = [&](float peakHue) {
    const float sixthsAway = std::abs(DeltaAngle(hue * 360, peakHue)) / 60;
    return value * (1 - saturation * Clamp01(sixthsAway - 1));
  };
  return {channel(0), channel(120), channel(240), 1};
}

std::string Color::ToHex(bool withAlpha) const {
  const auto digits = [](float channel) { return fmt::format("{:02X}", ChannelByte(channel)); };
  return digits(r) + digits(g) + digits(b) + (withAlpha ? digits(a) : "");
}

}  // namespace orvessa
