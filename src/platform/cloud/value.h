#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/date_time.h"

namespace orvessa::cloud {

class Value;
using Array = std::vector<Value>;
using Map = std::map<std::string, Value, std::less<>>;

/// An instruction that stands in a write where a value would.
enum class FieldValue {
  ServerTimestamp,  ///< The backend's time of the write; reads as null until the write has arrived.
  Delete,           ///< Removes the field, in an update or a merge.
};

/// Anything a document field can hold. Timestamps are stored in UTC, to the microsecond.
class Value {
 public:
  using Variant =
      std::variant<std::nullptr_t, bool, std::int64_t, double, DateTime, std::string, Array, Map, FieldValue>;

  Value() = default;
  Value(std::nullptr_t) {}
  template <std::same_as<bool> T>
  Value(T flag) : data_(flag) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T number) : data_(static_cast<std::int64_t>(number)) {}
  template <std::floating_point T>
  Value(T number) : data_(static_cast<double>(number)) {}
  Value(DateTime time);
  Value(const char* text) : data_(std::string(text)) {}
  Value(std::string_view text) : data_(std::string(text)) {}
  Value(std::string text) : data_(std::move(text)) {}
  Value(Array items) : data_(std::move(items)) {}
  Value(Map fields) : data_(std::move(fields)) {}
  Value(FieldValue instruction) : data_(instruction) {}

  bool IsNull() const { return data_.index() == 0; }
  /// The content when it is exactly a `T` (one of `Variant`'s types), else null.
  template <class T>
  const T* TryGet() const {
    return std::get_if<T>(&data_);
  }
  template <class T>
  T* TryGet() {
    return std::get_if<T>(&data_);
  }
  const Variant& Data() const { return data_; }

  /// Each of these throws `ConversionError` for another type.
  bool AsBool() const;
  std::int64_t AsInt() const;  ///< Also of a double that is a whole number.
  double AsDouble() const;     ///< Also of an integer.
  DateTime AsTime() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  const Map& AsMap() const;

  /// Same type and content; unlike doubles, a not-a-number equals itself.
  friend bool operator==(const Value& a, const Value& b);

 private:
  Variant data_;
};

/// The kinds of value that a query can compare with each other, in their sorting order.
enum class ValueKind { Null, Bool, NotANumber, Number, Time, String, Array, Map, Instruction };
ValueKind KindOf(const Value& value);

/// The order of queries: by kind, then by content; integers and doubles compare as numbers.
std::weak_ordering Compare(const Value& a, const Value& b);

/// The field at a dotted path such as "level.gameId", or null.
const Value* FindField(const Map& fields, std::string_view path);
/// Sets the field at a dotted path; every level on the way becomes a map.
void SetField(Map& fields, std::string_view path, Value value);
/// Removes the field at a dotted path, if it is there.
void EraseField(Map& fields, std::string_view path);

/// Plain JSON for people and other tools: timestamps become ISO 8601 texts, and numbers that are not finite null.
std::string ToJson(const Value& value, int indent = -1);
/// Reads plain JSON; throws `ConversionError`.
Value ParseJson(std::string_view json);

/// JSON that keeps every type, for the wire and for storage.
std::string Encode(const Value& value);
/// The same of a map or a list as it stands, which would otherwise be copied into a value first.
std::string Encode(const Map& fields);
std::string Encode(const Array& items);
/// Appends what `Encode` writes of the text, for an answer that is written piece by piece.
void AppendEncoded(std::string& out, std::string_view text);
/// Appends what `Encode` writes of the value.
void AppendEncodedValue(std::string& out, const Value& value);
/// The reverse; throws `ConversionError`.
Value Decode(std::string_view encoded);
/// The same, except that the value of each member named `kept`, which must be a map, stays its encoded text, checked so
/// that this throws exactly when `Decode` would or when such a value is no map; for documents that go on unread.
Value DecodeKeeping(std::string_view encoded, std::string_view kept);
/// Checks the value of a member named `kept` that begins at byte `at` of `encoded`, `depth` levels deep, as
/// `DecodeKeeping` checks it, and gives the byte where it ends; throws `ConversionError` exactly when `DecodeKeeping`
/// would there. For readers of a known shape of answer that keep such members as they are.
std::size_t CheckKeptMap(std::string_view encoded, std::size_t at, int depth, std::string_view kept);
/// Of an encoded map, only the fields whose names `wanted` accepts; the others are checked, so that this throws
/// `ConversionError` exactly when `Decode` would, or when the value is no map.
Map DecodeSomeFields(std::string_view encoded, const std::function<bool(std::string_view)>& wanted);

/// A text as it is, anything else as plain JSON.
std::string ToString(const Value& value);

}  // namespace orvessa::cloud
