/*
 * Defines the preset skies and the vertical colour gradient.
 */
#include "platform/render/lighting/sky.h"

namespace orvessa {
namespace {

// The bands are the same colour at 92%, which keeps them faint, and the clear ring colour means no
// ring.
constexpr SkyPlanet Moon(float azimuth, float elevation, float radius, Color color) {
  return {azimuth, elevation, radius, color, color * 0.92f, Color::Clear()};
}

}  // namespace

Sky Sky::Day() {
  Sky sky;
  // Adds to the default planet, so the day sky has two bodies. The other presets replace the list.
  sky.planets.push_back(Moon(-11, 19, 1.3f, Color::Hex(0xE6F0FF)));
  return sky;
}

Sky Sky::Sunset() {
  return {.zenith = Color::Hex(0x3B2F94),
          .middle = Color::Hex(0xC468C4),
          .horizon = Color::Hex(0xFFD0A1),
          .nadir = Color::Hex(0xE98AA8),
          .clouds = Color::Hex(0xFFB8C8, 0.3f),
          .stars = 0.9f,
          .planets = {{-8, 14, 5.5f, Color::Hex(0xA8E6FF), Color::Hex(0x7FA8FF), Color::Hex(0xFFF0E0, 0.7f)},
                      Moon(12, 18, 1.4f, Color::Hex(0xFFF0D0))}};
}

Sky Sky::Aurora() {
  return {.zenith = Color::Hex(0x1B1B5E),
          .middle = Color::Hex(0x3550B0),
          .horizon = Color::Hex(0x7FE3D6),
          .nadir = Color::Hex(0x3A73B8),
          .clouds = Color::Hex(0x6CFFC8, 0.3f),
          .stars = 1,
          .planets = {{8, 15, 6, Color::Hex(0xF2C4FF), Color::Hex(0xB98CFF), Color::Clear()},
                      Moon(-10, 11, 1.6f, Color::Hex(0xFFF3C4))}};
}

Sky Sky::Space() {
  return {.zenith = Color::Hex(0x121447),
          .middle = Color::Hex(0x27247A),
          .horizon = Color::Hex(0x4B3AA6),
          .nadir = Color::Hex(0x161A55),
          .clouds = Color::Hex(0xE060D0, 0.35f),
          .stars = 1,
          .starsBelowHorizon = true,
          .planets = {{.azimuth = 8, .elevation = 12, .radius = 6}, Moon(-12, 3, 2, Color::Hex(0x8FE8FF))}};
}

// The pieces meet at the same colours, `horizon` at height 0 and `middle` at 0.22, so no seam
// shows. Below the horizon, `nadir` is reached at -0.6.
Color Sky::GradientAt(float height) const {
  constexpr float kMiddleHeight = 0.22f;
  const auto easeOut = [](float t) { return 1 - (1 - t) * (1 - t); };
  if (height < 0) return Lerp(horizon, nadir, SmoothStep(0, 1, -height / 0.6f));
  // The sine rises fast and then flattens: height 0.11, halfway, is already about 61% `middle`.
  if (height < kMiddleHeight) return Lerp(horizon, middle, std::sin(height / kMiddleHeight * 1.2f) / std::sin(1.2f));
  // Height 0.485 is halfway to 0.75, and easing out turns that 0.5 into 0.75 of the way to
  // `zenith`.
  return Lerp(middle, zenith, easeOut(InverseLerp(kMiddleHeight, 0.75f, height)));
}

}  // namespace orvessa
