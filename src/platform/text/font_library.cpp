/*
 * Finds glyphs for characters and icon names with FreeType and draws them as distance fields into
 * one shared atlas. `Find` and `FindIcon` yield a `Glyph` with its measures in ems; `Rasterize`
 * turns that into an image, packing its field into the atlas the first time. Faces are opened when
 * first needed, and results are remembered for the library's lifetime. Even a lookup may fill a
 * cache, and nothing here locks, so calls on one object must not overlap.
 */
#include "platform/text/font_library.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/core/process_state.h"
#include "platform/text/distance_field.h"

namespace orvessa {
namespace {

/// Pairs of a regular and a bold file in fallback order, then the icons.
constexpr std::array kFontFiles = {
    "noto/NotoSans-Regular.ttf",
    "noto/NotoSans-Bold.ttf",
    "noto/NotoSansHebrew-Regular.ttf",
    "noto/NotoSansHebrew-Bold.ttf",
    "noto/NotoSansArabic-Regular.ttf",
    "noto/NotoSansArabic-Bold.ttf",
    "noto/NotoSansSymbols-Regular.ttf",
    "noto/NotoSansSymbols-Bold.ttf",
    "noto/NotoSansSymbols2-Regular.ttf",
    "noto/NotoSansSymbols2-Regular.ttf",
    "noto/NotoSansMath-Regular.ttf",
    "noto/NotoSansMath-Regular.ttf",
    "materialdesignicons-webfont/materialdesignicons-webfont.ttf",
};
// Even indices are regular faces and odd ones bold, so the icons, which have no pair, must stay
// last: index 12 of the 13 files.
constexpr uint16_t kIconFace = kFontFiles.size() - 1;
constexpr int kAtlasGrowth = 512;  ///< Rows.

}  // namespace

struct FontLibrary::State {
  FT_Library library = nullptr;
  std::array<FT_Face, kFontFiles.size()> faces{};
  std::array<std::unordered_map<char32_t, Glyph>, 2> characters;  ///< Regular, bold.
  std::map<std::string, Glyph, std::less<>> icons;
  std::unordered_map<uint32_t, GlyphImage> images;
  GlyphAtlas atlas;
  int shelfX = 0;
  int shelfY = 0;
  int shelfHeight = 0;

  FT_Face Face(uint16_t face) {
    if (!faces[face]) {
      const std::string path = fmt::format("{}/{}", ORVESSA_FONT_DIR, kFontFiles[face]);
      if (FT_New_Face(library, path.c_str(), 0, &faces[face]) != 0)
        throw std::runtime_error("FontLibrary: cannot open " + path);
      // A width of 0 means the same as the height. `Draw` counts on this size when it turns texels
      // into ems.
      FT_Set_Pixel_Sizes(faces[face], 0, GlyphAtlas::kTexelsPerEm);
    }
    return faces[face];
  }

  Glyph Measure(uint16_t face, FT_UInt index) {
    FT_Face font = Face(face);
    if (FT_Load_Glyph(font, index, FT_LOAD_NO_SCALE) != 0) return {};
    const FT_Glyph_Metrics& metrics = font->glyph->metrics;
    // Unscaled metrics are in font units: at 1000 units per em, a bearing of 50 and a width of 500
    // put the ink's centre at (50 + 250) / 1000 = 0.3 em.
    const float em = font->units_per_EM;
    return {.face = face,
            .index = static_cast<uint16_t>(index),
            .advance = static_cast<float>(metrics.horiAdvance) / em,
            .inkCenter = static_cast<float>(metrics.horiBearingX + metrics.width / 2) / em};
  }

  /// Copies a field onto the next free place of the atlas's shelves.
  Rect Pack(const std::vector<uint8_t>& field, int width, int height) {
    if (shelfX + width > GlyphAtlas::kWidth) {
      shelfY += shelfHeight;
      shelfX = shelfHeight = 0;
    }
    shelfHeight = std::max(shelfHeight, height);
    while (shelfY + height > atlas.height) atlas.height += kAtlasGrowth;
    // The atlas keeps its width and gains rows only at the end, so texels already packed stay
    // where they are and earlier `Rect`s remain right.
    atlas.texels.resize(static_cast<size_t>(GlyphAtlas::kWidth) * atlas.height);
    for (int y = 0; y < height; ++y)
      std::copy_n(&field[y * width], width, &atlas.texels[(shelfY + y) * GlyphAtlas::kWidth + shelfX]);
    ++atlas.revision;
    const Rect place{static_cast<float>(shelfX), static_cast<float>(shelfY), static_cast<float>(width),
                     static_cast<float>(height)};
    shelfX += width;
    return place;
  }

  GlyphImage Draw(Glyph glyph) {
    FT_Face font = Face(glyph.face);
    if (FT_Load_Glyph(font, glyph.index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return {};
    const FT_Bitmap& bitmap = font->glyph->bitmap;
    const auto rows = static_cast<int>(bitmap.rows);
    // A glyph without ink, such as a space, gets an empty image and takes no place in the atlas.
    if (rows == 0 || bitmap.width == 0) return {};

    // The field falls to 0 at `kSpread` texels outside the edge, so a margin of that width holds
    // the whole fade.
    constexpr int kMargin = GlyphAtlas::kSpread;
    const int width = static_cast<int>(bitmap.width) + 2 * kMargin;
    const int height = rows + 2 * kMargin;
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
    // FreeType's rows start at the top, while these start at the bottom: with 10 rows and a margin
    // of 4, the height is 18, row 0 lands in row 13 and row 9 in row 4.
    for (int y = 0; y < rows; ++y)
      std::copy_n(bitmap.buffer + y * bitmap.pitch, bitmap.width,
                  &coverage[(height - 1 - kMargin - y) * width + kMargin]);

    const auto ems = [](int texels) { return static_cast<float>(texels) / GlyphAtlas::kTexelsPerEm; };
    return {.bounds = {ems(font->glyph->bitmap_left - kMargin), ems(font->glyph->bitmap_top - rows - kMargin),
                       ems(width), ems(height)},
            .texels = Pack(ToDistanceField(coverage, width, kMargin), width, height)};
  }
};

FontLibrary& FontLibrary::Shared() { return ProcessState<FontLibrary>(); }

FontLibrary::FontLibrary() : state_(std::make_unique<State>()) {
  if (FT_Init_FreeType(&state_->library) != 0) throw std::runtime_error("FontLibrary: FreeType did not start");
}

// This also closes the faces that were opened.
FontLibrary::~FontLibrary() { FT_Done_FreeType(state_->library); }

Glyph FontLibrary::Find(char32_t character, bool bold) {
  auto& known = state_->characters[bold];
  if (const auto found = known.find(character); found != known.end()) return found->second;
  // Steps over the other weight: bold tries faces 1, 3 and so on up to 11.
  for (uint16_t face = bold; face < kIconFace; face += 2) {
    if (const FT_UInt index = FT_Get_Char_Index(state_->Face(face), character))
      return known[character] = state_->Measure(face, index);
  }
  // Glyph 0 is a font's sign for a missing character; remembering it spares a repeated search
  // through the faces.
  return known[character] = state_->Measure(bold, 0);
}

Glyph FontLibrary::FindIcon(std::string_view name) {
  if (const auto found = state_->icons.find(name); found != state_->icons.end()) return found->second;
  const std::string key(name);
  const FT_UInt index = FT_Get_Name_Index(state_->Face(kIconFace), key.c_str());
  if (index == 0) throw std::invalid_argument(fmt::format("FontLibrary: there is no icon '{}'", name));
  return state_->icons[key] = state_->Measure(kIconFace, index);
}

const GlyphImage& FontLibrary::Rasterize(Glyph glyph) {
  const uint32_t key = static_cast<uint32_t>(glyph.face) << 16 | glyph.index;
  if (const auto found = state_->images.find(key); found != state_->images.end()) return found->second;
  // `Draw` runs before the entry is made, so a throw leaves none behind. The returned reference
  // stays valid, as entries are not erased and a growing `unordered_map` does not move them.
  return state_->images[key] = state_->Draw(glyph);
}

// This is the live atlas: a later `Rasterize` may grow `texels` and move its storage, so pointers
// into it should not be kept.
const GlyphAtlas& FontLibrary::Atlas() const { return state_->atlas; }

}  // namespace orvessa
