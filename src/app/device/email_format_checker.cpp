/*
 * Checks an address without a regex, by cutting it at the first '@' and the last '.' and testing
 * the three pieces on their own.
 */
#include "app/device/email_format_checker.h"

#include <algorithm>

namespace orvessa::app::EmailFormatChecker {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HoldsOnlyLettersDigitsAnd(std::string_view text, std::string_view others) {
  return std::ranges::all_of(
      text, [others](char c) { return IsLetter(c) || (c >= '0' && c <= '9') || others.find(c) != others.npos; });
}

}  // namespace

// Written out because std::regex recurses once per character, which a long pasted text would overflow.
bool IsEmailValid(std::string_view email) {
  const size_t at = email.find('@');
  const size_t dot = email.rfind('.');
  // The domain needs a character: in "ab@.de" at is 2 and dot is 3, so the text is refused. A last
  // dot before the '@' fails the same test.
  if (at == email.npos || dot == email.npos || dot <= at + 1) return false;
  const std::string_view local = email.substr(0, at);
  // A second '@' lands in the domain or the ending, and neither admits it.
  const std::string_view domain = email.substr(at + 1, dot - at - 1);
  const std::string_view ending = email.substr(dot + 1);
  return local.size() >= 2 && HoldsOnlyLettersDigitsAnd(local, "._%+-") && HoldsOnlyLettersDigitsAnd(domain, ".-") &&
         ending.size() >= 2 && std::ranges::all_of(ending, IsLetter);
}

}  // namespace orvessa::app::EmailFormatChecker
