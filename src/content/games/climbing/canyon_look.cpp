/*
 * Defines four looks for the canyon, whose zenith darkens from GoldenHour to Twilight. Each one
 * starts from the same sky preset and rock palette, replaces the colours that tell the hours
 * apart, and adds a colour for the sun. What the two helpers leave alone, such as the palette's
 * ground colour, is the same in all four.
 */
#include "content/games/climbing/canyon_look.h"

namespace orvessa::content {
namespace {

/// The planets stand to the sides, where the cliff does not hide them.
Sky EveningSky(uint32_t zenith, uint32_t middle, uint32_t horizon) {
  Sky sky = Sky::Sunset();
  sky.zenith = Color::Hex(zenith);
  sky.middle = Color::Hex(middle);
  // One colour for both, so that no edge shows where the sky passes below the horizon.
  sky.horizon = sky.nadir = Color::Hex(horizon);
  // `at` checks that the preset has this planet, which makes the plain index on the next line
  // valid.
  sky.planets.at(0).azimuth = -42;
  sky.planets[0].elevation = 19;
  sky.planets.at(1).azimuth = 22;
  sky.planets[1].elevation = 25;
  return sky;
}

Palette Rocks(uint32_t rock, uint32_t rockShade, uint32_t crystal, uint32_t cloud) {
  Palette palette = Palette::Canyon();
  palette.rock = Color::Hex(rock);
  palette.rockShade = Color::Hex(rockShade);
  palette.crystal = Color::Hex(crystal);
  palette.cloud = Color::Hex(cloud);
  return palette;
}

}  // namespace

CanyonLook CanyonLook::GoldenHour() {
  return {EveningSky(0x3F62D0, 0x8FA8F0, 0xFFE2A8), Rocks(0xF8B878, 0xD0704E, 0xB060FF, 0xFFF6E4),
          Color::Hex(0xFFF0D0)};
}

CanyonLook CanyonLook::Sunset() {
  return {EveningSky(0x4A34A0, 0xE074B0, 0xFFC890), Rocks(0xF4A470, 0xBC5850, 0x38D8FF, 0xFFE2D8),
          Color::Hex(0xFFE2BC)};
}

CanyonLook CanyonLook::Afterglow() {
  return {EveningSky(0x33308E, 0x9A68D8, 0xFFB8B0), Rocks(0xF4A49C, 0xA85480, 0x38F0C0, 0xFFDCE8),
          Color::Hex(0xFFDCD0)};
}

CanyonLook CanyonLook::Twilight() {
  return {EveningSky(0x1E1E6A, 0x5C50C0, 0xF8A0A8), Rocks(0xBC98E0, 0x6C50A4, 0xFFC030, 0xF0CCF0),
          Color::Hex(0xFFD8D8)};
}

}  // namespace orvessa::content
