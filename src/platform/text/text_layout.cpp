/*
 * Breaks styled text into lines greedily and places its glyphs. LayoutText measures the characters
 * as items, then repeatedly cuts a line off the front with LineLength and passes it to AppendLine,
 * which sets it below the earlier lines and enlarges the layout. If text remains at the line
 * limit, the last line goes through WithEllipsis first.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <span>

namespace orvessa {
namespace {

constexpr float kMiddleAboveBaseline = 0.35f;  ///< Ems; half a capital's height, which a line is centred on.
constexpr float kWidthTolerance = 0.01f;       ///< So that a text fits the width that it was measured to need.

struct Item {
  PlacedGlyph placed;
  char32_t code;

  float Advance() const { return placed.glyph.advance * placed.size; }
  bool IsBlank() const { return code == U' ' || code == U'\n'; }
};

// Line feed and tab are spared because the layout gives them a meaning. A carriage return is
// dropped, so "\r\n" breaks once.
bool IsInvisible(char32_t code) {
  return (code < 0x20 && code != U'\n' && code != U'\t') || (code >= 0x200B && code <= 0x200F) ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x061C || code == 0xFEFF;
}

std::vector<Item> Itemize(const StyledText& text, const TextLayoutOptions& options, FontLibrary& fonts) {
  std::vector<Item> items;
  items.reserve(text.characters.size());
  for (int i = 0; i < std::ssize(text.characters); ++i) {
    const StyledCharacter& character = text.characters[i];
    if (IsInvisible(character.code)) continue;
    // Line feeds and tabs are measured as a space. The index i also counts skipped characters, so
    // it still points into the styled text.
    const Glyph glyph = fonts.Find(std::max(character.code, U' '), options.bold || character.bold);
    items.push_back(
        {{glyph, {}, options.fontSize * character.scale, i}, character.code == U'\t' ? U' ' : character.code});
  }
  return items;
}

/// How many of `items` the next line takes, with the blanks and the line feed that end it.
size_t LineLength(std::span<const Item> items, float maxWidth, bool& splitsWord) {
  float width = 0;
  size_t lastBreak = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].code == U'\n') return i + 1;
    width += items[i].Advance();
    // Blanks may hang over the edge. Each line takes at least one item, without which the caller's
    // loop would not end.
    if (!items[i].IsBlank() && width > maxWidth + kWidthTolerance && i > 0) {
      // With advances of 10 and a width of 35, "ab cd" breaks after the blank, at 3; "abcde" has
      // no break and is split at 3.
      splitsWord |= lastBreak == 0;
      return lastBreak > 0 ? lastBreak : i;
    }
    // A hyphen that starts a word allows no break, which keeps "-5" together.
    if (items[i].IsBlank() || (items[i].code == U'-' && i > 0 && !items[i - 1].IsBlank())) lastBreak = i + 1;
  }
  return items.size();
}

float VisibleWidth(std::span<const Item> line) {
  while (!line.empty() && line.back().IsBlank()) line = line.first(line.size() - 1);
  float width = 0;
  for (const Item& item : line) width += item.Advance();
  return width;
}

std::vector<Item> WithEllipsis(std::span<const Item> line, const TextLayoutOptions& options, FontLibrary& fonts) {
  // The line must not be empty: the ellipsis takes its size and character index from the last
  // item.
  Item ellipsis = line.back();
  ellipsis.code = U'…';
  ellipsis.placed.glyph = fonts.Find(ellipsis.code, options.bold);
  // Blanks go too, so the ellipsis directly follows a word. In a very narrow width it stands
  // alone.
  while (!line.empty() && (line.back().IsBlank() || VisibleWidth(line) + ellipsis.Advance() > options.maxWidth))
    line = line.first(line.size() - 1);
  std::vector<Item> shortened(line.begin(), line.end());
  shortened.push_back(ellipsis);
  return shortened;
}

void AppendLine(TextLayout& layout, std::span<const Item> line, const TextLayoutOptions& options) {
  // Blanks count here, so a line holding just a line feed still has a height.
  float em = 0;
  for (const Item& item : line) em = std::max(em, item.placed.size);
  const float height = em * options.lineHeight;
  // At size 40 and line height 1.35 the first line is 54 high, with its baseline at -27 - 14 =
  // -41.
  const float baseline = -layout.size.y - height / 2 - em * kMiddleAboveBaseline;
  const float width = VisibleWidth(line);
  float pen = -width * options.alignment + (options.rightToLeft ? width : 0);
  float baseCenter = pen;
  for (const Item& item : line) {
    if (item.code == U'\n') continue;
    PlacedGlyph& placed = layout.glyphs.emplace_back(item.placed);
    const float advance = item.Advance();
    // A glyph without advance is centred on the character before it, and the pen stays put.
    if (advance == 0) {
      placed.pen = {baseCenter - placed.glyph.inkCenter * placed.size, baseline};
      continue;
    }
    placed.pen = {options.rightToLeft ? pen - advance : pen, baseline};
    baseCenter = placed.pen.x + advance / 2;
    pen += options.rightToLeft ? -advance : advance;
  }
  layout.size = {std::max(layout.size.x, width), layout.size.y + height};
  ++layout.lineCount;
}

}  // namespace

TextLayout LayoutText(const StyledText& text, const TextLayoutOptions& options, FontLibrary& fonts) {
  const std::vector<Item> items = Itemize(text, options, fonts);
  TextLayout layout;
  layout.glyphs.reserve(items.size());
  for (std::span<const Item> rest = items; !rest.empty();) {
    const auto line = rest.first(LineLength(rest, options.maxWidth, layout.splitsWord));
    rest = rest.subspan(line.size());
    // A limit of 0 never matches, since the left side is at least 1.
    if (layout.lineCount + 1 == options.maxLines && !rest.empty()) {
      AppendLine(layout, WithEllipsis(line, options, fonts), options);
      layout.truncated = true;
      break;
    }
    AppendLine(layout, line, options);
  }
  return layout;
}

}  // namespace orvessa
