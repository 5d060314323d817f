// The two JSON forms of a value. In the typed one, what JSON lacks is an object with a single "$..." member, and a
// map that could be mistaken for one is wrapped in {"$map": ...}.

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/cloud/error.h"
#include "platform/cloud/value.h"

namespace orvessa::cloud {
namespace {

using Json = nlohmann::json;

enum class Form { Plain, Typed };

/// Bounds the recursion over outside input.
constexpr int kMaxDepth = 100;

template <class Fields>
bool LooksTagged(const Fields& fields) {
  return fields.size() == 1 && fields.begin()->first.starts_with('$');
}

Json Tagged(const char* tag, Json content) {
  Json object = Json::object();
  object[tag] = std::move(content);
  return object;
}

struct Writer {
  Form form;

  Json operator()(const auto& scalar) const { return scalar; }
  Json operator()(const double& number) const {
    if (std::isfinite(number) || form == Form::Plain) return number;
    return Tagged("$double", std::isnan(number) ? "nan" : number > 0 ? "inf" : "-inf");
  }
  Json operator()(const DateTime& time) const {
    return form == Form::Plain ? Json(time.ToIso8601()) : Tagged("$time", time.UnixMicroseconds());
  }
  Json operator()(const FieldValue& instruction) const {
    return Tagged("$do", instruction == FieldValue::Delete ? "delete" : "serverTimestamp");
  }
  Json operator()(const Array& items) const {
    Json array = Json::array();
    for (const Value& item : items) array.push_back(std::visit(*this, item.Data()));
    return array;
  }
  Json operator()(const Map& fields) const {
    Json object = Json::object();
    for (const auto& [name, field] : fields) object[name] = std::visit(*this, field.Data());
    return form == Form::Typed && LooksTagged(fields) ? Tagged("$map", std::move(object)) : std::move(object);
  }
};

Value Read(const Json& json, Form form, int depth);

Map ReadFields(const Json::object_t& object, Form form, int depth) {
  Map fields;
  for (const auto& [name, field] : object) fields.emplace_hint(fields.end(), name, Read(field, form, depth + 1));
  return fields;
}

Value ReadTagged(std::string_view tag, const Json& content, int depth) {
  using Limits = std::numeric_limits<double>;
  if (tag == "$time" && content.is_number_integer()) return DateTime::FromUnixMicroseconds(content.get<std::int64_t>());
  if (tag == "$time" && content.is_string()) {
    if (const auto time = DateTime::ParseIso8601(content.get<std::string>())) return *time;  // As an operator types it.
  }
  if (tag == "$map") return ReadFields(content.get_ref<const Json::object_t&>(), Form::Typed, depth);
  if (tag == "$double" && content == "nan") return Limits::quiet_NaN();
  if (tag == "$double" && content == "inf") return Limits::infinity();
  if (tag == "$double" && content == "-inf") return -Limits::infinity();
  if (tag == "$do" && content == "delete") return FieldValue::Delete;
  if (tag == "$do" && content == "serverTimestamp") return FieldValue::ServerTimestamp;
  throw ConversionError(fmt::format("malformed \"{}\" value", tag));
}

Value Read(const Json& json, Form form, int depth) {
  if (depth > kMaxDepth) throw ConversionError("the value is nested too deeply");
  if (json.is_object()) {
    const auto& object = json.get_ref<const Json::object_t&>();
    if (form == Form::Typed && LooksTagged(object))
      return ReadTagged(object.begin()->first, object.begin()->second, depth);
    return ReadFields(object, form, depth);
  }
  if (json.is_array()) {
    Array items;
    items.reserve(json.size());
    for (const Json& item : json) items.push_back(Read(item, form, depth + 1));
    return items;
  }
  if (json.is_string()) return json.get<std::string>();
  if (json.is_boolean()) return json.get<bool>();
  const bool beyondInt64 = json.is_number_unsigned() && !std::in_range<std::int64_t>(json.get<std::uint64_t>());
  if (json.is_number_float() || beyondInt64) return json.get<double>();
  return json.is_number() ? Value(json.get<std::int64_t>()) : Value();
}

std::string Write(const Value& value, Form form, int indent) {
  return std::visit(Writer{form}, value.Data()).dump(indent, ' ', false, Json::error_handler_t::replace);
}

Value Parse(std::string_view text, Form form) {
  // The library's own messages quote the input, which may hold a secret.
  try {
    return Read(Json::parse(text), form, 0);
  } catch (const Json::parse_error& error) {
    throw ConversionError(fmt::format("not valid JSON at byte {}", error.byte));
  } catch (const Json::exception&) {
    throw ConversionError("not a valid value");
  }
}

}  // namespace

std::string ToJson(const Value& value, int indent) { return Write(value, Form::Plain, indent); }
Value ParseJson(std::string_view json) { return Parse(json, Form::Plain); }
std::string Encode(const Value& value) { return Write(value, Form::Typed, -1); }
Value Decode(std::string_view encoded) { return Parse(encoded, Form::Typed); }

}  // namespace orvessa::cloud
