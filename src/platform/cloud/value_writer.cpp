// Writes the typed JSON form of a value (see value_json.cpp) directly: it is what the backend stores and what travels,
// so it must not cost a tree of another library's values on the way.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/cloud/value_codec.h"

namespace orvessa::cloud {
namespace {

using codec::PlainRunEnd;
using codec::Utf8Length;

class Writer {
 public:
  /// Appends to `out`.
  explicit Writer(std::string& out) : out_(out) {}

  void Write(const Value& value) {
    std::visit([this](const auto& content) { Put(content); }, value.Data());
  }
  void WriteMap(const Map& fields) { Put(fields); }
  void WriteArray(const Array& items) { Put(items); }
  void WriteText(std::string_view text) { PutString(text); }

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
    if (std::signbit(number)) {
      out_.push_back('-');
      number = -number;
    }
    Digits shortest = ShortestDigits(number);
    const std::string_view digits(shortest.text, static_cast<std::size_t>(shortest.count));
    const int exponent = shortest.exponent;
    const int point = exponent + 1;  // Digits before the decimal point.
    const int count = shortest.count;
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

  /// Significant digits without trailing zeros, and the power of ten of the first.
  struct Digits {
    char text[24];
    int count = 0;
    int exponent = 0;
  };

  /// Of a finite number that is not negative: those of `std::to_chars`'s shortest form. Most stored numbers are short
  /// decimal fractions, such as 12.25, whose digits are found here at once. When m / 10^k (m below 10^15) reads back
  /// as the number, it is the only multiple of 10^-k that does, as 10^-k is wider than the stretch of decimals that
  /// read back as the number; so digits with fewer decimals would be the same digits, and digits in the decade below
  /// would need more than 15 of them to come so near. They are then the shortest, and the only shortest.
  static Digits ShortestDigits(double number) {
    static constexpr std::array<double, 16> kPowers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr double kLargest = 1e15;
    Digits digits;
    if (number == 0) {
      digits.text[0] = '0';
      digits.count = 1;
      return digits;
    }
    for (int places = 0; places < static_cast<int>(kPowers.size()); ++places) {
      const double scaled = number * kPowers[places];
      if (scaled >= kLargest) break;
      if (scaled < 1 || scaled != std::floor(scaled) || scaled / kPowers[places] != number) continue;
      const char* end =
          std::to_chars(digits.text, digits.text + sizeof digits.text, static_cast<std::uint64_t>(scaled)).ptr;
      const int length = static_cast<int>(end - digits.text);
      digits.count = length;
      while (digits.count > 1 && digits.text[digits.count - 1] == '0') --digits.count;
      digits.exponent = length - 1 - places;
      return digits;
    }
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const auto e = text.find('e');
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), digits.exponent);
    digits.text[digits.count++] = text[0];
    for (std::size_t i = 2; i < e; ++i) digits.text[digits.count++] = text[i];
    return digits;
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

  std::string& out_;
};

}  // namespace

std::string Encode(const Value& value) {
  std::string out;
  // Room for a list or a map at once; a number or a short text mostly fits within the string itself.
  if (const auto* text = value.TryGet<std::string>()) {
    out.reserve(text->size() + 2);
  } else if (value.TryGet<Array>() || value.TryGet<Map>()) {
    out.reserve(256);
  }
  Writer(out).Write(value);
  return out;
}

std::string Encode(const Map& fields) {
  std::string out;
  out.reserve(256);
  Writer(out).WriteMap(fields);
  return out;
}

std::string Encode(const Array& items) {
  std::string out;
  out.reserve(256);
  Writer(out).WriteArray(items);
  return out;
}

void AppendEncoded(std::string& out, std::string_view text) { Writer(out).WriteText(text); }

void AppendEncodedValue(std::string& out, const Value& value) { Writer(out).Write(value); }

}  // namespace orvessa::cloud
