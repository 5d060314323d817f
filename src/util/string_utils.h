#pragma once

#include <string>
#include <string_view>

namespace orvessa::util::StringUtils {

/// Trims, turns blanks into "_" and drops everything but ASCII letters, digits, "_" and "-".
std::string SanitizedAsID(std::string_view text);
/// A new random identifier of at most 22 letters and digits.
std::string GenerateShortId();

}  // namespace orvessa::util::StringUtils

/// Reversal of UTF-8 text by code point, for right-to-left display.
namespace orvessa::util::StringOpeations {

/// The characters in reverse order.
std::string ReverseWord(std::string_view word);
/// The words in reverse order, each of them reversed, which is the whole text reversed.
inline std::string Reverse(std::string_view text) { return ReverseWord(text); }

}  // namespace orvessa::util::StringOpeations
