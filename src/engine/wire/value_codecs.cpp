/*
 * Renders single values as JSON text, then joins such pieces into an array or object whose
 * brackets the caller writes.
 */
#include "engine/wire/value_codecs.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/strings.h"

namespace orvessa::engine::wire {
namespace {

template <class T>
std::string RealToJson(T value) {
  // JSON has no literal for NaN or the infinities, so they become strings.
  if (std::isnan(value)) return R"("NaN")";
  if (std::isinf(value)) return value > 0 ? R"("Infinity")" : R"("-Infinity")";
  return fmt::to_string(value);
}

}  // namespace

std::string ToJson(bool value) { return value ? "true" : "false"; }
std::string ToJson(std::int32_t value) { return fmt::to_string(value); }
// Quoted, since readers that hold numbers as doubles lose exactness past 2^53.
std::string ToJson(std::int64_t value) { return fmt::format(R"("{}")", value); }
std::string ToJson(float value) { return RealToJson(value); }
std::string ToJson(double value) { return RealToJson(value); }
std::string ToJson(const std::vector<std::uint8_t>& value) { return '"' + EncodeBase64(value) + '"'; }

std::string ToJson(const std::string& value) {
  std::string json = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') json += '\\';
    // Unsigned, or UTF-8 bytes from 0x80 up would count as negative where char is signed, and be
    // escaped.
    if (static_cast<unsigned char>(c) < ' ') {
      json += fmt::format("\\u{:04x}", static_cast<int>(c));
    } else {
      json += c;
    }
  }
  return json + '"';
}

std::string ToJson(int value, std::span<const EnumValueName> names) {
  for (const EnumValueName& row : names) {
    if (row.number == value) return fmt::format(R"("{}")", row.schemaName);
  }
  // A number without a name stays a bare number.
  return fmt::to_string(value);
}

void AppendElement(std::string& json, const std::string& element) {
  // One character is just the opening bracket: "[" takes "1" without a comma, then "[1" becomes
  // "[1, 2".
  if (json.size() > 1) json += ", ";
  json += element;
}

void AppendMember(std::string& json, const std::string& key, const std::string& value) {
  // Key 5 becomes "5"; an already quoted key is kept.
  AppendElement(json, (key.starts_with('"') ? key : '"' + key + '"') + ": " + value);
}

}  // namespace orvessa::engine::wire
