#pragma once

#include <vector>

#include "platform/math/geometry.h"
#include "platform/text/font_library.h"
#include "platform/text/rich_text.h"

namespace orvessa {

struct TextLayoutOptions {
  float fontSize = 40;
  bool bold = false;
  float lineHeight = 1.35f;    ///< Ems.
  float maxWidth = kInfinity;  ///< Longer lines wrap at blanks and hyphens, or anywhere within an overlong word.
  int maxLines = 0;            ///< What does not fit is replaced by an ellipsis; 0 is no limit.
  float alignment = 0;         ///< Of each line on x = 0: 0 puts its left end there, 0.5 its middle, 1 its right end.
  bool rightToLeft = false;    ///< Characters advance leftwards in stored order; nothing is reordered or joined.
};

struct PlacedGlyph {
  Glyph glyph;
  Vector2 pen;    ///< Left end of the glyph's stretch of baseline.
  float size;     ///< Of an em.
  int character;  ///< Index into `StyledText::characters`.
};

/// A text set in lines that hang down from y = 0.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vector2 size;  ///< Blanks at the end of a line do not count.
  int lineCount = 0;
  bool truncated = false;
  bool splitsWord = false;  ///< A word was wider than a line.
};

TextLayout LayoutText(const StyledText& text, const TextLayoutOptions& options, FontLibrary& fonts);

}  // namespace orvessa
