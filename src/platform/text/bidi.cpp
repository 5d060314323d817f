/*
 * Prepares mixed right-to-left and left-to-right text for display with FriBidi. Both shaping
 * functions build a `Paragraph`, which resolves directions and joins Arabic letters but keeps
 * logical order. `ShapeRightToLeft` then reverses the left-to-right runs of each line, for a
 * display that itself runs from right to left, while `ToVisualOrder` has FriBidi reorder a single
 * line and records where each character went.
 */
#include "platform/text/bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <new>
#include <numeric>

#include "platform/core/strings.h"
#include "platform/text/rich_text.h"

namespace orvessa {
namespace {

constexpr FriBidiFlags kShapeFlags = FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC;

/// A paragraph still in logical order, with its letters joined and each one's direction resolved.
struct Paragraph {
  std::vector<FriBidiChar> codes;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiLevel> levels;
  FriBidiParType direction;

  Paragraph(std::u32string_view text, FriBidiParType baseDirection)
      : codes(text.begin(), text.end()), types(text.size()), levels(text.size()), direction(baseDirection) {
    if (text.empty()) return;
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiArabicProp> joins(text.size());
    fribidi_get_bidi_types(codes.data(), Length(), types.data());
    fribidi_get_bracket_types(codes.data(), Length(), types.data(), brackets.data());
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), Length(), &direction, levels.data()))
      throw std::bad_alloc();
    // Comes before joining and shaping, since both read the levels that this changes.
    KeepNumbersWhole();
    fribidi_get_joining_types(codes.data(), Length(), joins.data());
    fribidi_join_arabic(types.data(), Length(), levels.data(), joins.data());
    fribidi_shape(kShapeFlags, levels.data(), Length(), joins.data(), codes.data());
  }

  FriBidiStrIndex Length() const { return static_cast<FriBidiStrIndex>(codes.size()); }

  /// A date, a time or a range such as 2024-03-06, 04/03/2024, 12:30 or 3-5 reads from the left as one number. After
  /// an Arabic letter the digits count as Arabic numbers, which a hyphen does not join, so the parts of 2024-03-06
  /// would come out from right to left; a separator between two digits of one left-to-right run joins that run.
  void KeepNumbersWhole() {
    constexpr std::u32string_view kSeparators = U"-/:.,";
    for (size_t i = 1; i + 1 < codes.size(); ++i) {
      if (kSeparators.find(codes[i]) == kSeparators.npos) continue;
      if (!FRIBIDI_IS_NUMBER(types[i - 1]) || !FRIBIDI_IS_NUMBER(types[i + 1])) continue;
      // After an Arabic letter, 12-30 has its digits at level 2 and its hyphen at level 1; raising
      // the hyphen to 2 makes one run of all five characters.
      if (levels[i - 1] == levels[i + 1] && !FRIBIDI_LEVEL_IS_RTL(levels[i - 1])) levels[i] = levels[i - 1];
    }
  }
  bool RunsLeftward(size_t i) const { return FRIBIDI_LEVEL_IS_RTL(levels[i]); }
};

void AppendShapedLine(std::u32string& shaped, std::u32string_view line) {
  std::u32string letters;
  // Holds one entry more than `letters`: the tags before each letter, then those after the last.
  std::vector<std::u32string> tagsBefore(1);
  while (!line.empty()) {
    const size_t tagLength = LeadingTagLength(line);
    if (tagLength > 0) {
      tagsBefore.back() += line.substr(0, tagLength);
    } else {
      letters += line.front();
      tagsBefore.emplace_back();
    }
    line.remove_prefix(std::max<size_t>(tagLength, 1));
  }

  // FriBidi gets the letters without their tags, so that markup neither breaks the joining nor
  // sways the directions.
  const Paragraph paragraph(letters, FRIBIDI_PAR_RTL);
  size_t runStart = shaped.size();
  for (size_t i = 0; i < letters.size(); ++i) {
    shaped += tagsBefore[i];
    // Each character of a left-to-right run is inserted at the run's start, which reverses it:
    // after a Hebrew letter, 1 and then 2 come out as 21, which a right-to-left display shows as
    // 12. A tag or a leftward letter moves the start to the end of the output.
    if (!tagsBefore[i].empty() || paragraph.RunsLeftward(i)) runStart = shaped.size();
    // The filler left by a ligature is dropped only after the tags before it are written.
    if (paragraph.codes[i] == FRIBIDI_CHAR_FILL) continue;
    shaped.insert(runStart, 1, paragraph.codes[i]);
    if (paragraph.RunsLeftward(i)) runStart = shaped.size();
  }
  shaped += tagsBefore.back();
}

}  // namespace

bool HasRightToLeftLetters(std::string_view text) {
  return std::ranges::any_of(DecodeUtf8(text), [](char32_t code) {
    const FriBidiCharType type = fribidi_get_bidi_type(code);
    // The right-to-left mark has a letter's direction but is invisible, so it does not count.
    return FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type) && code != FRIBIDI_CHAR_RLM;
  });
}

std::string ShapeRightToLeft(std::string_view text) {
  const std::u32string codes = DecodeUtf8(ReplaceAll(text, "\\n", "\n"));
  std::u32string shaped;
  for (std::u32string_view rest = codes;;) {
    const size_t end = rest.find(U'\n');
    AppendShapedLine(shaped, rest.substr(0, end));
    if (end == rest.npos) return EncodeUtf8(shaped);
    shaped += U'\n';
    rest.remove_prefix(end + 1);
  }
}

VisualLine ToVisualOrder(std::u32string_view logical) {
  if (logical.empty()) return {};
  Paragraph paragraph(logical, FRIBIDI_PAR_ON);
  VisualLine line{.characters = {}, .placeOf = std::vector<int>(logical.size()), .runsLeftward = {}};
  // Read before the reordering, which may reset the levels of trailing spaces.
  for (size_t i = 0; i < logical.size(); ++i) line.runsLeftward.push_back(paragraph.RunsLeftward(i));
  std::vector<FriBidiStrIndex> order(logical.size());
  std::iota(order.begin(), order.end(), 0);
  if (!fribidi_reorder_line(0, paragraph.types.data(), paragraph.Length(), 0, paragraph.direction,
                            paragraph.levels.data(), paragraph.codes.data(), order.data()))
    throw std::bad_alloc();
  line.characters.assign(paragraph.codes.begin(), paragraph.codes.end());
  // `order` gives the logical index at each place, and this inverts it: for a, space, alef, bet it
  // is 0, 1, 3, 2, so bet, at index 3, gets place 2.
  for (int place = 0; place < paragraph.Length(); ++place) line.placeOf[order[place]] = place;
  return line;
}

}  // namespace orvessa
