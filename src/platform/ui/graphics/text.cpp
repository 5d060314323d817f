/*
 * Turns a string and its settings into placed glyphs, and tells the layout how much room they
 * need. What is derived from them sits in one cache. A changed text or setting clears that cache
 * and queues a layout, while a changed rectangle or UI reading direction is noticed when the lines
 * are next asked for. Hit-testing and drawing share those lines.
 */
#include "platform/ui/graphics/text.h"

#include "platform/ui/ui.h"

namespace orvessa {
namespace {

constexpr float kMinWidthInEms = 4;  ///< A layout squeezes a wrapping text no further.
constexpr float kShrinkStep = 0.94f;
constexpr float kItalicSlant = 0.2f;
constexpr float kUnderlineDepth = 0.16f, kUnderlineThickness = 0.06f;  ///< Ems.
constexpr float kLineDepth = 0.3f;  ///< Ems below the baseline that still belong to a line.

}  // namespace

Text::Text(const Settings& settings) : Settings(settings), applied_(settings) {
  color = Color::Black();
  raycastTarget = false;
}

void Text::SetText(std::string_view text) {
  // An equal text leaves a converted display text alone. A different one overwrites it, so a
  // converter has to call `SetDisplayText` after this.
  if (text == text_) return;
  text_ = text;
  SetDisplayText(text_);
}

void Text::SetDisplayText(std::string_view text) {
  if (text == displayText_) return;
  displayText_ = text;
  Invalidate();
}

void Text::SetRightToLeft(bool rightToLeft) {
  if (std::exchange(rightToLeft_, rightToLeft) != rightToLeft) cache_.layout.reset();
}

void Text::Invalidate() {
  cache_ = {};
  // Copies only the settings part of the object; without it `FollowSettings` would keep finding a
  // difference and invalidate again.
  applied_ = *this;
  if (Object().IsActive()) detail::MarkLayoutDirty(*this);
}

void Text::FollowSettings() {
  if (applied_ != static_cast<const Settings&>(*this)) Invalidate();
}

const StyledText& Text::Styled() {
  if (!cache_.styled) cache_.styled = richText ? ParseRichText(displayText_) : PlainText(displayText_);
  return *cache_.styled;
}

TextLayoutOptions Text::Options(float width) const {
  const float fromLeft = AlignmentPoint(alignment).x;
  return {.fontSize = fontSize,
          .bold = bold,
          .lineHeight = lineHeight,
          .maxWidth = wrap ? width : kInfinity,
          .maxLines = maxLines,
          .alignment = mirrorable && Ui::IsRightToLeft() ? 1 - fromLeft : fromLeft,
          .rightToLeft = rightToLeft_};
}

// Tries ever smaller sizes until the text fits or the minimum is reached, whose layout is returned
// even if it does not fit. From 40 with a minimum of 36 it tries 40, 37.6 and 36. Without a
// minimum the first layout stands.
TextLayout Text::FitInto(Vector2 size) {
  constexpr float kTolerance = 0.5f;
  for (TextLayoutOptions options = Options(size.x);;
       options.fontSize = std::max(minFontSize, options.fontSize * kShrinkStep)) {
    TextLayout layout = LayoutText(Styled(), options, FontLibrary::Shared());
    const bool fits = !layout.truncated && !layout.splitsWord && layout.size.x <= size.x + kTolerance &&
                      layout.size.y <= size.y + kTolerance;
    if (fits || minFontSize <= 0 || options.fontSize <= minFontSize) return layout;
  }
}

const TextLayout& Text::Layout() {
  FollowSettings();
  const Vector2 size = RectOf(*this).Size();
  // The alignment also depends on the UI's reading direction, which `FollowSettings` does not
  // watch, so it is compared here.
  const float fromLeft = Options(size.x).alignment;
  if (!cache_.layout || cache_.layoutSize != size || cache_.layoutAlignment != fromLeft) {
    cache_.layout = FitInto(size);
    cache_.layoutSize = size;
    cache_.layoutAlignment = fromLeft;
  }
  return *cache_.layout;
}

Vector2 Text::LayoutOrigin() {
  // `Layout` has to run first, as it refreshes `layoutAlignment`.
  const float height = Layout().size.y;
  const Rect rect = RectOf(*this).LocalRect();
  // The origin is the top of the lines: 60 of text centred in a height of 100 has it 80 above the
  // lower edge.
  return {rect.x + rect.width * cache_.layoutAlignment,
          rect.y + height + (rect.height - height) * AlignmentPoint(alignment).y};
}

Rect Text::TextBounds() {
  const Vector2 origin = LayoutOrigin(), size = Layout().size;
  return {origin.x - size.x * cache_.layoutAlignment, origin.y - size.y, size.x, size.y};
}

int Text::FindLinkAt(Vector2 screenPoint) {
  const std::optional<Vector2> local = RectOf(*this).ScreenToLocal(screenPoint);
  if (!local) return -1;
  const Vector2 point = *local - LayoutOrigin();
  for (const PlacedGlyph& placed : Layout().glyphs) {
    // At size 40 and the default line height, a cell reaches from 12 below the baseline to 42
    // above it.
    const Rect cell{placed.pen.x, placed.pen.y - kLineDepth * placed.size, placed.glyph.advance * placed.size,
                    lineHeight * placed.size};
    if (cell.Contains(point)) return Styled().characters[placed.character].link;
  }
  return -1;
}

const std::string& Text::LinkId(int index) { return Styled().links.at(index); }

SizeRequest Text::Measure(Axis axis) {
  FollowSettings();
  if (axis == Axis::Horizontal) {
    if (!cache_.naturalWidth)
      cache_.naturalWidth = LayoutText(Styled(), Options(kInfinity), FontLibrary::Shared()).size.x;
    const float natural = *cache_.naturalWidth;
    // A text that can wrap or shrink gives way down to 4 ems: at size 40, a natural width of 500
    // has a minimum of 160.
    return {wrap || minFontSize > 0 ? std::min(natural, kMinWidthInEms * fontSize) : natural, natural};
  }
  // The height follows from the rectangle's width, which has to be settled by now.
  const float width = RectOf(*this).Width();
  if (!cache_.measured || cache_.measured->x != width)
    cache_.measured = Vector2{width, FitInto({width, kInfinity}).size.y};
  return {cache_.measured->y, cache_.measured->y};
}

void Text::Draw(UiDrawList& list, const Rect& rect) {
  // The negative inset grows the box by one font size, so that slants and outlines reaching past
  // it still count as visible.
  if (list.IsClippedAway(Insets::All(-fontSize).Shrink(TextBounds()))) return;

  const Vector2 origin = LayoutOrigin();
  const Color shown = ShownColor();
  const auto glyphOf = [&](const PlacedGlyph& placed) {
    const StyledCharacter& style = Styled().characters[placed.character];
    return UiGlyph{.glyph = placed.glyph,
                   .pen = origin + placed.pen,
                   .size = placed.size,
                   .color = style.color ? style.color->WithAlpha(style.color->a * shown.a) : shown,
                   .slant = style.italic ? kItalicSlant : 0};
  };

  const std::vector<PlacedGlyph>& glyphs = Layout().glyphs;
  // All outlines go first, or a letter's outline would cover the edge of the letter before it.
  if (outlineWidth > 0) {
    for (const PlacedGlyph& placed : glyphs) {
      UiGlyph outline = glyphOf(placed);
      outline.color = outlineColor.WithAlpha(outlineColor.a * shown.a);
      outline.dilate = outlineWidth;
      list.AddGlyph(outline);
    }
  }
  for (const PlacedGlyph& placed : glyphs) {
    const UiGlyph glyph = glyphOf(placed);
    list.AddGlyph(glyph);
    if (!Styled().characters[placed.character].underline) continue;
    list.AddBox({.rect = {glyph.pen.x, glyph.pen.y - kUnderlineDepth * glyph.size, placed.glyph.advance * glyph.size,
                          kUnderlineThickness * glyph.size},
                 .color = glyph.color});
  }
}

}  // namespace orvessa
