#pragma once

// Maps records to document values and back. List a record's stored fields once, beside the record:
//
//   struct Note {
//     std::string id;
//     std::optional<DateTime> readAt;
//     static constexpr auto kDocumentId = &Note::id;  // Optional: filled from the document's id, never stored.
//   };
//   BOOST_DESCRIBE_STRUCT(Note, (), (readAt))
//
// A field that the document lacks or holds as null keeps its default; one that the record lacks is ignored, with a
// warning when the record names itself (`static constexpr std::string_view kRecordName = "Note";`), as a record whose
// documents only this app writes should. Enums are stored by name (keep a set of flags in an integer). An empty
// optional is stored as null.

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <optional>
#include <ranges>
#include <utility>

#include "platform/cloud/error.h"
#include "platform/cloud/value.h"
#include "platform/core/enum_names.h"
#include "platform/core/log.h"

namespace orvessa::cloud {

/// Specialise with `static Value Write(const T&)` and `static T Read(const Value&)` to give `T` a form of its own.
template <class T>
struct Codec;

template <class T>
concept Record = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

template <class T>
Value ToValue(const T& content);
/// The same of a temporary, whose maps, arrays and texts are moved rather than copied.
template <class T>
  requires(!std::is_lvalue_reference_v<T>)
Value ToValue(T&& content);

/// Throws `ConversionError`, naming the field, when the value does not fit.
template <class T>
T FromValue(const Value& value);
/// The same of a temporary, whose maps, arrays and texts are moved rather than copied.
template <class T>
T FromValue(Value&& value);

namespace detail {

template <class T>
concept HasCodec = requires { sizeof(Codec<T>); };
template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept Vector = std::same_as<T, std::vector<typename T::value_type>>;
template <class T>
concept TextKeyed =
    std::ranges::range<T> && requires(std::ranges::range_value_t<T> entry) { std::string_view(entry.first); };

template <Record T, class Visitor>
void ForEachField(Visitor visit) {
  namespace describe = boost::describe;
  boost::mp11::mp_for_each<describe::describe_members<T, describe::mod_any_access | describe::mod_inherited>>(visit);
}

template <class T, class V>
T ReadField(std::string_view name, V&& value) {
  try {
    return FromValue<T>(std::forward<V>(value));
  } catch (const ConversionError& error) {
    throw ConversionError(std::string(name) + ": " + error.what());
  }
}

/// An enum with the operators of a set of flags holds any combination of its named bits.
template <class T>
concept FlagSet = requires(T a, T b) {
  { a | b } -> std::same_as<T>;
};

/// Only a value that the enum names, so that a newer or hostile writer cannot smuggle in one that no code expects.
template <class T>
T EnumFromNumber(std::int64_t number) {
  std::int64_t named = 0;
  for (const T each : EnumValues<T>()) {
    if (static_cast<std::int64_t>(each) == number) return each;
    named |= static_cast<std::int64_t>(each);
  }
  if constexpr (FlagSet<T>) {
    if (number >= 0 && (number & ~named) == 0) return static_cast<T>(number);
  }
  throw ConversionError("unknown value " + std::to_string(number));
}

template <Record T>
bool Declares(std::string_view name) {
  bool declared = false;
  ForEachField<T>([&](auto field) { declared = declared || name == field.name; });
  return declared;
}

/// A record that names itself tells of the stored fields that it skips.
template <Record T>
void WarnOfUndeclared(const Map& fields) {
  if constexpr (requires { std::string_view(T::kRecordName); }) {
    for (const auto& [name, value] : fields) {
      if (!Declares<T>(name))
        Log::Warn("{}: the stored field \"{}\" is not one of its fields, and is skipped", T::kRecordName, name);
    }
  }
}

}  // namespace detail

/// The stored fields of a record.
template <Record T>
Map ToFields(const T& record) {
  Map fields;
  detail::ForEachField<T>([&](auto field) { fields.emplace(field.name, ToValue(record.*field.pointer)); });
  return fields;
}

/// A record from stored fields, which it moves from when they are a temporary; throws `ConversionError`.
template <Record T, class Fields = const Map&>
T FromFields(Fields&& fields) {
  detail::WarnOfUndeclared<T>(fields);
  T record{};
  detail::ForEachField<T>([&](auto field) {
    const auto stored = fields.find(std::string_view(field.name));
    if (stored == fields.end() || stored->second.IsNull()) return;
    auto& member = record.*field.pointer;
    using Member = std::remove_reference_t<decltype(member)>;
    if constexpr (std::is_const_v<std::remove_reference_t<Fields>> || std::is_lvalue_reference_v<Fields>) {
      member = detail::ReadField<Member>(field.name, stored->second);
    } else {
      member = detail::ReadField<Member>(field.name, std::move(stored->second));
    }
  });
  return record;
}

template <class T>
Value ToValue(const T& content) {
  if constexpr (detail::HasCodec<T>) {
    return Codec<T>::Write(content);
  } else if constexpr (detail::Optional<T>) {
    return content ? ToValue(*content) : Value();
  } else if constexpr (std::is_convertible_v<const T&, Value>) {
    return content;
  } else if constexpr (std::is_enum_v<T>) {
    return EnumName(content);
  } else if constexpr (Record<T>) {
    return ToFields(content);
  } else if constexpr (detail::TextKeyed<T>) {
    Map fields;
    for (const auto& [name, item] : content) fields.emplace(name, ToValue(item));
    return fields;
  } else {
    static_assert(std::ranges::range<T>, "describe this type's fields, or specialise cloud::Codec for it");
    Array items;
    for (const auto& item : content) items.push_back(ToValue(item));
    return items;
  }
}

template <class T>
  requires(!std::is_lvalue_reference_v<T>)
Value ToValue(T&& content) {
  using Plain = std::remove_cvref_t<T>;
  if constexpr (std::is_const_v<std::remove_reference_t<T>> || detail::HasCodec<Plain> || std::is_enum_v<Plain> ||
                std::is_arithmetic_v<Plain>) {
    return ToValue(static_cast<const Plain&>(content));
  } else if constexpr (detail::Optional<Plain>) {
    return content ? ToValue(std::move(*content)) : Value();
  } else if constexpr (std::is_convertible_v<Plain&&, Value>) {
    return Value(std::move(content));
  } else if constexpr (Record<Plain>) {
    Map fields;
    detail::ForEachField<Plain>(
        [&](auto field) { fields.emplace(field.name, ToValue(std::move(content.*field.pointer))); });
    return fields;
  } else if constexpr (detail::TextKeyed<Plain>) {
    Map fields;
    for (auto& [name, item] : content) fields.emplace(name, ToValue(std::move(item)));
    return fields;
  } else {
    Array items;
    for (auto& item : content) items.push_back(ToValue(std::move(item)));
    return items;
  }
}

template <class T>
T FromValue(const Value& value) {
  if constexpr (detail::HasCodec<T>) {
    return Codec<T>::Read(value);
  } else if constexpr (std::same_as<T, Value>) {
    return value;
  } else if constexpr (detail::Optional<T>) {
    return value.IsNull() ? T() : T(FromValue<typename T::value_type>(value));
  } else if constexpr (std::same_as<T, bool>) {
    return value.AsBool();
  } else if constexpr (std::integral<T>) {
    // A 64-bit set of flags may use the top bit.
    const std::int64_t number = value.AsInt();
    if (sizeof(T) < sizeof(number) && !std::in_range<T>(number)) throw ConversionError("the integer is out of range");
    return static_cast<T>(number);
  } else if constexpr (std::floating_point<T>) {
    return static_cast<T>(value.AsDouble());
  } else if constexpr (std::same_as<T, std::string>) {
    return value.AsString();
  } else if constexpr (std::same_as<T, DateTime>) {
    return value.AsTime();
  } else if constexpr (std::is_enum_v<T>) {
    if (const auto* number = value.TryGet<std::int64_t>()) return detail::EnumFromNumber<T>(*number);
    if (const auto parsed = ParseEnum<T>(value.AsString())) return *parsed;
    throw ConversionError("unknown name \"" + value.AsString() + "\"");
  } else if constexpr (Record<T>) {
    return FromFields<T>(value.AsMap());
  } else if constexpr (detail::TextKeyed<T>) {
    using Item = typename std::ranges::range_value_t<T>::second_type;
    T entries;
    for (const auto& [name, item] : value.AsMap()) entries[name] = detail::ReadField<Item>(name, item);
    return entries;
  } else {
    T items;
    for (const Value& item : value.AsArray()) items.insert(items.end(), FromValue<typename T::value_type>(item));
    return items;
  }
}

template <class T>
T FromValue(Value&& value) {
  if constexpr (std::same_as<T, Value>) {
    return std::move(value);
  } else if constexpr (std::same_as<T, std::string>) {
    if (auto* text = value.TryGet<std::string>()) return std::move(*text);
    return FromValue<T>(std::as_const(value));
  } else if constexpr (detail::HasCodec<T> || !std::is_class_v<T>) {
    return FromValue<T>(std::as_const(value));
  } else if constexpr (detail::Optional<T>) {
    return value.IsNull() ? T() : T(FromValue<typename T::value_type>(std::move(value)));
  } else if constexpr (Record<T>) {
    if (auto* fields = value.TryGet<Map>()) return FromFields<T>(std::move(*fields));
    return FromValue<T>(std::as_const(value));
  } else if constexpr (std::same_as<T, Map>) {
    if (auto* fields = value.TryGet<Map>()) return std::move(*fields);
    return FromValue<T>(std::as_const(value));
  } else if constexpr (detail::Vector<T>) {
    auto* items = value.TryGet<Array>();
    if (!items) return FromValue<T>(std::as_const(value));
    T read;
    read.reserve(items->size());
    for (Value& item : *items) read.push_back(FromValue<typename T::value_type>(std::move(item)));
    return read;
  } else {
    return FromValue<T>(std::as_const(value));
  }
}

}  // namespace orvessa::cloud
