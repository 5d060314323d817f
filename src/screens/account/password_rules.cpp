/*
 * Judges passwords on decoded code points rather than UTF-8 bytes. `IsPasswordLongEnough` tests
 * the length alone, and `FindPasswordError` adds the tests for letters, digits and foreign
 * characters by looking them up in the range tables.
 */
#include "screens/account/password_rules.h"

#include <algorithm>
#include <span>

#include "platform/core/strings.h"

namespace orvessa::screens {
namespace {

struct Range {
  char32_t first, last;
};

// What lies beyond ASCII is refused either way; the common alphabets are listed so that the right reason is given.
constexpr Range kLowerCase[] = {{U'a', U'z'}, {U'ß', U'ö'}, {U'ø', U'ÿ'}, {U'ά', U'ώ'}, {U'а', U'џ'}};
// Both tables of letters skip the signs × and ÷, which lie amid the accented Latin letters.
constexpr Range kUpperCase[] = {{U'A', U'Z'}, {U'À', U'Ö'}, {U'Ø', U'Þ'}, {U'Α', U'Ω'}, {U'Ѐ', U'Я'}};
constexpr Range kDigits[] = {{U'0', U'9'}, {0x660, 0x669}, {0x6F0, 0x6F9}};
constexpr Range kBeyondAscii[] = {{0x80, 0x10FFFF}};

bool HasAny(std::u32string_view text, std::span<const Range> ranges) {
  return std::ranges::any_of(ranges, [&](Range range) {
    return std::ranges::any_of(text, [&](char32_t c) { return range.first <= c && c <= range.last; });
  });
}

}  // namespace

bool IsPasswordLongEnough(std::string_view password) {
  int units = 0;
  // A code point above 0xFFFF counts twice, so four emoji of one code point each already make 8
  // units.
  for (char32_t c : DecodeUtf8(password)) units += c > 0xFFFF ? 2 : 1;
  return units >= MinPasswordCharacters;
}

std::string_view FindPasswordError(std::string_view password) {
  const std::u32string text = DecodeUtf8(password);
  if (!IsPasswordLongEnough(password) || !HasAny(text, kLowerCase) || !HasAny(text, kUpperCase) ||
      !HasAny(text, kDigits))
    return PasswordErrorPasswordRequirement;
  // Reached only when the requirement is met: "Пароль12" has 8 units, both cases and digits, so it
  // fails here, for its alphabet.
  return HasAny(text, kBeyondAscii) ? PasswordErrorPasswordCharacterNotAllowed : "";
}

}  // namespace orvessa::screens
