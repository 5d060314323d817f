/*
 * Turns each preset's hex codes into a palette, and a palette into a string for naming shared
 * meshes.
 */
#include "content/props/palette.h"

namespace orvessa::content {

namespace {

// Fills the members by position, so the ten codes of a preset must follow the order in which the
// struct declares its colours.
Palette FromHex(auto... colors) { return {Color::Hex(colors)...}; }

}  // namespace

Palette Palette::Meadow() {
  return FromHex(0x8FDC6A, 0x3FB98A, 0xC4BDE6, 0x8A80BC, 0xFFB8D8, 0xF06CA8, 0x9A6A4A, 0x45C8FF, 0xFF6B5F, 0xFFFFFF);
}

Palette Palette::Canyon() {
  return FromHex(0xFAD58C, 0xEFA95E, 0xF4A470, 0xC4624E, 0x7FE8C8, 0x22A896, 0x8A5548, 0xC77DFF, 0x5B7CFF, 0xFFF3E4);
}

Palette Palette::Frost() {
  return FromHex(0xF2F8FF, 0xB4D4F7, 0xA6C4F0, 0x6680C8, 0xB8F4F0, 0x4CB8D8, 0x6C6498, 0xFF8AD8, 0xFF8A5C, 0xF4F8FF);
}

Palette Palette::Candy() {
  return FromHex(0xC0A0FA, 0x8468DC, 0xF7B6DC, 0xB070BC, 0xB4FAD2, 0x38CCA4, 0xFFF0DC, 0x5CF0FF, 0xFFB020, 0xFFE4F6);
}

Palette Palette::Volcano() {
  return FromHex(0x9CE070, 0x4CB878, 0xA47CA8, 0x5C4078, 0xFFD860, 0xFF9040, 0x6A4A58, 0x5CE8FF, 0xFF5C8A, 0xFFE0D4);
}

std::string Palette::Key() const {
  std::string key;
  // A colour left out here would give palettes that differ only in it the same mesh names.
  for (const Color color : {ground, groundShade, rock, rockShade, foliage, foliageShade, trunk, crystal, accent, cloud})
    key += color.ToHex();
  return key;
}

}  // namespace orvessa::content
