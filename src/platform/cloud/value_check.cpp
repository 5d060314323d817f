// Checks members of the typed JSON form that are kept unread (see value_codec.h): a loop over the tokens, with the
// containers that are open around the reading place on a stack of its own, as every document of a read's answer is
// checked this way.

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/cloud/value_codec.h"

namespace orvessa::cloud::codec {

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

/// Past the string whose quote is at `at`: its plain bytes sixteen at a time.
[[gnu::always_inline]] const char* Reader::SkipString(const char* at, const char* end) {
  const char* const last = PlainRunEnd(at + 1, end);
  if (last < end && *last == '"') [[likely]]
    return last + 1;
  return ByReader(at, [this] { ScanString(nullptr); });
}

/// From the quote of a member's name at `at` to its value.
[[gnu::always_inline]] const char* Reader::SkipName(const char* at, const char* end) {
  at = SkipString(at, end);
  if (at < end && *at == ':') [[likely]]
    return at + 1;
  at = SpaceEnd(at, end);
  if (at == end || *at != ':') FailAt(at);
  return at + 1;
}

/// Past the number at `at`. A whole number or a decimal fraction, the forms that the encoder writes, is in range
/// while it is at most 18 bytes long; any other goes to `SkipNumber()`.
[[gnu::always_inline]] const char* Reader::SkipNumber(const char* at, const char* end) {
  const auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') <= 9; };
  const char* const start = at;
  if (*at == '-') ++at;
  const char* const whole = at;
  while (at < end && isDigit(*at)) ++at;
  bool isPlain = at > whole && !(*whole == '0' && at - whole > 1);
  if (isPlain && at < end && *at == '.') {
    const char* const fraction = ++at;
    while (at < end && isDigit(*at)) ++at;
    isPlain = at > fraction;
  }
  if (isPlain && at - start <= 18 && (at == end || (*at != '.' && (*at | 0x20) != 'e'))) [[likely]]
    return at;
  return ByReader(start, [this] { SkipNumber(); });
}

/// Checks a value and moves past it: a loop over the bytes, with the containers that are open around the reading
/// place on a stack of its own, as the backend checks every document that it passes on this way. What is rare goes
/// to the readers above, which also say what is wrong: tagged objects, strings with escapes or UTF-8, numbers of
/// other forms than the encoder writes, and misspelt words.
void Reader::SkipValue(int depth) {
  const char* const end = text_.data() + text_.size();
  const char* at = text_.data() + at_;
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
        at = SkipString(at, end);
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
        at = SkipName(first, end);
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
        at = SkipNumber(at, end);
        // The numbers of an array, one after another.
        while (closer == ']' && end - at > 1 && *at == ',' && (Is(at[1], kDigit) || at[1] == '-')) {
          at = SkipNumber(at + 1, end);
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
          at = SkipName(at, end);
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
