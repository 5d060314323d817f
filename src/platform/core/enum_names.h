#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// Names of the values of any scoped enum, with nothing to declare. Covers the values -1 to 255 and every single bit.
namespace orvessa {
namespace detail {

class EnumTable {
 public:
  static constexpr int kCandidateCount = 280;
  static constexpr int Candidate(int index) { return index <= 256 ? index - 1 : 1 << (index - 249); }

  /// Reads the compiler's spelling of the candidates, in which one without a name appears as a cast.
  EnumTable(std::string_view spelling, std::span<const int> candidates);
  std::string Name(int64_t value) const;
  std::optional<int> Parse(std::string_view name, bool ignoreCase) const;

  std::vector<std::pair<int, std::string>> entries;
};

template <auto... Values>
const char* Spell() {
  return __PRETTY_FUNCTION__;
}

template <class E>
const EnumTable& TableOf() {
  static const EnumTable table = []<int... I>(std::integer_sequence<int, I...>) {
    static constexpr int kValues[] = {static_cast<int>(static_cast<E>(EnumTable::Candidate(I)))...};
    return EnumTable(Spell<static_cast<E>(kValues[I])...>(), kValues);
  }(std::make_integer_sequence<int, EnumTable::kCandidateCount>());
  return table;
}

}  // namespace detail

/// The value's name, or its number when it has none.
template <class E>
  requires std::is_enum_v<E>
std::string EnumName(E value) {
  return detail::TableOf<E>().Name(static_cast<int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
  const auto value = detail::TableOf<E>().Parse(name, ignoreCase);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// All named values, rising.
template <class E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& entry : detail::TableOf<E>().entries) values.push_back(static_cast<E>(entry.first));
  return values;
}

/// Whether all bits of `flag` are set.
template <class E>
constexpr bool HasFlag(E flags, E flag) {
  return (static_cast<int64_t>(flags) & static_cast<int64_t>(flag)) == static_cast<int64_t>(flag);
}

}  // namespace orvessa

/// Gives an enum of bits the operators |, & and ~. Use it at namespace scope.
#define ORVESSA_FLAGS(E)                                                                           \
  constexpr E operator|(E a, E b) { return E(static_cast<int64_t>(a) | static_cast<int64_t>(b)); } \
  constexpr E operator&(E a, E b) { return E(static_cast<int64_t>(a) & static_cast<int64_t>(b)); } \
  constexpr E operator~(E a) { return E(~static_cast<int64_t>(a)); }                               \
  constexpr E& operator|=(E& a, E b) { return a = a | b; }                                         \
  constexpr E& operator&=(E& a, E b) { return a = a & b; }
