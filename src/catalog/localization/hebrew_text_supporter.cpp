/*
 * Rearranges a text for a right-to-left display that lays characters out from the right, so that
 * whatever reads from the left has to be stored backwards. GetStraightText is the main path: it
 * cleans the text, hands texts with several lines to FixNewLines, which calls it again for each
 * line, and otherwise sorts the words into those that run with Hebrew and those that are reversed.
 * Classification works on decoded code points, while numbers and parentheses are handled on UTF-8
 * bytes, which is possible because ASCII bytes never occur inside a longer UTF-8 sequence.
 */
#include "catalog/localization/hebrew_text_supporter.h"

#include <algorithm>

#include "platform/core/strings.h"
#include "util/string_utils.h"

namespace orvessa::catalog {
namespace {

using namespace std::string_view_literals;

constexpr auto kDirectionMarks = U"\u200B\u202C\u202B\u200F\u200E\u061C"sv;
constexpr auto kWhiteSpace = U" \t\n\v\f\r\u0085\u00A0\u2028\u2029"sv;
constexpr auto kSpecials = U":\"`~@#$%^&*_=+|\u2019!?'()/.,-\u201D\u05F4"sv;
/// Punctuation that must not turn the Hebrew word it touches backwards.
constexpr auto kOtherPunctuation = U";\u2026\u2013\u2014\u2018\u201C\u00B7\u2022\u00B0"sv;

bool IsIn(std::u32string_view set, char32_t code) { return set.find(code) != set.npos; }
bool IsDigit(char32_t code) { return code >= U'0' && code <= U'9'; }
// The range takes in the vowel points as well as the letters, so pointed text counts as Hebrew.
bool IsHebrew(char32_t code) { return code >= 0x0590 && code <= 0x05FE; }
bool IsNeutral(char32_t code) { return IsDigit(code) || IsIn(kSpecials, code) || IsIn(kWhiteSpace, code); }

// Digits and common punctuation pass even without a Hebrew letter, so "123" is treated like a
// Hebrew word. The rarer marks pass only beside Hebrew, and an empty word does not pass.
bool RunsWithHebrew(std::u32string_view word) {
  const bool hasHebrew = std::ranges::any_of(word, IsHebrew);
  return !word.empty() && std::ranges::all_of(word, [&](char32_t code) {
    return IsHebrew(code) || IsNeutral(code) || code == 0 || (hasHebrew && IsIn(kOtherPunctuation, code));
  });
}

}  // namespace

std::string RTLStringExtension::Clean(std::string_view text) {
  std::u32string codes = DecodeUtf8(text);
  codes.erase(0, codes.find_first_not_of(kWhiteSpace));
  // For a blank text the line above has erased everything; npos + 1 then wraps to 0, and erasing
  // from 0 in an empty string is allowed.
  codes.erase(codes.find_last_not_of(kWhiteSpace) + 1);
  std::erase_if(codes, [](char32_t code) { return IsIn(kDirectionMarks, code); });
  return EncodeUtf8(codes);
}

namespace TextMeshProHebrewTextSupporter {

std::string GetStraightText(std::string_view text) {
  const std::string cleaned = RTLStringExtension::Clean(text);
  // The lines handed back by FixNewLines hold no line feed or written escape any more, so the
  // recursion goes one level deep.
  if (std::string lines = FixNewLines(cleaned); !lines.empty()) return lines;

  std::string result;
  size_t latinRunStart = 0;
  for (const std::string& word : Split(cleaned, ' ')) {
    if (RunsWithHebrew(DecodeUtf8(word))) {
      result += FixHebrewWithNumbersIfNeeded(FixHebrewParenthesesIfNeeded(word)) + ' ';
      // Closes the Latin run: later Latin words must not move in front of this one.
      latinRunStart = result.size();
    } else {
      // Each word goes in front of the earlier ones of its run, so "hello world" becomes "dlrow
      // olleh ", which reads correctly from the right.
      result.insert(latinRunStart, GetUpdatedText(word) + ' ');
    }
  }
  return result;
}

bool ContainsHebrew(std::string_view text) { return std::ranges::any_of(DecodeUtf8(text), IsHebrew); }

bool ContainsLanguage(std::string_view textValue) {
  const std::u32string codes = DecodeUtf8(textValue);
  // Needs at least one character that is not neutral, so a text of digits and punctuation alone
  // does not count.
  return !std::ranges::all_of(codes, IsNeutral) &&
         std::ranges::all_of(codes, [](char32_t code) { return IsHebrew(code) || IsNeutral(code); });
}

std::string GetUpdatedText(std::string_view textValue) { return util::StringOpeations::Reverse(textValue); }

std::string FixNewLines(std::string_view word) {
  const std::string text = ReplaceAll(word, "\\n", "\n");
  if (text.find('\n') == text.npos) return "";
  std::string result;
  for (const std::string& line : Split(text, '\n')) result += GetStraightText(line) + '\n';
  // Drops the line feed that the loop put after the last line.
  result.pop_back();
  return result;
}

std::string FixHebrewParenthesesIfNeeded(std::string_view word) {
  std::string swapped(word);
  for (char& c : swapped) c = c == '(' ? ')' : c == ')' ? '(' : c;
  return swapped;
}

std::string FixHebrewWithNumbersIfNeeded(std::string_view word) {
  const auto digitAt = [&](size_t i) { return i < word.size() && IsDigit(word[i]); };
  std::string result;
  size_t numberStart = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    // A time such as 12:30, an amount such as 1,000, a date such as 04/03/2024 or 2024-03-04 and a range such as 3-5
    // are one number each, which reads from the left as a whole.
    const bool joinsDigits =
        std::string_view(":,/-").find(word[i]) != std::string_view::npos && i > 0 && digitAt(i - 1) && digitAt(i + 1);
    if (digitAt(i) || word[i] == '.' || joinsDigits) {
      // Inserting at the start of the number reverses it as it is read: 10:30 grows as 1, 01, :01,
      // 3:01, 03:01. Any other byte is appended and moves that start behind itself, so letters of
      // several bytes stay whole.
      result.insert(numberStart, 1, word[i]);
    } else {
      result += word[i];
      numberStart = result.size();
    }
  }
  return result;
}

}  // namespace TextMeshProHebrewTextSupporter
}  // namespace orvessa::catalog
