/*
 * Checks text from markup to placed glyphs: line breaking, the ellipsis, font fallback, rich text
 * tags and the shaping of right-to-left text. The layout cases measure their widths with the same
 * fonts they lay out with, so they hold for other font metrics too. The parsing and shaping cases
 * need no fonts and compare plain results.
 */
#include <gmock/gmock.h>

#include "platform/core/strings.h"
#include "platform/text/bidi.h"
#include "platform/text/text_layout.h"

namespace orvessa {
namespace {

using ::testing::ElementsAre;

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayout Set(std::string_view text, const TextLayoutOptions& options = {}) {
    return LayoutText(PlainText(text), options, fonts);
  }
  float WidthOf(std::string_view text) { return Set(text).size.x; }

  // Rebuilds the lines from the glyphs, starting a new one whenever the pen's height changes.
  // Characters are looked up by byte, so this suits ASCII text only.
  std::vector<std::string> Lines(std::string_view text, const TextLayoutOptions& options) {
    std::vector<std::string> lines;
    // Must differ from the height of the first line, or the first glyph would find no line to
    // join.
    float baseline = 1;
    for (const PlacedGlyph& placed : Set(text, options).glyphs) {
      if (std::exchange(baseline, placed.pen.y) != placed.pen.y) lines.emplace_back();
      lines.back() += text[placed.character];
    }
    return lines;
  }

  FontLibrary fonts;
};

TEST_F(TextLayoutTest, WrapsAtBlanksAndHyphensAndInsideOverlongWords) {
  // The blank at the break stays on the first line and may stick out past the width.
  EXPECT_THAT(Lines("one two one two", {.maxWidth = WidthOf("one two")}), ElementsAre("one two ", "one two"));
  // Six characters would fit, but the break goes back to the hyphen.
  EXPECT_THAT(Lines("sign-up\nnow", {.maxWidth = WidthOf("sign-u")}), ElementsAre("sign-", "up", "now"));
  EXPECT_THAT(Lines("ooooo", {.maxWidth = WidthOf("oo")}), ElementsAre("oo", "oo", "o"));
  // Even with no room at all each line takes one character, so the layout comes to an end.
  EXPECT_THAT(Lines("ab", {.maxWidth = -5}), ElementsAre("a", "b"));
}

TEST_F(TextLayoutTest, EndsInAnEllipsisWithinTheWidth) {
  const TextLayout layout = Set("a long line of several words", {.maxWidth = 200, .maxLines = 1});
  EXPECT_TRUE(layout.truncated);
  EXPECT_EQ(layout.lineCount, 1);
  EXPECT_LE(layout.size.x, 200);
  EXPECT_EQ(layout.glyphs.back().glyph.index, fonts.Find(U'…', false).index);
}

TEST_F(TextLayoutTest, RightToLeftModeAdvancesLeftwardsAndReordersNothing) {
  const TextLayout layout = Set("אb1 ", {.alignment = 1, .rightToLeft = true});
  // The origin is the right edge, so the first glyph starts one own width to the left of it.
  EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, -WidthOf("א"));
  EXPECT_LT(layout.glyphs[1].pen.x, layout.glyphs[0].pen.x);
  // The third glyph ends the measured width: the trailing blank does not count.
  EXPECT_NEAR(layout.glyphs[2].pen.x, -layout.size.x, 1e-3);
}

TEST_F(TextLayoutTest, FallsBackToTheFontThatHasTheCharacter) {
  // Index 0 is the glyph that fonts show for a missing character.
  for (char32_t character : std::u32string(U"aאبﻼ★✓°→"))
    EXPECT_NE(fonts.Find(character, true).index, 0) << EncodeUtf8({&character, 1});
  EXPECT_GT(fonts.Rasterize(fonts.FindIcon("chevron-left")).bounds.width, 0);
  EXPECT_THROW(fonts.FindIcon("no-such-icon"), std::invalid_argument);
}

TEST(RichText, ReadsNestedTagsAndKeepsUnknownOnes) {
  // The bold tag closes inside the colour tag, so the tags overlap instead of nesting: d is red
  // but no longer bold.
  const StyledText text = ParseRichText(R"(a<b>b<color=#FF0000>c</b><link="x">d</link></color><size=50%>e)");
  ASSERT_EQ(text.characters.size(), 5u);
  EXPECT_TRUE(text.characters[2].bold);
  EXPECT_FALSE(text.characters[3].bold);
  EXPECT_EQ(text.characters[3].color, Color::Red());
  EXPECT_EQ(text.links.at(text.characters[3].link), "x");
  EXPECT_FALSE(text.characters[4].color);
  EXPECT_EQ(text.characters[4].scale, 0.5f);
  // The unknown tag, the lone sign and the unfinished tag stay. A closing tag without a start
  // goes, and both the break tag and a written backslash-n become line breaks.
  EXPECT_EQ(StripTags(R"(1 < 2 <x> </u>a<br>b\nc <b)"), "1 < 2 <x> a\nb\nc <b");
}

TEST(Bidi, ShapesForTheRightToLeftMode) {
  // Arabic letters keep their order and take joined forms, also across tags. Latin words and
  // numbers are stored backwards, as the layout advances leftwards: 12.5 becomes 5.21.
  const std::pair<const char*, const char*> cases[] = {
      {"باب", "\uFE91\uFE8E\uFE8F"},  // initial, final, and isolated after a letter that does not join
      {"لا", "\uFEFB"},
      {"ب 12.5 ab cd (ب)", "\uFE8F 5.21 dc ba )\uFE8F("},
      {"<b>ب</b>ب 10", "<b>\uFE91</b>\uFE90 01"},
      {"ب ab\\ncd", "\uFE8F ba\ndc"},
      // Dates, times and ranges read from the left as whole numbers, the first of two at the right.
      {"ب 04/03/2024 - 10/03/2024", "\uFE8F 4202/30/40 - 4202/30/01"},
      {"ب 2024-03-06 12:30, 3-5", "\uFE8F 60-30-4202 03:21, 5-3"},
  };
  for (const auto& [logical, stored] : cases) EXPECT_EQ(ShapeRightToLeft(logical), stored) << logical;
  EXPECT_TRUE(HasRightToLeftLetters("a ב"));
  // The last character is a right-to-left mark, which gives direction but is no letter.
  EXPECT_FALSE(HasRightToLeftLetters("abc 123\u200F"));
}

}  // namespace
}  // namespace orvessa
