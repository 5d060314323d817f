#pragma once

#include <bit>
#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/wire/enum_names.h"
#include "engine/wire/message.h"
#include "engine/wire/wire_stream.h"

/// How one value of each schema type is read, written, compared, hashed and printed.
namespace orvessa::engine::wire {

template <class T>
concept Number = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T>
concept Blob = std::same_as<T, std::string> || std::same_as<T, std::vector<std::uint8_t>>;

template <class T>
constexpr WireType kTypeOf = std::same_as<T, float>    ? WireType::Fixed32
                             : std::same_as<T, double> ? WireType::Fixed64
                             : Number<T>               ? WireType::Varint
                                                       : WireType::Delimited;

/// The number as it travels: the bit pattern of a float, anything else sign-extended.
template <Number T>
std::uint64_t Bits(T value) {
  if constexpr (std::same_as<T, float>) {
    return std::bit_cast<std::uint32_t>(value);
  } else if constexpr (std::same_as<T, double>) {
    return std::bit_cast<std::uint64_t>(value);
  } else {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
  }
}

template <Blob T>
std::string_view Chars(const T& value) {
  return {reinterpret_cast<const char*>(value.data()), value.size()};
}

template <Number T>
void Read(WireReader& input, T& value) {
  if constexpr (std::same_as<T, float>) {
    value = std::bit_cast<float>(input.Fixed32());
  } else if constexpr (std::same_as<T, double>) {
    value = std::bit_cast<double>(input.Fixed64());
  } else {
    value = static_cast<T>(input.Varint());
  }
}
template <Blob T>
void Read(WireReader& input, T& value) {
  const auto bytes = input.Delimited();
  value.assign(bytes.begin(), bytes.end());
}
/// T is a message class, whose coder is called directly.
template <std::derived_from<Message> T>
void Read(WireReader& input, T& value) {
  input.Block([&] { T::WireCoder::Read(value, input); });
}

/// The bytes that Write gives, key included.
template <Number T>
std::size_t SizeOf(int number, T value) {
  if constexpr (std::same_as<T, float>) {
    return KeySize(number) + sizeof(float);
  } else if constexpr (std::same_as<T, double>) {
    return KeySize(number) + sizeof(double);
  } else {
    return KeySize(number) + VarintSize(Bits(value));
  }
}
template <Blob T>
std::size_t SizeOf(int number, const T& value) {
  return KeySize(number) + VarintSize(value.size()) + value.size();
}
/// T is a message class, whose coder is called directly.
template <std::derived_from<Message> T>
std::size_t SizeOf(int number, const T& value) {
  const std::size_t size = T::WireCoder::Size(value);
  return KeySize(number) + VarintSize(size) + size;
}

// Backwards, as WireWriter goes: the value, then its key.
template <Number T>
WireWriter Write(WireWriter output, int number, T value) {
  const std::uint32_t key = WireKey{number, kTypeOf<T>}.Encoded();
  std::uint8_t* at = WireWriter::PutVarint(output.Claim(SizeOf(number, value)), key);
  if constexpr (std::same_as<T, float>) {
    WireWriter::PutLittleEndian(at, static_cast<std::uint32_t>(Bits(value)));
  } else if constexpr (std::same_as<T, double>) {
    WireWriter::PutLittleEndian(at, Bits(value));
  } else {
    WireWriter::PutVarint(at, Bits(value));
  }
  return output;
}
/// Inlined, so that the key is known where it is written: most strings are then one claim, one store of their key and
/// length, and a copy of two pieces.
template <Blob T>
[[gnu::always_inline]] inline WireWriter Write(WireWriter output, int number, const T& value) {
  // Taken ahead of the stores, which the compiler must otherwise take to change the string.
  const auto* const bytes = reinterpret_cast<const std::uint8_t*>(value.data());
  const std::size_t length = value.size();
  const std::uint32_t key = WireKey{number, WireType::Delimited}.Encoded();
  std::uint8_t* at = output.Claim(KeySize(number) + VarintSize(length) + length);
  at = key < 0x80 && length < 0x80 ? WireWriter::PutShortPrefix(at, key, length)
                                   : WireWriter::PutVarint(WireWriter::PutVarint(at, key), length);
  WireWriter::PutBytes(at, bytes, length);
  return output;
}
template <std::derived_from<Message> T>
WireWriter Write(WireWriter output, int number, const T& value) {
  output.Block(number, [&](WireWriter inner) { return T::WireCoder::Write(value, inner); });
  return output;
}

// Front to back, onto a WireAppender: a number into room where it is written as above, a blob copied at once.
template <Number T>
void Append(WireAppender& output, int number, T value) {
  Write(WireWriter(output.Extend(SizeOf(number, value))), number, value);
}
template <Blob T>
void Append(WireAppender& output, int number, const T& value) {
  const std::uint32_t key = WireKey{number, WireType::Delimited}.Encoded();
  WireWriter::PutVarint(WireWriter::PutVarint(output.Extend(KeySize(number) + VarintSize(value.size())).data(), key),
                        value.size());
  output.Append({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}
/// A large message is appended field by field, a small one written backwards into room.
template <std::derived_from<Message> T>
void Append(WireAppender& output, int number, const T& value) {
  constexpr std::size_t kAppendedFrom = 512;
  const std::size_t size = T::WireCoder::Size(value);
  const std::size_t prefix = KeySize(number) + VarintSize(size);
  if (size < kAppendedFrom) {
    const std::span<std::uint8_t> room = output.Extend(prefix + size);
    if (Write(WireWriter(room), number, value).Next() != room.data()) {
      throw std::length_error("The message shrank while it was written");
    }
    return;
  }
  const std::uint32_t key = WireKey{number, WireType::Delimited}.Encoded();
  WireWriter::PutVarint(WireWriter::PutVarint(output.Extend(prefix).data(), key), size);
  T::WireCoder::Append(value, output, output.Size() + size);
}

template <class T>
bool Same(const T& a, const T& b) {
  if constexpr (Number<T>) {
    return Bits(a) == Bits(b);
  } else {
    return a == b;
  }
}

template <class T>
std::size_t Hash(const T& value) {
  if constexpr (Number<T>) {
    return Bits(value);
  } else if constexpr (Blob<T>) {
    return std::hash<std::string_view>()(Chars(value));
  } else {
    return value.GetHashCode();
  }
}

inline std::size_t Mix(std::size_t hash, std::size_t next) { return (std::rotl(hash, 5) ^ next) * 0x9E3779B1u; }

// The standard JSON mapping.
std::string ToJson(bool value);
std::string ToJson(std::int32_t value);
std::string ToJson(std::int64_t value);
std::string ToJson(float value);
std::string ToJson(double value);
std::string ToJson(const std::string& value);
std::string ToJson(const std::vector<std::uint8_t>& value);
std::string ToJson(int value, std::span<const EnumValueName> names);
inline std::string ToJson(const Message& value) { return value.ToString(); }
template <SchemaEnum E>
std::string ToJson(E value) {
  return ToJson(static_cast<int>(value), SchemaNames(value));
}

/// Adds an element to a JSON array that is still open.
void AppendElement(std::string& json, const std::string& element);
/// Adds a member to a JSON object that is still open; `key` is JSON, and is quoted when it is not a string.
void AppendMember(std::string& json, const std::string& key, const std::string& value);

}  // namespace orvessa::engine::wire
