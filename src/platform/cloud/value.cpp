/*
 * Gives checked access to a value's content, an order across all types, and editing of nested maps
 * by dotted path. The accessors go through `Expect`, which throws when the type is wrong.
 * `Compare` first asks `KindOf` for both kinds and looks at content only when they agree, calling
 * itself for the items of arrays and maps. The path functions go down one map for each part before
 * a dot.
 */
#include "platform/cloud/value.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/cloud/error.h"

namespace orvessa::cloud {
namespace {

template <class T>
const T& Expect(const Value& value, std::string_view wanted) {
  if (const T* content = value.TryGet<T>()) return *content;
  // Indexed by the variant's index, so the names must follow the order of `Value::Variant`.
  constexpr std::array kTypeNames{"null",   "a bool",   "an integer", "a double",      "a timestamp",
                                  "a text", "an array", "a map",      "an instruction"};
  throw ConversionError(fmt::format("expected {} but found {}", wanted, kTypeNames[value.Data().index()]));
}

template <class T>
std::weak_ordering Order(const T& a, const T& b) {
  return a < b ? std::weak_ordering::less : b < a ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

}  // namespace

Value::Value(DateTime time) : data_(DateTime::FromUnixMicroseconds(time.UnixMicroseconds())) {}

bool Value::AsBool() const { return Expect<bool>(*this, "a bool"); }

std::int64_t Value::AsInt() const {
  const double* number = TryGet<double>();
  // Takes 3.0 as 3, while 2.5 goes on to the throw below. The bound keeps the cast defined, since
  // 2^63 does not fit; it also stops infinity, and a not-a-number fails the first comparison.
  if (number && std::trunc(*number) == *number && std::abs(*number) < 0x1p63) return static_cast<std::int64_t>(*number);
  return Expect<std::int64_t>(*this, "an integer");
}

double Value::AsDouble() const {
  if (const auto* integer = TryGet<std::int64_t>()) return static_cast<double>(*integer);
  return Expect<double>(*this, "a number");
}

DateTime Value::AsTime() const { return Expect<DateTime>(*this, "a timestamp"); }
const std::string& Value::AsString() const { return Expect<std::string>(*this, "a text"); }
const Array& Value::AsArray() const { return Expect<Array>(*this, "an array"); }
const Map& Value::AsMap() const { return Expect<Map>(*this, "a map"); }

bool operator==(const Value& a, const Value& b) {
  // The integer 1 and the double 1.0 differ here, though `Compare` finds them equivalent.
  return a.data_ == b.data_ || (KindOf(a) == ValueKind::NotANumber && KindOf(b) == ValueKind::NotANumber);
}

ValueKind KindOf(const Value& value) {
  using enum ValueKind;
  // Also in the order of `Value::Variant`; integers and doubles share a kind so that they sort
  // together.
  constexpr std::array kKinds{Null, Bool, Number, Number, Time, String, ValueKind::Array, ValueKind::Map, Instruction};
  const double* number = value.TryGet<double>();
  return number && std::isnan(*number) ? NotANumber : kKinds[value.Data().index()];
}

std::weak_ordering Compare(const Value& a, const Value& b) {
  const ValueKind kind = KindOf(a);
  if (kind != KindOf(b)) return kind <=> KindOf(b);
  switch (kind) {
    case ValueKind::Bool:
      return a.AsBool() <=> b.AsBool();
    case ValueKind::Number:
      // Two integers are not compared as doubles, which would make 2^53 and 2^53 + 1 equal.
      if (a.TryGet<std::int64_t>() && b.TryGet<std::int64_t>()) return a.AsInt() <=> b.AsInt();
      return Order(a.AsDouble(), b.AsDouble());
    case ValueKind::Time:
      return Order(a.AsTime(), b.AsTime());
    case ValueKind::String:
      return a.AsString() <=> b.AsString();
    case ValueKind::Array:
      // The first differing item decides, else the shorter array comes first: [1, 2], [1, 2, 0],
      // [1, 3].
      return std::lexicographical_compare_three_way(a.AsArray().begin(), a.AsArray().end(), b.AsArray().begin(),
                                                    b.AsArray().end(), Compare);
    case ValueKind::Map:
      return std::lexicographical_compare_three_way(
          a.AsMap().begin(), a.AsMap().end(), b.AsMap().begin(), b.AsMap().end(),
          [](const auto& x, const auto& y) -> std::weak_ordering {
            // Names go before values, so {a: 2} sorts before {b: 1}.
            return x.first != y.first ? x.first <=> y.first : Compare(x.second, y.second);
          });
    default:
      // Null, not-a-number and instructions tie within their kind, even two different
      // instructions.
      return std::weak_ordering::equivalent;
  }
}

const Value* FindField(const Map& fields, std::string_view path) {
  const std::size_t dot = path.find('.');
  const auto field = fields.find(path.substr(0, dot));
  if (field == fields.end()) return nullptr;
  // A field that holds null still gives a pointer; only a missing field or a level that is no map
  // gives null.
  if (dot == path.npos) return &field->second;
  const Map* nested = field->second.TryGet<Map>();
  return nested ? FindField(*nested, path.substr(dot + 1)) : nullptr;
}

void SetField(Map& fields, std::string_view path, Value value) {
  Map* level = &fields;
  for (std::size_t dot; (dot = path.find('.')) != path.npos; path.remove_prefix(dot + 1)) {
    Value& field = (*level)[std::string(path.substr(0, dot))];
    // Replaces whatever else stood there: setting "a.b" to 1 in {a: 5} gives {a: {b: 1}}.
    if (!field.TryGet<Map>()) field = Map{};
    level = field.TryGet<Map>();
  }
  (*level)[std::string(path)] = std::move(value);
}

void EraseField(Map& fields, std::string_view path) {
  const std::size_t dot = path.find('.');
  const auto field = fields.find(path.substr(0, dot));
  if (field == fields.end()) return;
  if (dot == path.npos) {
    fields.erase(field);
  } else if (Map* nested = field->second.TryGet<Map>()) {
    // A map emptied this way stays: erasing "a.b" from {a: {b: 1}} leaves {a: {}}.
    EraseField(*nested, path.substr(dot + 1));
  }
}

std::string ToString(const Value& value) {
  const auto* text = value.TryGet<std::string>();
  return text ? *text : ToJson(value);
}

}  // namespace orvessa::cloud
