#include "platform/cloud/model/selection.h"

#include <algorithm>

#include "platform/cloud/model/path.h"

namespace orvessa::cloud {
namespace {

bool Passes(const Map& fields, const Filter& filter) {
  const Value* value = FindField(fields, filter.field);
  if (!value || KindOf(*value) != KindOf(filter.operand)) return false;
  const std::weak_ordering order = Compare(*value, filter.operand);
  switch (filter.comparison) {
    case Comparison::Equal:
      return order == 0;
    case Comparison::Less:
      return order < 0;
    case Comparison::LessOrEqual:
      return order <= 0;
    case Comparison::Greater:
      return order > 0;
    case Comparison::GreaterOrEqual:
      return order >= 0;
  }
  return false;
}

}  // namespace

Selection Selection::OfDocument(std::string_view path) {
  return {.collection = std::string(ParentPath(path)), .documentId = std::string(LastName(path))};
}

std::string Selection::Path() const { return documentId ? JoinPath(collection, *documentId) : collection; }

bool Selection::Covers(std::string_view documentPath) const {
  return ParentPath(documentPath) == collection && (!documentId || LastName(documentPath) == *documentId);
}

bool Selection::Matches(const Map& fields) const {
  return (!orderBy || FindField(fields, *orderBy)) &&
         std::ranges::all_of(filters, [&](const Filter& filter) { return Passes(fields, filter); });
}

const std::string* Selection::SortField() const {
  if (orderBy) return &*orderBy;
  const auto range = std::ranges::find_if(filters, [](const Filter& f) { return f.comparison != Comparison::Equal; });
  return range != filters.end() ? &range->field : nullptr;
}

std::vector<StoredDocument> Selection::Apply(std::vector<StoredDocument> candidates) const {
  std::erase_if(candidates, [this](const StoredDocument& document) { return !Matches(document.fields); });
  const std::string* field = SortField();
  std::ranges::stable_sort(candidates, [&](const StoredDocument& a, const StoredDocument& b) {
    std::weak_ordering order = std::weak_ordering::equivalent;
    if (field) order = Compare(*FindField(a.fields, *field), *FindField(b.fields, *field));
    if (order == 0) order = a.sequence <=> b.sequence;
    return descending ? order > 0 : order < 0;
  });
  if (limit && candidates.size() > *limit) candidates.resize(*limit);
  return candidates;
}

}  // namespace orvessa::cloud
