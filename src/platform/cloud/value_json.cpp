// The plain JSON form of a value, for people and outside tools: a time is an ISO 8601 text, and nothing is tagged.
// The typed form, which keeps every type, is written by value_writer.cpp and read by value_reader.cpp.

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/cloud/error.h"
#include "platform/cloud/value.h"

namespace orvessa::cloud {
namespace {

using Json = nlohmann::json;

/// Bounds the recursion over outside input.
constexpr int kMaxDepth = 100;

struct Writer {
  Json operator()(const auto& scalar) const { return scalar; }
  Json operator()(const DateTime& time) const { return time.ToIso8601(); }
  Json operator()(const FieldValue& instruction) const {
    Json object = Json::object();
    object["$do"] = instruction == FieldValue::Delete ? "delete" : "serverTimestamp";
    return object;
  }
  Json operator()(const Array& items) const {
    Json array = Json::array();
    for (const Value& item : items) array.push_back(std::visit(*this, item.Data()));
    return array;
  }
  Json operator()(const Map& fields) const {
    Json object = Json::object();
    for (const auto& [name, field] : fields) object[name] = std::visit(*this, field.Data());
    return object;
  }
};

Value Read(const Json& json, int depth) {
  if (depth > kMaxDepth) throw ConversionError("the value is nested too deeply");
  if (json.is_object()) {
    Map fields;
    for (const auto& [name, field] : json.get_ref<const Json::object_t&>()) {
      fields.emplace_hint(fields.end(), name, Read(field, depth + 1));
    }
    return fields;
  }
  if (json.is_array()) {
    Array items;
    items.reserve(json.size());
    for (const Json& item : json) items.push_back(Read(item, depth + 1));
    return items;
  }
  if (json.is_string()) return json.get<std::string>();
  if (json.is_boolean()) return json.get<bool>();
  const bool beyondInt64 = json.is_number_unsigned() && !std::in_range<std::int64_t>(json.get<std::uint64_t>());
  if (json.is_number_float() || beyondInt64) return json.get<double>();
  return json.is_number() ? Value(json.get<std::int64_t>()) : Value();
}

}  // namespace

std::string ToJson(const Value& value, int indent) {
  return std::visit(Writer{}, value.Data()).dump(indent, ' ', false, Json::error_handler_t::replace);
}

Value ParseJson(std::string_view json) {
  // The library's own messages quote the input, which may hold a secret.
  try {
    return Read(Json::parse(json), 0);
  } catch (const Json::parse_error& error) {
    throw ConversionError(fmt::format("not valid JSON at byte {}", error.byte));
  } catch (const Json::exception&) {
    throw ConversionError("not a valid value");
  }
}

}  // namespace orvessa::cloud
