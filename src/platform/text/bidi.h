#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvessa {

/// Whether the text holds a Hebrew, Arabic or other right-to-left letter.
bool HasRightToLeftLetters(std::string_view text);

/// Turns a text in logical order into what the right-to-left mode of `Text` shows correctly: Arabic letters are joined,
/// brackets mirrored, and numbers and Latin runs reversed. Digits keep their script; rich-text tags stay readable.
std::string ShapeRightToLeft(std::string_view text);

/// One line of text as it reads on screen from left to right.
struct VisualLine {
  std::u32string characters;       ///< As many as the logical text has; one swallowed by a ligature becomes U+FEFF.
  std::vector<int> placeOf;        ///< For each logical character, its index in `characters`.
  std::vector<bool> runsLeftward;  ///< For each logical character.
};

/// Joins and reorders a line in the direction of its first letter, for editing.
VisualLine ToVisualOrder(std::u32string_view logical);

}  // namespace orvessa
