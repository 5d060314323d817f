#pragma once

#include <array>

#include "platform/cloud/model/selection.h"

namespace orvessa::cloud {

/// The fields that a store of documents indexes. A query on any other field still works: it reads its whole
/// collection. A field added here is indexed only for documents written afterwards, so existing stores need their
/// documents rewritten.
inline constexpr std::array<std::string_view, 4> kIndexedFields{"createdAt", "startedAt", "status",
                                                                "trainingPlanReference.planId"};

bool IsIndexed(std::string_view field);
/// Of a document's encoded fields, those that the index needs, decoded; the others stay unread.
class EncodedMap;
Map IndexedFieldsOf(const EncodedMap& fields);
/// The indexed field through which a selection is best read, or null when it must read its whole collection.
const std::string* ChooseIndex(const Selection& selection);

/// The stretch of a field's index, ends included, that holds every match of a selection: the operands of its filters on
/// the field (of several on one side, the last), null for an open end. Every match has the kind of a closed end.
struct IndexBounds {
  const Value* low = nullptr;
  const Value* high = nullptr;
};
IndexBounds BoundsOf(const Selection& selection, std::string_view field);

}  // namespace orvessa::cloud
