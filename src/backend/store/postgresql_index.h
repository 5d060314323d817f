#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/cloud/model/field_index.h"
#include "platform/cloud/model/selection.h"

namespace orvessa::backend {

/// A place in the field index: a kind, and in it a number or a text (the other one 0 or empty). The order of these
/// triples is the order of `Compare` within a kind; all arrays, and all maps, share one place.
struct IndexKey {
  std::int64_t kind;
  double number = 0;
  std::string_view text = {};

  bool operator==(const IndexKey&) const = default;
};

/// The columns of `documents` that hold the documents' places under each of `cloud::kIndexedFields`, in its order: for
/// a name C, `C_kind` (null where the document lacks the field), `C_number` and `C_text`, which the index
/// `documents_by_C` orders by (collection, C_kind, C_number, C_text, id) over the documents that have the field.
inline constexpr std::array<std::string_view, 4> kIndexColumns{"created_at", "started_at", "status", "plan_id"};
static_assert(cloud::kIndexedFields ==
                  std::array<std::string_view, 4>{"createdAt", "startedAt", "status", "trainingPlanReference.planId"},
              "a field indexed anew needs columns of its own, which a new version of the schema makes and fills");

/// The position of an indexed field among `cloud::kIndexedFields`, and so of its columns among `kIndexColumns`.
std::size_t IndexedFieldNumber(std::string_view field);

/// The value's place; its text points into the value.
IndexKey KeyOf(const cloud::Value& value);

/// The first and last places that the selection's filters on the field let through.
std::pair<IndexKey, IndexKey> IndexRange(const cloud::Selection& selection, std::string_view field);

/// Whether the selection filters and sorts by no field but the index's, whose place in the index then tells all that
/// it needs of a document.
bool IsOnlyKey(const cloud::Selection& selection, std::string_view field);

/// The value at a place in the index, for the kinds whose place is the value itself: truth values, texts, and times
/// while their microseconds fit a double exactly. A number's place may have been an integer or a double, and is not.
std::optional<cloud::Value> ValueOfKey(const IndexKey& key);

}  // namespace orvessa::backend
