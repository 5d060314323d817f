/*
 * Reduces values to index keys made of a kind, a number and a text, and works out which stretch of
 * keys a selection can reach. Range ends are built by the same conversion as single keys, so a
 * change to that conversion moves both. The way back must stay its exact inverse or give nothing.
 */
#include "backend/store/postgresql_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/cloud/model/field_index.h"

namespace orvessa::backend {

// Kinds without a branch here keep only their kind, so all values of such a kind share one key.
IndexKey KeyOf(const cloud::Value& value) {
  using cloud::ValueKind;
  const ValueKind kind = cloud::KindOf(value);
  IndexKey key{static_cast<std::int64_t>(kind)};
  if (kind == ValueKind::Bool) key.number = value.AsBool() ? 1 : 0;
  if (kind == ValueKind::Number) key.number = value.AsDouble();
  // Exact to the microsecond for 285 years after 1970; beyond, neighbouring times share a place.
  if (kind == ValueKind::Time) key.number = static_cast<double>(value.AsTime().UnixMicroseconds());
  if (kind == ValueKind::String) key.text = value.AsString();
  return key;
}

// The number is the zero-based position in `kIndexedFields`, so reordering that list renumbers the
// fields.
std::size_t IndexedFieldNumber(std::string_view field) {
  const auto found = std::ranges::find(cloud::kIndexedFields, field);
  if (found == cloud::kIndexedFields.end()) throw std::invalid_argument("Not an indexed field: " + std::string(field));
  return static_cast<std::size_t>(found - cloud::kIndexedFields.begin());
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::pair<IndexKey, IndexKey> IndexRange(const cloud::Selection& selection, std::string_view field) {
  const cloud::IndexBounds bounds = cloud::BoundsOf(selection, field);
  constexpr auto kLastKind = static_cast<std::int64_t>(cloud::ValueKind::Instruction);
  const std::optional<IndexKey> low = bounds.low ? std::optional(KeyOf(*bounds.low)) : std::nullopt;
  const std::optional<IndexKey> high = bounds.high ? std::optional(KeyOf(*bounds.high)) : std::nullopt;
  // An open end stays within the kind of the other bound: with only a low bound of 5, the range
  // runs from {Number, 5} to {Number, infinity}. With neither bound it spans kind 0 to
  // `Instruction`.
  return {low.value_or(IndexKey{high ? high->kind : 0, -kInfinity}),
          high.value_or(IndexKey{low ? low->kind : kLastKind, kInfinity})};
}

// A selection with no filters and no order passes too.
bool IsOnlyKey(const cloud::Selection& selection, std::string_view field) {
  return (!selection.orderBy || *selection.orderBy == field) &&
         std::ranges::all_of(selection.filters, [&](const cloud::Filter& filter) { return filter.field == field; });
}

std::optional<cloud::Value> ValueOfKey(const IndexKey& key) {
  using cloud::ValueKind;
  constexpr double kExact = 9'007'199'254'740'992.0;  // 2^53
  switch (static_cast<ValueKind>(key.kind)) {
    case ValueKind::Bool:
      return cloud::Value(key.number != 0);
    case ValueKind::Time:
      // From 2^53 on, a double no longer tells neighbouring integers apart: 2^53 + 1 rounds to
      // 2^53, hence `>=`. Infinite range ends fail here as well.
      if (key.number != std::trunc(key.number) || std::abs(key.number) >= kExact) return std::nullopt;
      return cloud::Value(DateTime::FromUnixMicroseconds(static_cast<std::int64_t>(key.number)));
    case ValueKind::String:
      return cloud::Value(std::string(key.text));
    default:
      return std::nullopt;
  }
}

}  // namespace orvessa::backend
