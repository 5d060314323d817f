// What the writer, the reader and the check of members kept unread share, for the typed JSON form of a value (see
// value_json.cpp): the classes of bytes, the runs that a string holds as they stand, and the reader itself, whose
// members are defined in value_reader.cpp and, for the check, value_check.cpp.
#pragma once

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cloud/error.h"
#include "platform/cloud/value.h"

namespace orvessa::cloud::codec {

/// Bounds the recursion over outside input.
inline constexpr int kMaxDepth = 100;

/// What the reader and the writer need to know of a byte, one bit each.
enum ByteClass : std::uint8_t {
  kStringSpecial = 1,  ///< Ends a run of bytes that a string holds as they stand: a quote, a backslash, a control
                       ///< byte or a byte of a UTF-8 sequence.
  kSpace = 2,          ///< Whitespace between tokens.
  kDigit = 4,
};
inline constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) classes[c] |= kStringSpecial;
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') classes[c] |= kSpace;
    if (c >= '0' && c <= '9') classes[c] |= kDigit;
  }
  return classes;
}();
inline bool Is(char c, ByteClass byteClass) { return (kByteClasses[static_cast<unsigned char>(c)] & byteClass) != 0; }

/// The length of the valid UTF-8 sequence at `at`, before `end`, or 0 when it is none (RFC 3629).
inline std::size_t Utf8Length(const char* at, const char* end) {
  const std::ptrdiff_t available = end - at;
  const auto byte = [&](std::ptrdiff_t i) { return i < available ? static_cast<unsigned char>(at[i]) : 0u; };
  const unsigned first = byte(0);
  const auto isTail = [&](std::ptrdiff_t i, unsigned low = 0x80, unsigned high = 0xBF) {
    return byte(i) >= low && byte(i) <= high;
  };
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) return isTail(1) ? 2 : 0;
  if (first >= 0xE0 && first <= 0xEF) {
    const unsigned low = first == 0xE0 ? 0xA0 : 0x80, high = first == 0xED ? 0x9F : 0xBF;
    return isTail(1, low, high) && isTail(2) ? 3 : 0;
  }
  if (first >= 0xF0 && first <= 0xF4) {
    const unsigned low = first == 0xF0 ? 0x90 : 0x80, high = first == 0xF4 ? 0x8F : 0xBF;
    return isTail(1, low, high) && isTail(2) && isTail(3) ? 4 : 0;
  }
  return 0;
}
inline std::size_t Utf8Length(std::string_view text) { return Utf8Length(text.data(), text.data() + text.size()); }

/// Where the run of bytes from `at` that a string holds as they stand ends: at the first `kStringSpecial` byte, or
/// at `end`. Sixteen bytes at a time where SSE2 is, else eight, for the long texts of stored documents.
inline const char* PlainRunEnd(const char* at, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
  // A signed comparison, so that the bytes of UTF-8 sequences, from 0x80, count as below a space.
  const auto specialIn = [&](const char* from) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                          _mm_cmplt_epi8(bytes, space)));
  };
  if (end - at >= 16) {
    do {
      if (const int mask = specialIn(at)) return at + __builtin_ctz(static_cast<unsigned>(mask));
      at += 16;
    } while (end - at >= 16);
    // The last bytes in the sixteen that end the run, whose first ones were found plain already, so that the end of a
    // path or a name is not taken byte by byte.
    if (at == end) return at;
    const int mask = specialIn(end - 16);
    return mask ? end - 16 + __builtin_ctz(static_cast<unsigned>(mask)) : end;
  }
#else
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const auto hasZero = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
  while (end - at >= 8) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    const std::uint64_t special =
        hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\')) | ((word - kOnes * 0x20) & ~word) | word;
    if (special & kHighs) break;
    at += 8;
  }
#endif
  while (at < end && !Is(*at, kStringSpecial)) ++at;
  return at;
}
inline std::size_t PlainRunEnd(std::string_view text, std::size_t at) {
  return static_cast<std::size_t>(PlainRunEnd(text.data() + at, text.data() + text.size()) - text.data());
}

class Reader {
 public:
  /// The values of members named `kept` stay their encoded text, checked.
  explicit Reader(std::string_view text, std::string_view kept = {});
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader();

  Value ReadWhole();
  /// The members of an encoded map that `wanted` holds, the others only checked.
  Map ReadSomeMembers(const std::function<bool(std::string_view)>& wanted);
  /// Checks the map at byte `at` as a member named `kept`, `depth` levels deep, and gives where it ends.
  std::size_t CheckKept(std::size_t at, int depth);

 private:
  [[noreturn]] void Fail() const { throw ConversionError(fmt::format("not valid JSON at byte {}", at_ + 1)); }
  [[noreturn]] void FailAt(const char* at) {
    at_ = static_cast<std::size_t>(at - text_.data());
    Fail();
  }

  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  char Peek() {
    SkipSpace();
    if (at_ >= text_.size()) Fail();
    return text_[at_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail();
    ++at_;
  }
  void Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) {
      // The first byte that differs.
      while (at_ < text_.size() && text_[at_] == word[0]) {
        ++at_;
        word.remove_prefix(1);
      }
      Fail();
    }
    at_ += word.size();
  }

  Value ReadValue(int depth);
  /// An object; unless `mayBeTagged` is false, one with a single "$..." member stands for what it tags.
  Value ReadObject(int depth, bool mayBeTagged = true);
  Value ReadMember(std::string_view name, int depth);
  /// A map's encoded text, checked as it would be read.
  Value ReadKept(int depth);
  /// The same, up to checking it and moving past it.
  void SkipKept(int depth);
  static Value ReadTagged(std::string_view tag, Value content);
  std::uint32_t ReadHex4();
  std::string ReadString();
  /// Reads a string into `text`, or only checks it when that is null.
  void ScanString(std::string* text);
  /// The character that the escape at the reading place, just past its backslash, stands for; moves past it.
  std::uint32_t ReadEscape();

  /// Where a number ends, checked by the grammar of JSON.
  struct NumberText {
    std::size_t start, end;
    bool isWhole, hasExponent;
  };
  NumberText ScanNumber();
  /// The forms that the encoder writes, in one pass: a whole number of at most 18 digits, or a decimal fraction of at
  /// most 15 digits without an exponent. Any other number is scanned and converted apart.
  /// Folded into `ReadValue`, its one caller, as it reads most values of stored documents.
  [[gnu::always_inline]] Value ReadNumber();
  Value SlowNumber(std::size_t start);
  /// A decimal fraction of at most 15 digits, such as the encoder writes, is the quotient of two exact doubles, which
  /// division rounds correctly.
  static std::optional<double> ShortFraction(std::string_view text);
  Value Convert(const NumberText& number);

  /// Whether the string at the reading place may begin with "$", so that an object that it names may be tagged.
  bool MayBeTagName() const { return at_ + 1 < text_.size() && (text_[at_ + 1] == '$' || text_[at_ + 1] == '\\'); }
  static Map SomeOf(Value whole, const std::function<bool(std::string_view)>& wanted);

  // The check of value_check.cpp.

  /// Checks a value and moves past it.
  void SkipValue(int depth);
  /// Checks the number at the reading place and moves past it.
  void SkipNumber();
  /// Runs a step of the readers above from `at`, and gives where it ended.
  template <typename Step>
  const char* ByReader(const char* at, Step step) {
    at_ = static_cast<std::size_t>(at - text_.data());
    step();
    return text_.data() + at_;
  }
  static const char* SpaceEnd(const char* at, const char* end);
  static const char* TimeEnd(const char* at, const char* end);
  const char* SkipString(const char* at, const char* end);
  const char* SkipName(const char* at, const char* end);
  const char* SkipNumber(const char* at, const char* end);

  std::string_view text_;
  std::string_view kept_;
  std::size_t at_ = 0;
  /// The items of the arrays being read, on a stack that each thread keeps for all its readers, so that reading
  /// allocates for it only to grow it; from `first_` on, this reader's.
  std::vector<Value>& pending_;
  std::size_t first_;
};

}  // namespace orvessa::cloud::codec
