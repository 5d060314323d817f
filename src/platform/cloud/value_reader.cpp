// Reads the typed JSON form of a value (see value_json.cpp) directly: it is what the backend stores and what travels,
// so it must not cost a tree of another library's values on the way.

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/cloud/value_codec.h"

namespace orvessa::cloud {
namespace codec {
namespace {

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

}  // namespace

namespace {

/// Items a thread's stack of pending array items may keep for the next reader; a larger one is given back.
constexpr std::size_t kKeptPending = 4096;

std::vector<Value>& PendingStack() {
  thread_local std::vector<Value> pending;
  return pending;
}

}  // namespace

Reader::Reader(std::string_view text, std::string_view kept)
    : text_(text), kept_(kept), pending_(PendingStack()), first_(pending_.size()) {}

Reader::~Reader() {
  // What a read that failed left on it goes.
  pending_.resize(first_);
  if (first_ == 0 && pending_.capacity() > kKeptPending) pending_ = {};
}

Value Reader::ReadWhole() {
  Value value = ReadValue(0);
  SkipSpace();
  if (at_ != text_.size()) Fail();
  return value;
}

Value Reader::ReadValue(int depth) {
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

Value Reader::ReadObject(int depth, bool mayBeTagged) {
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

Value Reader::ReadMember(std::string_view name, int depth) {
  return !kept_.empty() && name == kept_ ? ReadKept(depth) : ReadValue(depth);
}

Value Reader::ReadKept(int depth) {
  SkipSpace();
  const std::size_t start = at_;
  SkipKept(depth);
  return std::string(text_.substr(start, at_ - start));
}

void Reader::SkipKept(int depth) {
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
}

std::size_t Reader::CheckKept(std::size_t at, int depth) {
  at_ = at;
  SkipKept(depth);
  return at_;
}

Value Reader::ReadTagged(std::string_view tag, Value content) {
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

std::uint32_t Reader::ReadHex4() {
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

std::string Reader::ReadString() {
  std::string text;
  ScanString(&text);
  return text;
}

void Reader::ScanString(std::string* text) {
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

std::uint32_t Reader::ReadEscape() {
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

Reader::NumberText Reader::ScanNumber() {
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

Value Reader::ReadNumber() {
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

Value Reader::SlowNumber(std::size_t start) {
  at_ = start;
  return Convert(ScanNumber());
}

std::optional<double> Reader::ShortFraction(std::string_view text) {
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

Value Reader::Convert(const NumberText& number) {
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

Map Reader::ReadSomeMembers(const std::function<bool(std::string_view)>& wanted) {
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

Map Reader::SomeOf(Value whole, const std::function<bool(std::string_view)>& wanted) {
  Map* fields = whole.TryGet<Map>();
  if (!fields) throw ConversionError("not a map");
  std::erase_if(*fields, [&](const auto& field) { return !wanted(field.first); });
  return std::move(*fields);
}

}  // namespace codec

Value Decode(std::string_view encoded) { return codec::Reader(encoded).ReadWhole(); }

Value DecodeKeeping(std::string_view encoded, std::string_view kept) {
  return codec::Reader(encoded, kept).ReadWhole();
}

std::size_t CheckKeptMap(std::string_view encoded, std::size_t at, int depth, std::string_view kept) {
  return codec::Reader(encoded, kept).CheckKept(at, depth);
}

Map DecodeSomeFields(std::string_view encoded, const std::function<bool(std::string_view)>& wanted) {
  return codec::Reader(encoded).ReadSomeMembers(wanted);
}

}  // namespace orvessa::cloud
