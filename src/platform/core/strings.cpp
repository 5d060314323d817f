/*
 * Converts between UTF-8, code points, Base64 and hex, and offers small helpers for trimming,
 * ASCII case, splitting and replacing. Decoding UTF-8 replaces what is malformed, while decoding
 * Base64 gives up at the first bad character. Several loops shorten their own view of the text
 * from the front, so each round must take something off for them to end.
 */
#include "platform/core/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

namespace orvessa {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }
int EncodedLength(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Needs text that is not empty. On malformed input only the lead byte is taken, and the next call
// resumes right behind it.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  // The leading ones of the first byte give the length: 0xC3 starts two bytes. None means ASCII,
  // and a single one marks a following byte, which cannot lead.
  const size_t length = std::countl_one(lead);
  text.remove_prefix(1);
  if (length == 0) return lead;
  if (length == 1 || length > 4 || text.size() < length - 1) return kReplacement;

  // Keeps the lead's payload. For C3 A9 that is 3, and 3 << 6 | 0x29 gives U+00E9.
  char32_t c = lead & (0x7F >> length);
  for (const uint8_t byte : text.substr(0, length - 1)) {
    if (byte >> 6 != 2) return kReplacement;
    c = c << 6 | (byte & 0x3F);
  }
  // Refuses surrogates, values past U+10FFFF and overlong forms: C0 80 decodes to 0, which needs
  // just one byte.
  if (!IsCodePoint(c) || EncodedLength(c) != static_cast<int>(length)) return kReplacement;
  text.remove_prefix(length - 1);
  return c;
}

std::string ShiftLetters(std::string_view text, char fromA, char toA) {
  std::string result(text);
  for (char& c : result) {
    if (c >= fromA && c < fromA + 26) c = static_cast<char>(c - fromA + toA);
  }
  return result;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codePoints;
  // There are never more code points than bytes.
  codePoints.reserve(text.size());
  while (!text.empty()) codePoints += TakeCodePoint(text);
  return codePoints;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string text;
  for (char32_t c : codePoints) {
    if (!IsCodePoint(c)) c = kReplacement;
    int following = EncodedLength(c) - 1;
    // The shift puts the length marker in the low byte, and the cast drops the rest. U+00E9 has
    // one following byte, so 0x7FC0 | 3 is cut to C3, and A9 comes next.
    text += static_cast<char>(following == 0 ? c : 0xFF80 >> following | c >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (c >> 6 * following & 0x3F));
  }
  return text;
}

std::string EncodeBase64(ByteView bytes) {
  std::string text;
  for (size_t start = 0; start < bytes.size(); start += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - start);
    uint32_t group = 0;
    for (size_t i = 0; i < count; ++i) group |= bytes[start + i] << (16 - 8 * i);
    // Count bytes fill count + 1 digits, and "=" makes up the four: the single byte 0x41 gives
    // "QQ==".
    for (size_t i = 0; i < 4; ++i) text += i <= count ? kBase64Digits[group >> (18 - 6 * i) & 63] : '=';
  }
  return text;
}

std::optional<Bytes> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);

  Bytes bytes;
  uint32_t pending = 0;
  int pendingBits = 0;
  for (const char c : text) {
    const size_t digit = kBase64Digits.find(c);
    if (digit == text.npos) return std::nullopt;
    pending = pending << 6 | static_cast<uint32_t>(digit);
    // A byte is ready once 8 bits are pending. "QQ" yields 16 twice, so pending is 1040 with 12
    // bits, and 1040 >> 4 is 65. Bits already used stay above and fall to the cast.
    if ((pendingBits += 6) >= 8) bytes.push_back(static_cast<uint8_t>(pending >> (pendingBits -= 8)));
  }
  return bytes;
}

std::string EncodeHex(ByteView bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex(2 * bytes.size(), '0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    hex[2 * i] = kDigits[bytes[i] >> 4];
    hex[2 * i + 1] = kDigits[bytes[i] & 0xF];
  }
  return hex;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(kBlanks);
  // The result points into the caller's text, which must outlive it.
  return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }

std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match without progress, so the text then stays as it is. Inserted text
  // is not searched again, so replacing "a" with "aa" ends.
  for (size_t found; !from.empty() && (found = text.find(from)) != text.npos; text.remove_prefix(found + from.size())) {
    result.append(text.substr(0, found)).append(to);
  }
  return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t found; (found = text.find(separator)) != text.npos; text.remove_prefix(found + 1)) {
    pieces.emplace_back(text.substr(0, found));
  }
  // What follows the last separator is added even when empty: "a," gives "a" and "", and empty
  // text gives one empty piece.
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  return fmt::format("{}", fmt::join(pieces, separator));
}

}  // namespace orvessa
