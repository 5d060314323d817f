// The typed JSON form of a value (see value_json.cpp), read and written directly: it is what the backend stores and
// what travels, so it must not cost a tree of another library's values on the way.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cloud/error.h"
#include "platform/cloud/value.h"

namespace orvessa::cloud {
namespace {

/// Bounds the recursion over outside input.
constexpr int kMaxDepth = 100;

/// What the reader and the writer need to know of a byte, one bit each.
enum ByteClass : std::uint8_t {
  kStringSpecial = 1,  ///< Ends a run of bytes that a string holds as they stand: a quote, a backslash, a control
                       ///< byte or a byte of a UTF-8 sequence.
  kSpace = 2,          ///< Whitespace between tokens.
  kDigit = 4,
};
constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) classes[c] |= kStringSpecial;
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') classes[c] |= kSpace;
    if (c >= '0' && c <= '9') classes[c] |= kDigit;
  }
  return classes;
}();
bool Is(char c, ByteClass byteClass) { return (kByteClasses[static_cast<unsigned char>(c)] & byteClass) != 0; }

/// The length of the valid UTF-8 sequence at `at`, before `end`, or 0 when it is none (RFC 3629).
std::size_t Utf8Length(const char* at, const char* end) {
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
std::size_t Utf8Length(std::string_view text) { return Utf8Length(text.data(), text.data() + text.size()); }

/// Where the run of bytes from `at` that a string holds as they stand ends: at the first `kStringSpecial` byte, or
/// at `end`. Sixteen bytes at a time where SSE2 is, else eight, for the long texts of stored documents.
const char* PlainRunEnd(const char* at, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // A signed comparison, so that the bytes of UTF-8 sequences, from 0x80, count as below a space.
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                         _mm_cmplt_epi8(bytes, space));
    if (const int mask = _mm_movemask_epi8(special)) return at + __builtin_ctz(static_cast<unsigned>(mask));
    at += 16;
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
std::size_t PlainRunEnd(std::string_view text, std::size_t at) {
  return static_cast<std::size_t>(PlainRunEnd(text.data() + at, text.data() + text.size()) - text.data());
}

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

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

class Writer {
 public:
  Writer() { out_.reserve(256); }
  std::string Take() { return std::move(out_); }

  void Write(const Value& value) {
    std::visit([this](const auto& content) { Put(content); }, value.Data());
  }

 private:
  void Put(std::nullptr_t) { out_ += "null"; }
  void Put(bool flag) { out_ += flag ? "true" : "false"; }
  void Put(std::int64_t number) {
    char buffer[24];
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
  }
  void Put(double number) {
    if (std::isnan(number)) return Tagged("$double", "\"nan\"");
    if (std::isinf(number)) return Tagged("$double", number > 0 ? "\"inf\"" : "\"-inf\"");
    PutDouble(number);
  }
  void Put(const DateTime& time) {
    out_ += R"({"$time":)";
    Put(time.UnixMicroseconds());
    out_.push_back('}');
  }
  void Put(const std::string& text) { PutString(text); }
  void Put(const Array& items) {
    out_.push_back('[');
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out_.push_back(',');
      Write(items[i]);
    }
    out_.push_back(']');
  }
  void Put(const Map& fields) {
    const bool looksTagged = fields.size() == 1 && fields.begin()->first.starts_with('$');
    if (looksTagged) out_ += R"({"$map":)";
    out_.push_back('{');
    bool isFirst = true;
    for (const auto& [name, field] : fields) {
      if (!std::exchange(isFirst, false)) out_.push_back(',');
      PutString(name);
      out_.push_back(':');
      Write(field);
    }
    out_.push_back('}');
    if (looksTagged) out_.push_back('}');
  }
  void Put(FieldValue instruction) {
    Tagged("$do", instruction == FieldValue::Delete ? "\"delete\"" : "\"serverTimestamp\"");
  }

  void Tagged(std::string_view tag, std::string_view content) {
    out_ += "{\"";
    out_ += tag;
    out_ += "\":";
    out_ += content;
    out_.push_back('}');
  }

  /// The shortest digits that read back as the same double; in plain notation from 1e-5 to below 1e15, with ".0"
  /// after a whole number, else as 1.5e+20.
  void PutDouble(double number) {
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (text.front() == '-') {
      out_.push_back('-');
      text.remove_prefix(1);
    }
    const auto e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    std::string digits(text.substr(0, 1));
    if (e > 1) digits += text.substr(2, e - 2);
    const int point = exponent + 1;  // Digits before the decimal point.
    const int count = static_cast<int>(digits.size());
    if (point > 15 || point < -3) {
      out_ += digits.substr(0, 1);
      if (count > 1) {
        out_.push_back('.');
        out_ += digits.substr(1);
      }
      out_ += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (point <= 0) {
      out_ += "0.";
      out_.append(static_cast<std::size_t>(-point), '0');
      out_ += digits;
    } else if (point >= count) {
      out_ += digits;
      out_.append(static_cast<std::size_t>(point - count), '0');
      out_ += ".0";
    } else {
      out_ += digits.substr(0, static_cast<std::size_t>(point));
      out_.push_back('.');
      out_ += digits.substr(static_cast<std::size_t>(point));
    }
  }

  /// Bytes that are not UTF-8 become U+FFFD.
  void PutString(std::string_view text) {
    out_.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
      // Runs of bytes that stand as they are, at once.
      const std::size_t start = i;
      i = PlainRunEnd(text, i);
      out_.append(text.substr(start, i - start));
      if (i == text.size()) break;
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0x80) {
        const std::size_t length = Utf8Length(text.substr(i));
        out_.append(length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(i, length));
        i += std::max<std::size_t>(length, 1);
        continue;
      }
      ++i;
      switch (c) {
        case '"':
          out_ += "\\\"";
          break;
        case '\\':
          out_ += "\\\\";
          break;
        case '\b':
          out_ += "\\b";
          break;
        case '\f':
          out_ += "\\f";
          break;
        case '\n':
          out_ += "\\n";
          break;
        case '\r':
          out_ += "\\r";
          break;
        case '\t':
          out_ += "\\t";
          break;
        default:
          out_ += fmt::format("\\u{:04x}", c);
      }
    }
    out_.push_back('"');
  }

  std::string out_;
};

class Reader {
 public:
  /// The values of members named `kept` stay their encoded text, checked.
  explicit Reader(std::string_view text, std::string_view kept = {}) : text_(text), kept_(kept) {}

  Value ReadWhole() {
    Value value = ReadValue(0);
    SkipSpace();
    if (at_ != text_.size()) Fail();
    return value;
  }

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

  Value ReadValue(int depth) {
    if (depth > kMaxDepth) throw ConversionError("the value is nested too deeply");
    switch (Peek()) {
      case '{':
        return ReadObject(depth);
      case '[': {
        ++at_;
        if (Peek() == ']') {
          ++at_;
          return Array();
        }
        // Gathered on a stack that all arrays share, so that each gets its own storage once, at its size.
        const std::size_t first = pending_.size();
        for (;;) {
          pending_.push_back(ReadValue(depth + 1));
          if (Peek() == ']') break;
          Expect(',');
        }
        ++at_;
        Array items(std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(first)),
                    std::make_move_iterator(pending_.end()));
        pending_.resize(first);
        return items;
      }
      case '"':
        return ReadString();
      case 't':
        Literal("true");
        return true;
      case 'f':
        Literal("false");
        return false;
      case 'n':
        Literal("null");
        return nullptr;
      default:
        return ReadNumber();
    }
  }

  /// An object; unless `mayBeTagged` is false, one with a single "$..." member stands for what it tags.
  Value ReadObject(int depth, bool mayBeTagged = true) {
    ++at_;
    Map fields;
    if (Peek() == '}') {
      ++at_;
      return fields;
    }
    for (;;) {
      if (Peek() != '"') Fail();
      // A name of plain bytes that sorts after the last, as the encoder writes them, goes into its place at once.
      const std::size_t nameAt = at_;
      const std::size_t nameEnd = PlainRunEnd(text_, at_ + 1);
      if (nameEnd < text_.size() && text_[nameEnd] == '"') {
        const std::string_view plain = text_.substr(at_ + 1, nameEnd - at_ - 1);
        if (!(mayBeTagged && fields.empty() && plain.starts_with('$')) &&
            (fields.empty() || fields.rbegin()->first < plain)) {
          at_ = nameEnd + 1;
          Expect(':');
          fields.emplace_hint(fields.end(), std::piecewise_construct, std::forward_as_tuple(plain),
                              std::forward_as_tuple(ReadMember(plain, depth + 1)));
          if (Peek() == '}') break;
          Expect(',');
          continue;
        }
      }
      at_ = nameAt;
      std::string name = ReadString();
      Expect(':');
      if (mayBeTagged && fields.empty() && name.starts_with('$')) {
        // Tagged, if it stays the only member; the fields that "$map" wraps are taken as they stand.
        const std::size_t contentAt = at_;
        const bool isMap = name == "$map" && Peek() == '{';
        Value content = isMap ? ReadObject(depth + 1, false) : ReadValue(depth + 1);
        if (Peek() == '}') {
          ++at_;
          return isMap ? std::move(content) : ReadTagged(name, std::move(content));
        }
        if (isMap) {
          at_ = contentAt;
          content = ReadValue(depth + 1);
        }
        fields.insert_or_assign(std::move(name), std::move(content));
      } else {
        // The encoder writes names in order, so each goes at the end.
        Value field = ReadMember(name, depth + 1);
        fields.insert_or_assign(fields.end(), std::move(name), std::move(field));
      }
      if (Peek() == '}') break;
      Expect(',');
    }
    ++at_;
    return fields;
  }

  Value ReadMember(std::string_view name, int depth) {
    return !kept_.empty() && name == kept_ ? ReadKept(depth) : ReadValue(depth);
  }

  /// A map's encoded text, checked as it would be read.
  Value ReadKept(int depth) {
    SkipSpace();
    const std::size_t start = at_;
    if (Peek() != '{') throw ConversionError(fmt::format("\"{}\" at byte {} is not a map", kept_, start + 1));
    ++at_;
    // An object that begins with a "$..." member may stand for a value of another type.
    const bool mayBeTagged = Peek() == '"' && MayBeTagName();
    at_ = start;
    // Within, a member of that name is an ordinary one, also in the maps that the check reads to tell what they are.
    const std::string_view kept = std::exchange(kept_, {});
    if (mayBeTagged) {
      // Read whole, as `Decode` would read it: what lies inside stays values.
      if (!ReadValue(depth).TryGet<Map>()) {
        throw ConversionError(fmt::format("\"{}\" at byte {} is not a map", kept, start + 1));
      }
    } else {
      SkipValue(depth);
    }
    kept_ = kept;
    return std::string(text_.substr(start, at_ - start));
  }

  static Value ReadTagged(std::string_view tag, Value content) {
    using Limits = std::numeric_limits<double>;
    if (tag == "$time") {
      if (const auto* micros = content.TryGet<std::int64_t>()) return DateTime::FromUnixMicroseconds(*micros);
      if (const auto* text = content.TryGet<std::string>()) {
        if (const auto time = DateTime::ParseIso8601(*text)) return *time;  // As an operator types it.
      }
    }
    const auto* text = content.TryGet<std::string>();
    if (tag == "$double" && text && *text == "nan") return Limits::quiet_NaN();
    if (tag == "$double" && text && *text == "inf") return Limits::infinity();
    if (tag == "$double" && text && *text == "-inf") return -Limits::infinity();
    if (tag == "$do" && text && *text == "delete") return FieldValue::Delete;
    if (tag == "$do" && text && *text == "serverTimestamp") return FieldValue::ServerTimestamp;
    throw ConversionError(fmt::format("malformed \"{}\" value", tag));
  }

  std::uint32_t ReadHex4() {
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      if (at_ >= text_.size()) Fail();
      const char c = text_[at_];
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        Fail();
      }
    }
    return code;
  }

  std::string ReadString() {
    std::string text;
    ScanString(&text);
    return text;
  }

  /// Reads a string into `text`, or only checks it when that is null.
  void ScanString(std::string* text) {
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* at = begin + at_ + 1;  // Past the opening quote.
    for (;;) {
      // Runs of plain bytes at once.
      const char* const run = at;
      at = PlainRunEnd(at, end);
      if (text) text->append(run, at);
      if (at == end) FailAt(at);
      const auto c = static_cast<unsigned char>(*at);
      if (c == '"') {
        at_ = static_cast<std::size_t>(at + 1 - begin);
        return;
      }
      if (c < 0x20) FailAt(at);
      if (c >= 0x80) {
        // A text in another script is mostly such sequences, so take them one after another here.
        const char* const sequences = at;
        do {
          const std::size_t length = Utf8Length(at, end);
          if (length == 0) FailAt(at);
          at += length;
        } while (at < end && static_cast<unsigned char>(*at) >= 0x80);
        if (text) text->append(sequences, at);
        continue;
      }
      at_ = static_cast<std::size_t>(at + 1 - begin);
      const std::uint32_t code = ReadEscape();
      if (text) AppendUtf8(*text, code);
      at = begin + at_;
    }
  }

  /// The character that the escape at the reading place, just past its backslash, stands for; moves past it.
  std::uint32_t ReadEscape() {
    if (at_ >= text_.size()) Fail();
    switch (text_[at_++]) {
      case '"':
        return '"';
      case '\\':
        return '\\';
      case '/':
        return '/';
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'u': {
        std::uint32_t code = ReadHex4();
        if (code >= 0xDC00 && code <= 0xDFFF) Fail();
        if (code >= 0xD800 && code <= 0xDBFF) {
          if (text_.substr(at_, 2) != "\\u") Fail();
          at_ += 2;
          const std::uint32_t low = ReadHex4();
          if (low < 0xDC00 || low > 0xDFFF) Fail();
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        return code;
      }
      default:
        --at_;
        Fail();
    }
  }

  /// Where a number ends, checked by the grammar of JSON.
  struct NumberText {
    std::size_t start, end;
    bool isWhole, hasExponent;
  };
  NumberText ScanNumber() {
    const std::size_t start = at_;
    const auto digitsAt = [&](std::size_t from) {
      std::size_t end = from;
      while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') ++end;
      return end;
    };
    std::size_t end = at_;
    if (end < text_.size() && text_[end] == '-') ++end;
    if (end >= text_.size() || text_[end] < '0' || text_[end] > '9') {
      at_ = end;
      Fail();
    }
    end = text_[end] == '0' ? end + 1 : digitsAt(end);
    bool isWhole = true, hasExponent = false;
    if (end < text_.size() && text_[end] == '.') {
      isWhole = false;
      const std::size_t fraction = digitsAt(end + 1);
      if (fraction == end + 1) {
        at_ = end + 1;
        Fail();
      }
      end = fraction;
    }
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
      isWhole = false;
      hasExponent = true;
      ++end;
      if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
      const std::size_t exponent = digitsAt(end);
      if (exponent == end) {
        at_ = end;
        Fail();
      }
      end = exponent;
    }
    at_ = end;
    return {start, end, isWhole, hasExponent};
  }

  /// The forms that the encoder writes, in one pass: a whole number of at most 18 digits, or a decimal fraction of at
  /// most 15 digits without an exponent. Any other number is scanned and converted apart.
  Value ReadNumber() {
    static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const auto isDigit = [&](std::size_t i) { return i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; };
    const std::size_t start = at_;
    std::size_t i = at_;
    const bool isNegative = i < text_.size() && text_[i] == '-';
    if (isNegative) ++i;
    std::int64_t digits = 0;
    const std::size_t whole = i;
    // At most 18 digits, which cannot overflow.
    for (; isDigit(i) && i - whole < 18; ++i) digits = digits * 10 + (text_[i] - '0');
    const std::size_t wholeCount = i - whole;
    // No digit, a leading zero, or too many digits: the full scan says what is wrong, or reads it.
    if (wholeCount == 0 || isDigit(i) || (text_[whole] == '0' && wholeCount > 1)) return SlowNumber(start);
    if (i >= text_.size() || (text_[i] != '.' && text_[i] != 'e' && text_[i] != 'E')) {
      at_ = i;
      return isNegative ? -digits : digits;
    }
    if (text_[i] != '.') return SlowNumber(start);
    const std::size_t fraction = ++i;
    for (; isDigit(i) && i - whole < 16; ++i) digits = digits * 10 + (text_[i] - '0');
    const std::size_t count = i - fraction;
    if (count == 0 || isDigit(i) || i - whole - 1 > 15 || (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E'))) {
      return SlowNumber(start);
    }
    at_ = i;
    const double number = static_cast<double>(digits) / kPowers[count];
    return isNegative ? -number : number;
  }
  Value SlowNumber(std::size_t start) {
    at_ = start;
    return Convert(ScanNumber());
  }

  void SkipNumber() {
    // Only a number with an exponent or many digits can be out of range.
    const NumberText number = ScanNumber();
    if (number.hasExponent || number.end - number.start > 18) Convert(number);
  }

  /// A decimal fraction of at most 15 digits, such as the encoder writes, is the quotient of two exact doubles, which
  /// division rounds correctly.
  static std::optional<double> ShortFraction(std::string_view text) {
    static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool isNegative = text.front() == '-';
    if (isNegative) text.remove_prefix(1);
    std::int64_t digits = 0;
    int count = 0, fraction = -1;
    for (const char c : text) {
      if (c == '.') {
        fraction = 0;
        continue;
      }
      if (++count > 15) return std::nullopt;
      digits = digits * 10 + (c - '0');
      if (fraction >= 0) ++fraction;
    }
    const double number = static_cast<double>(digits) / kPowers[std::max(fraction, 0)];
    return isNegative ? -number : number;
  }

  Value Convert(const NumberText& number) {
    const char* first = text_.data() + number.start;
    const char* last = text_.data() + number.end;
    if (number.isWhole) {
      std::int64_t whole = 0;
      if (std::from_chars(first, last, whole).ec == std::errc()) return whole;
    } else if (!number.hasExponent) {
      if (const auto fraction = ShortFraction({first, last})) return *fraction;
    }
    double value = 0;
    if (std::from_chars(first, last, value).ec == std::errc()) return value;
    // Out of range: a tiny number is near enough to zero; a huge one is refused.
    value = std::strtod(std::string(first, last).c_str(), nullptr);
    if (!std::isfinite(value)) {
      throw ConversionError(fmt::format("the number at byte {} is too large", number.start + 1));
    }
    return value;
  }

  /// Checks a value and moves past it: a loop over the bytes, with the containers that are open around the reading
  /// place on a stack of its own, as the backend checks every document that it passes on this way. What is rare goes
  /// to the readers above, which also say what is wrong: tagged objects, strings with escapes or UTF-8, numbers of
  /// other forms than the encoder writes, and misspelt words.
  void SkipValue(int depth) {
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

  /// Runs a step of the readers above from `at`, and gives where it ended.
  template <typename Step>
  const char* ByReader(const char* at, Step step) {
    at_ = static_cast<std::size_t>(at - text_.data());
    step();
    return text_.data() + at_;
  }

  static const char* SpaceEnd(const char* at, const char* end) {
    while (at < end && static_cast<unsigned char>(*at) <= ' ' && Is(*at, kSpace)) ++at;
    return at;
  }

  /// Past the end of the object whose first member's name is at `at`, when it is a time as the encoder writes it
  /// ({"$time":<a whole number of at most 18 digits>}); else null.
  static const char* TimeEnd(const char* at, const char* end) {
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
  [[gnu::always_inline]] const char* SkipString(const char* at, const char* end, ByteMasks& masks) {
    const unsigned offset = masks.Offset(at + 1, end);
    const std::uint64_t special = masks.special >> offset;
    // A string longer than the bytes that the masks cover goes on at once.
    const char* const last = special != 0 ? at + 1 + std::countr_zero(special) : PlainRunEnd(masks.base + 64, end);
    if (last < end && *last == '"') [[likely]]
      return last + 1;
    return ByReader(at, [this] { ScanString(nullptr); });
  }

  /// From the quote of a member's name at `at` to its value.
  [[gnu::always_inline]] const char* SkipName(const char* at, const char* end, ByteMasks& masks) {
    at = SkipString(at, end, masks);
    if (at < end && *at == ':') [[likely]]
      return at + 1;
    at = SpaceEnd(at, end);
    if (at == end || *at != ':') FailAt(at);
    return at + 1;
  }

  /// Past the number at `at`. A whole number or a decimal fraction, the forms that the encoder writes, is in range
  /// while it is at most 18 bytes long; any other goes to `SkipNumber()`.
  [[gnu::always_inline]] const char* SkipNumber(const char* at, const char* end, ByteMasks& masks) {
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

  /// Whether the string at the reading place may begin with "$", so that an object that it names may be tagged.
  bool MayBeTagName() const { return at_ + 1 < text_.size() && (text_[at_ + 1] == '$' || text_[at_ + 1] == '\\'); }

 public:
  /// The members of an encoded map that `wanted` holds, the others only checked.
  Map ReadSomeMembers(const std::function<bool(std::string_view)>& wanted) {
    if (Peek() != '{') throw ConversionError("not a map");
    ++at_;
    Map fields;
    if (Peek() != '}') {
      for (bool isFirst = true;; isFirst = false) {
        if (Peek() != '"') Fail();
        if (isFirst && MayBeTagName()) {
          at_ = 0;
          return SomeOf(ReadWhole(), wanted);
        }
        std::string name = ReadString();
        Expect(':');
        if (wanted(name)) {
          fields.insert_or_assign(fields.end(), std::move(name), ReadValue(1));
        } else {
          SkipValue(1);
        }
        if (Peek() == '}') break;
        Expect(',');
      }
    }
    ++at_;
    SkipSpace();
    if (at_ != text_.size()) Fail();
    return fields;
  }

 private:
  static Map SomeOf(Value whole, const std::function<bool(std::string_view)>& wanted) {
    Map* fields = whole.TryGet<Map>();
    if (!fields) throw ConversionError("not a map");
    std::erase_if(*fields, [&](const auto& field) { return !wanted(field.first); });
    return std::move(*fields);
  }

  std::string_view text_;
  std::string_view kept_;
  std::size_t at_ = 0;
  std::vector<Value> pending_;
};

}  // namespace

std::string Encode(const Value& value) {
  Writer writer;
  writer.Write(value);
  return writer.Take();
}

Value Decode(std::string_view encoded) { return Reader(encoded).ReadWhole(); }

Value DecodeKeeping(std::string_view encoded, std::string_view kept) { return Reader(encoded, kept).ReadWhole(); }

Map DecodeSomeFields(std::string_view encoded, const std::function<bool(std::string_view)>& wanted) {
  return Reader(encoded).ReadSomeMembers(wanted);
}

}  // namespace orvessa::cloud
