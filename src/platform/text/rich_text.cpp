/*
 * Turns tagged text into characters that each carry their own style. ParseRichText walks the
 * decoded text and tries ReadTag at every position; known tags enter or leave a list of open tags,
 * from which StyleOf rebuilds the current style, so closing a tag restores what the outer ones
 * say. StripTags and LeadingTagLength go through the same reader and so agree with the parser on
 * what counts as a tag.
 */
#include "platform/text/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/core/strings.h"

namespace orvessa {
namespace {

enum class TagKind { Bold, Italic, Underline, Color, Size, Link, Break };
// In the order of TagKind, since ReadTag casts a position in this list to the enum.
constexpr std::array<std::u32string_view, 7> kTagNames = {U"b", U"i", U"u", U"color", U"size", U"link", U"br"};

struct Tag {
  TagKind kind;
  bool closing;
  std::string value;
  // In code points, both angle brackets included.
  size_t length;
};

std::optional<Tag> ReadTag(std::u32string_view text) {
  if (!text.starts_with(U'<')) return std::nullopt;
  // Stopping at a second '<' leaves the first one literal, so the tag in "a < b <i>" is still
  // found.
  const size_t end = text.find_first_of(U"<>", 1);
  if (end == text.npos || text[end] != U'>') return std::nullopt;
  std::u32string_view body = text.substr(1, end - 1);
  const bool closing = body.starts_with(U'/');
  if (closing) body.remove_prefix(1);
  const size_t equals = body.find(U'=');
  // Without '=' the position is npos and substr takes the whole body. The match is exact, so "<B>"
  // stays text.
  const auto name = std::ranges::find(kTagNames, body.substr(0, equals));
  if (name == kTagNames.end()) return std::nullopt;
  std::u32string_view value = equals == body.npos ? U"" : body.substr(equals + 1);
  if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"') value = value.substr(1, value.size() - 2);
  return Tag{static_cast<TagKind>(name - kTagNames.begin()), closing, EncodeUtf8(value), end + 1};
}

// "80%" gives 0.8 and "5%" is raised to 0.1. Without a percent sign or a readable number, percent
// stays 100 and the scale is 1.
float ParseScale(std::string_view value) {
  int percent = 100;
  if (value.ends_with('%')) std::from_chars(value.begin(), value.end(), percent);
  return static_cast<float>(std::clamp(percent, 10, 1000)) / 100;
}

/// The style that a list of open tags gives, the innermost winning.
StyledCharacter StyleOf(const std::vector<Tag>& open, int lastLink) {
  StyledCharacter style;
  for (const Tag& tag : open) {
    switch (tag.kind) {
      case TagKind::Bold:
        style.bold = true;
        break;
      case TagKind::Italic:
        style.italic = true;
        break;
      case TagKind::Underline:
        style.underline = true;
        break;
      case TagKind::Color:
        style.color = Color::Parse(tag.value);
        break;
      case TagKind::Size:
        style.scale = ParseScale(tag.value);
        break;
      case TagKind::Link:
        style.link = lastLink;
        break;
      case TagKind::Break:
        break;
    }
  }
  return style;
}

}  // namespace

StyledText ParseRichText(std::string_view text) {
  const std::u32string codes = DecodeUtf8(text);
  StyledText result;
  std::vector<Tag> open;
  StyledCharacter style;
  const auto append = [&](char32_t code) { result.characters.emplace_back(style).code = code; };

  for (std::u32string_view rest = codes; !rest.empty();) {
    const std::optional<Tag> tag = ReadTag(rest);
    if (!tag) {
      const bool escape = rest.starts_with(U"\\n");
      append(escape ? U'\n' : rest.front());
      rest.remove_prefix(escape ? 2 : 1);
      continue;
    }
    rest.remove_prefix(tag->length);
    if (tag->kind == TagKind::Break) {
      append(U'\n');
    } else if (tag->closing) {
      // The innermost open tag of this kind is closed even if others were opened after it:
      // "<b><i></b>" leaves italic on. A closing tag without a partner is dropped.
      const auto last = std::ranges::find(open.rbegin(), open.rend(), tag->kind, &Tag::kind);
      // The base of a reverse iterator lies one past its element, hence the extra step.
      if (last != open.rend()) open.erase(std::next(last).base());
    } else {
      if (tag->kind == TagKind::Link) result.links.push_back(tag->value);
      open.push_back(*tag);
    }
    style = StyleOf(open, static_cast<int>(result.links.size()) - 1);
  }
  return result;
}

StyledText PlainText(std::string_view text) {
  StyledText result;
  for (char32_t code : DecodeUtf8(text)) result.characters.emplace_back().code = code;
  return result;
}

std::string StripTags(std::string_view text) {
  std::u32string codes;
  for (const StyledCharacter& character : ParseRichText(text).characters) codes += character.code;
  return EncodeUtf8(codes);
}

size_t LeadingTagLength(std::u32string_view text) {
  const std::optional<Tag> tag = ReadTag(text);
  return tag ? tag->length : 0;
}

}  // namespace orvessa
