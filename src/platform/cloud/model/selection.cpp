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

namespace {

template <class Document, class FieldsOf>
std::vector<Document> ApplyTo(const Selection& selection, std::vector<Document> candidates, FieldsOf fieldsOf) {
  std::erase_if(candidates, [&](const Document& document) { return !selection.Matches(fieldsOf(document)); });
  // Each one's value of the sorting field, which a match holds, found once rather than at each comparison.
  const std::string* field = selection.SortField();
  std::vector<const Value*> keys;
  if (field) {
    keys.reserve(candidates.size());
    for (const Document& document : candidates) keys.push_back(FindField(fieldsOf(document), *field));
  }
  const auto precedes = [&](std::size_t a, std::size_t b) {
    std::weak_ordering order = std::weak_ordering::equivalent;
    if (field) order = Compare(*keys[a], *keys[b]);
    if (order == 0) order = candidates[a].sequence <=> candidates[b].sequence;
    return selection.descending ? order > 0 : order < 0;
  };
  // Read through an index, they mostly come in order already.
  bool isSorted = true;
  for (std::size_t i = 1; i < candidates.size() && isSorted; ++i) isSorted = !precedes(i, i - 1);
  if (!isSorted) {
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::stable_sort(order, precedes);
    std::vector<Document> sorted;
    sorted.reserve(candidates.size());
    for (const std::size_t i : order) sorted.push_back(std::move(candidates[i]));
    candidates = std::move(sorted);
  }
  if (selection.limit && candidates.size() > *selection.limit) candidates.resize(*selection.limit);
  return candidates;
}

/// The top-level name of a dotted path.
std::string_view TopName(std::string_view path) { return path.substr(0, path.find('.')); }

}  // namespace

std::vector<StoredDocument> Selection::Apply(std::vector<StoredDocument> candidates) const {
  return ApplyTo(*this, std::move(candidates),
                 [](const StoredDocument& document) -> const Map& { return document.fields; });
}

std::vector<EncodedDocument> Selection::Apply(std::vector<EncodedDocument> candidates) const {
  return ApplyTo(*this, std::move(candidates),
                 [](const EncodedDocument& document) -> const Map& { return document.keys; });
}

bool Selection::IsKey(std::string_view name) const {
  return (orderBy && TopName(*orderBy) == name) ||
         std::ranges::any_of(filters, [&](const Filter& filter) { return TopName(filter.field) == name; });
}

EncodedDocument Selection::Encoded(std::string path, std::string fields, std::int64_t sequence) const {
  Map keys = DecodeSomeFields(fields, [this](std::string_view name) { return IsKey(name); });
  return {std::move(path), std::move(fields), sequence, std::move(keys)};
}

}  // namespace orvessa::cloud
