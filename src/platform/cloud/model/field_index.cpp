/*
 * Decides which fields of a document are indexed and how a selection can be read through one of
 * them: `ChooseIndex` picks the field, and `BoundsOf` then gives the stretch of its index to read.
 */
#include "platform/cloud/model/field_index.h"

#include <algorithm>

#include "platform/cloud/encoded_parts.h"

namespace orvessa::cloud {

bool IsIndexed(std::string_view field) { return std::ranges::find(kIndexedFields, field) != kIndexedFields.end(); }

Map IndexedFieldsOf(const EncodedMap& fields) {
  Map indexed;
  for (const std::string_view field : kIndexedFields) {
    // A dotted field is decoded with its whole top-level field, once even if several indexed paths
    // begin with it.
    const std::string_view top = field.substr(0, field.find('.'));
    if (indexed.contains(top)) continue;
    if (const auto value = fields.Find(top)) indexed.emplace(std::string(top), Decode(*value));
  }
  return indexed;
}

const std::string* ChooseIndex(const Selection& selection) {
  for (const Filter& filter : selection.filters) {
    if (IsIndexed(filter.field)) return &filter.field;
  }
  return selection.orderBy && IsIndexed(*selection.orderBy) ? &*selection.orderBy : nullptr;
}

IndexBounds BoundsOf(const Selection& selection, std::string_view field) {
  IndexBounds bounds;
  for (const Filter& filter : selection.filters) {
    if (filter.field != field) continue;
    using enum Comparison;
    // An equality closes both ends. A strict comparison includes its operand too, so "greater than
    // 5" still spans the 5s, which the filter itself must drop.
    if (filter.comparison != Less && filter.comparison != LessOrEqual) bounds.low = &filter.operand;
    if (filter.comparison != Greater && filter.comparison != GreaterOrEqual) bounds.high = &filter.operand;
  }
  return bounds;
}

}  // namespace orvessa::cloud
