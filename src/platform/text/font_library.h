#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"

namespace orvessa {

/// One shape of one font file. Lengths are in ems, y up from the baseline.
struct Glyph {
  uint16_t face = 0;
  uint16_t index = 0;
  float advance = 0;
  float inkCenter = 0;  ///< Middle of the drawn shape along x; combining marks are centred by it.
};

/// Where a glyph's distance field lies.
struct GlyphImage {
  Rect bounds;  ///< Ems from the pen position, including the field's margin; empty for a blank.
  Rect texels;  ///< In the atlas, row 0 being the glyph's bottom.
};

/// Signed distances to the glyph outlines, one byte a texel: 128 on the outline, more inside.
struct GlyphAtlas {
  static constexpr int kWidth = 2048;
  static constexpr int kTexelsPerEm = 64;
  static constexpr int kSpread = 8;  ///< Texels between the outline and the values 0 and 255.

  int height = 0;  ///< Grows as glyphs are added; glyphs never move.
  std::vector<uint8_t> texels;
  uint32_t revision = 0;  ///< Changes with the texels.
};

/// The app's fonts: Latin, Hebrew, Arabic, symbols and icons. Files are opened and glyphs drawn on first use, so
/// measuring text rasterises nothing. Main thread only.
class FontLibrary {
 public:
  static FontLibrary& Shared();

  FontLibrary();
  ~FontLibrary();

  /// The glyph of the first font that has the character, else the replacement box. Throws when a font file is missing.
  Glyph Find(char32_t character, bool bold);
  /// An icon by its Material Design Icons name, such as "chevron-left". Throws for an unknown name.
  Glyph FindIcon(std::string_view name);
  /// Adds the glyph to the atlas if it is not there yet.
  const GlyphImage& Rasterize(Glyph glyph);
  const GlyphAtlas& Atlas() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvessa
