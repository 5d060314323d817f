#pragma once

#include <string>
#include <string_view>

namespace orvessa::catalog {

/// Reorders Hebrew texts word by word for the right-to-left mode of `Text`.
namespace TextMeshProHebrewTextSupporter {

/// Hebrew words keep their order; numbers and runs of Latin words are reversed so that they read from the left, and
/// parentheses are swapped. Every word of the result is followed by a blank.
std::string GetStraightText(std::string_view text);
bool ContainsHebrew(std::string_view text);
/// Whether the text has Hebrew letters and nothing else but digits and punctuation.
bool ContainsLanguage(std::string_view textValue);
/// The text backwards.
std::string GetUpdatedText(std::string_view textValue);
/// Converts each line of a text with line feeds or written `\n` escapes; "" for a text with neither.
std::string FixNewLines(std::string_view word);
std::string FixHebrewParenthesesIfNeeded(std::string_view word);
/// Reverses every number, with the separators inside it: 12.5 becomes 5.21 and 04/03/2024 becomes 4202/30/40.
std::string FixHebrewWithNumbersIfNeeded(std::string_view word);

}  // namespace TextMeshProHebrewTextSupporter

namespace RTLStringExtension {

/// Strips white space at both ends and drops the invisible direction marks.
std::string Clean(std::string_view text);

}  // namespace RTLStringExtension
}  // namespace orvessa::catalog
