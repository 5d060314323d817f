// Checks members of the typed JSON form that are kept unread (see value_codec.h): a loop over the bytes, with the
// containers that are open around the reading place on a stack of its own, as the backend checks every document that
// it passes on this way.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/cloud/value_codec.h"

namespace orvessa::cloud::codec {

/// The classes of the 64 bytes of a text from `base` on, one bit a byte, the lowest for `base`; bytes past the end of
/// the text count as control bytes. With them the checking loop finds where a token ends by one step, not by a loop
/// over its bytes, as the many short tokens of stored documents would make such a loop guess wrong where each ends.
struct ByteMasks {
  const char* base;
  std::uint64_t special;  ///< `kStringSpecial` bytes.
  std::uint64_t digits;
  std::uint64_t numeric;  ///< Digits and points.

  ByteMasks(const char* at, const char* end) { Load(at, end); }

  /// The place of `at` among the bytes, having moved them to begin at `at` when fewer than `needed` lie ahead.
  unsigned Offset(const char* at, const char* end, unsigned needed = 1) {
    auto offset = static_cast<std::size_t>(at - base);
    if (offset + needed > 64) {
      Load(at, end);
      offset = 0;
    }
    return static_cast<unsigned>(offset);
  }

  void Load(const char* at, const char* end) {
    base = at;
    char padded[64];
    if (end - at < 64) [[unlikely]] {
      std::memset(padded, 0, sizeof padded);
      std::memcpy(padded, at, static_cast<std::size_t>(end - at));
      at = padded;
    }
#if defined(__SSE2__)
    const auto mask = [](__m128i bits) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bits)));
    };
    special = digits = numeric = 0;
    for (int block = 0; block < 4; ++block) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * block));
      // A signed comparison, so that the bytes of UTF-8 sequences, from 0x80, count as below a space.
      const __m128i isSpecial = _mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
          _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
      const __m128i isDigit =
          _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
      const __m128i isNumeric = _mm_or_si128(isDigit, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')));
      special |= mask(isSpecial) << (16 * block);
      digits |= mask(isDigit) << (16 * block);
      numeric |= mask(isNumeric) << (16 * block);
    }
#else
    special = digits = numeric = 0;
    for (int i = 63; i >= 0; --i) {
      special = special << 1 | (Is(at[i], kStringSpecial) ? 1 : 0);
      digits = digits << 1 | (Is(at[i], kDigit) ? 1 : 0);
      numeric = numeric << 1 | (Is(at[i], kDigit) || at[i] == '.' ? 1 : 0);
    }
#endif
  }
};

const char* Reader::SpaceEnd(const char* at, const char* end) {
  while (at < end && static_cast<unsigned char>(*at) <= ' ' && Is(*at, kSpace)) ++at;
  return at;
}

/// Past the end of the object whose first member's name is at `at`, when it is a time as the encoder writes it
/// ({"$time":<a whole number of at most 18 digits>}); else null.
const char* Reader::TimeEnd(const char* at, const char* end) {
  constexpr std::string_view kName = R"("$time":)";
  if (end - at <= static_cast<std::ptrdiff_t>(kName.size()) || std::memcmp(at, kName.data(), kName.size()) != 0) {
    return nullptr;
  }
  const char* const whole = at + kName.size() + (at[kName.size()] == '-' ? 1 : 0);
  const char* past = whole;
  while (past < end && Is(*past, kDigit)) ++past;
  const std::ptrdiff_t count = past - whole;
  if (count == 0 || count > 18 || (*whole == '0' && count > 1) || past == end || *past != '}') return nullptr;
  return past + 1;
}

/// Past the string whose quote is at `at`.
[[gnu::always_inline]] const char* Reader::SkipString(const char* at, const char* end, ByteMasks& masks) {
  const unsigned offset = masks.Offset(at + 1, end);
  const std::uint64_t special = masks.special >> offset;
  // A string longer than the bytes that the masks cover goes on at once.
  const char* const last = special != 0 ? at + 1 + std::countr_zero(special) : PlainRunEnd(masks.base + 64, end);
  if (last < end && *last == '"') [[likely]]
    return last + 1;
  return ByReader(at, [this] { ScanString(nullptr); });
}

/// From the quote of a member's name at `at` to its value.
[[gnu::always_inline]] const char* Reader::SkipName(const char* at, const char* end, ByteMasks& masks) {
  at = SkipString(at, end, masks);
  if (at < end && *at == ':') [[likely]]
    return at + 1;
  at = SpaceEnd(at, end);
  if (at == end || *at != ':') FailAt(at);
  return at + 1;
}

/// Past the number at `at`. A whole number or a decimal fraction, the forms that the encoder writes, is in range
/// while it is at most 18 bytes long; any other goes to `SkipNumber()`.
[[gnu::always_inline]] const char* Reader::SkipNumber(const char* at, const char* end, ByteMasks& masks) {
  const char* const start = at;
  const unsigned offset = masks.Offset(start, end, 20);
  const unsigned skip = *at == '-' ? 1 : 0;
  at += skip;
  // Of the bytes from `at` on. The order of digits and point is checked apart from where they end, which is all
  // that the next step needs to wait for.
  const std::uint64_t digits = masks.digits >> (offset + skip);
  const auto length = static_cast<unsigned>(std::countr_one(masks.numeric >> (offset + skip)));
  const auto whole = static_cast<unsigned>(std::countr_one(digits));
  const bool isPlain =
      whole > 0 && skip + length <= 18 && !(*at == '0' && whole > 1) &&
      (whole == length ||
       (whole + 1 < length && static_cast<unsigned>(std::countr_one(digits >> (whole + 1))) == length - whole - 1)) &&
      (at + length == end || (at[length] | 0x20) != 'e');
  if (isPlain) [[likely]]
    return at + length;
  return ByReader(start, [this] { SkipNumber(); });
}

/// Checks a value and moves past it: a loop over the bytes, with the containers that are open around the reading
/// place on a stack of its own, as the backend checks every document that it passes on this way. What is rare goes
/// to the readers above, which also say what is wrong: tagged objects, strings with escapes or UTF-8, numbers of
/// other forms than the encoder writes, and misspelt words.
void Reader::SkipValue(int depth) {
  const char* const end = text_.data() + text_.size();
  const char* at = text_.data() + at_;
  ByteMasks masks(at, end);
  // The closing bracket of the innermost open container, and those of the others, the outermost first.
  char closer = 0;
  std::array<char, kMaxDepth + 2> closers;
  int open = 0;
  const auto checkDepth = [&] {
    if (depth + open > kMaxDepth) throw ConversionError("the value is nested too deeply");
  };
  checkDepth();
  for (;;) {
    // A value, at `depth + open`.
    at = SpaceEnd(at, end);
    if (at == end) FailAt(at);
    switch (*at) {
      case '"':
        at = SkipString(at, end, masks);
        break;
      case '{': {
        const char* const first = SpaceEnd(at + 1, end);
        if (first == end) FailAt(first);
        if (*first == '}') {
          at = first + 1;
          break;
        }
        if (*first != '"') FailAt(first);
        if (first + 1 < end && (first[1] == '$' || first[1] == '\\')) {
          // It may be tagged. A time as the encoder writes it, which most stored documents hold, is checked here;
          // any other tagged value is small: read to check it.
          if (const char* const past = TimeEnd(first, end); past && depth + open < kMaxDepth) {
            at = past;
            break;
          }
          at = ByReader(at, [this, depth, open] { ReadObject(depth + open); });
          break;
        }
        closers[open++] = std::exchange(closer, '}');
        at = SkipName(first, end, masks);
        checkDepth();
        continue;
      }
      case '[':
        at = SpaceEnd(at + 1, end);
        if (at == end) FailAt(at);
        if (*at == ']') {
          ++at;
          break;
        }
        closers[open++] = std::exchange(closer, ']');
        checkDepth();
        continue;
      case 't':
        at = ByReader(at, [this] { Literal("true"); });
        break;
      case 'f':
        at = ByReader(at, [this] { Literal("false"); });
        break;
      case 'n':
        at = ByReader(at, [this] { Literal("null"); });
        break;
      default:
        at = SkipNumber(at, end, masks);
        // The numbers of an array, one after another.
        while (closer == ']' && end - at > 1 && *at == ',' && (Is(at[1], kDigit) || at[1] == '-')) {
          at = SkipNumber(at + 1, end, masks);
        }
    }
    // Past a value: the containers that end here, up to the next value.
    for (;;) {
      if (open == 0) {
        at_ = static_cast<std::size_t>(at - text_.data());
        return;
      }
      at = SpaceEnd(at, end);
      if (at == end) FailAt(at);
      if (*at == ',') {
        ++at;
        if (closer == '}') {
          at = SpaceEnd(at, end);
          if (at == end || *at != '"') FailAt(at);
          at = SkipName(at, end, masks);
        }
        break;
      }
      if (*at != closer) FailAt(at);
      ++at;
      closer = closers[--open];
    }
  }
}

void Reader::SkipNumber() {
  // Only a number with an exponent or many digits can be out of range.
  const NumberText number = ScanNumber();
  if (number.hasExponent || number.end - number.start > 18) Convert(number);
}

}  // namespace orvessa::cloud::codec
