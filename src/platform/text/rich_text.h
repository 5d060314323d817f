#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace orvessa {

/// A character with what the tags around it say.
struct StyledCharacter {
  char32_t code = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  float scale = 1;  ///< Of the text's font size.
  std::optional<Color> color;
  int link = -1;  ///< Index into `StyledText::links`.
};

struct StyledText {
  std::vector<StyledCharacter> characters;
  std::vector<std::string> links;  ///< Link ids in order of appearance.
};

/// Reads `<b>`, `<i>`, `<u>`, `<color=#RRGGBB[AA]>`, `<size=80%>`, `<link="id">` with their closing tags, `<br>` and
/// the written escape `\n`. Anything else in angle brackets is ordinary text.
StyledText ParseRichText(std::string_view text);

/// Takes every character literally.
StyledText PlainText(std::string_view text);

/// What a reader sees of a rich text.
std::string StripTags(std::string_view text);

/// The length of the known tag that `text` begins with, or 0.
size_t LeadingTagLength(std::u32string_view text);

}  // namespace orvessa
