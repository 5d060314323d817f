/*
 * Evaluates a selection over documents in memory: it filters them, sorts the matches and cuts them
 * to the limit. The variants of `Apply`, `ApplyByKey` and `Arrange` all end in one template,
 * `ApplyTo`, and differ only in how a document's values are found: in its decoded fields, in its
 * decoded keys, or in a list beside it. `NamedFields` first resolves which fields are read, so
 * that each is looked up once a document. `Encoded` and `EncodedView` prepare documents for this
 * by decoding just the top-level fields that the selection reads.
 */
#include "platform/cloud/model/selection.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/cloud/model/path.h"

namespace orvessa::cloud {
namespace {

/// Whether a document's value of the filter's field, if it has one, passes it.
bool Passes(const Value* value, const Filter& filter) {
  // A missing field or one of another kind fails every comparison, so the number 5 does not pass a
  // filter whose operand is a text, and `Compare` sees only values of one kind.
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
  // The parent must be equal, not just a prefix: a selection of "a" covers "a/b" but not
  // "a/b/c/d", whose parent is "a/b/c".
  return ParentPath(documentPath) == collection && (!documentId || LastName(documentPath) == *documentId);
}

bool Selection::Matches(const Map& fields) const {
  // A document without the field of the explicit order is no match, even if it passes all filters.
  // `ApplyTo` makes the same test on values already found, so the two must change together.
  return (!orderBy || FindField(fields, *orderBy)) && std::ranges::all_of(filters, [&](const Filter& filter) {
           return Passes(FindField(fields, filter.field), filter);
         });
}

const std::string* Selection::SortField() const {
  if (orderBy) return &*orderBy;
  // Without an explicit order, the first filter that is not an equality gives the sorting field.
  // With equalities alone there is none, and the sequences decide. The pointer leads into this
  // selection.
  const auto range = std::ranges::find_if(filters, [](const Filter& f) { return f.comparison != Comparison::Equal; });
  return range != filters.end() ? &range->field : nullptr;
}

namespace {

/// The fields that a selection reads of each document, each named once, and which of them each filter, the order and
/// the sorting read.
struct NamedFields {
  // Converted to the largest `std::size_t`, which is no place in `names`.
  static constexpr std::size_t kNone = -1;
  std::vector<std::string_view> names;
  std::vector<std::size_t> ofFilter;
  std::size_t order = kNone, sort = kNone;

  explicit NamedFields(const Selection& selection) {
    // Gives a name's place, adding it if it is new. Filters on "status" and "createdAt" with an
    // order by "createdAt" give the names {status, createdAt}, `ofFilter` {0, 1}, and 1 for both
    // `order` and `sort`. The names are views into the selection, which must outlive them.
    const auto place = [&](std::string_view name) {
      const auto found = std::ranges::find(names, name);
      if (found != names.end()) return static_cast<std::size_t>(found - names.begin());
      names.push_back(name);
      return names.size() - 1;
    };
    for (const Filter& filter : selection.filters) ofFilter.push_back(place(filter.field));
    if (selection.orderBy) order = place(*selection.orderBy);
    if (const std::string* field = selection.SortField()) sort = place(*field);
  }
};

/// Whether a document that the selection takes comes before another in its result, by their values of its sorting
/// field (none where it has none) and their sequences.
bool Precedes(const Selection& selection, const Value* aKey, std::int64_t aSequence, const Value* bKey,
              std::int64_t bSequence) {
  std::weak_ordering order = std::weak_ordering::equivalent;
  if (aKey && bKey) order = Compare(*aKey, *bKey);
  // Equal keys, or a missing one, leave the choice to the sequence. Descending turns this around
  // too, so among equal keys the higher sequence then comes first.
  if (order == 0) order = aSequence <=> bSequence;
  return selection.descending ? order > 0 : order < 0;
}

/// `find(candidate, i, found)` sets each of `found` to the candidate's value of the field that `named.names` names in
/// the same place, or null, where `i` is its place among those given; the values stay where they are meanwhile.
template <class Document, class Find>
std::vector<Document> ApplyTo(const Selection& selection, std::vector<Document> candidates, const NamedFields& named,
                              Find find) {
  // Each field that it reads is found once a document, as is each one's value of the sorting field, which a match
  // holds, rather than at each comparison. Moving a document keeps its fields where they are.
  const bool hasSortField = named.sort != NamedFields::kNone;
  // `found` is reused for each candidate, so `find` must set every entry, or a value of the
  // previous document would remain.
  std::vector<const Value*> found(named.names.size()), keys;
  if (hasSortField) keys.reserve(candidates.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    find(std::as_const(candidates[i]), i, found);
    bool matches = named.order == NamedFields::kNone || found[named.order];
    for (std::size_t j = 0; j < selection.filters.size() && matches; ++j) {
      matches = Passes(found[named.ofFilter[j]], selection.filters[j]);
    }
    if (!matches) continue;
    if (hasSortField) keys.push_back(found[named.sort]);
    // Matches close up towards the front, and `keys` grows in step, so that `keys[k]` belongs to
    // `candidates[k]`. With matches at 0, 2 and 3, the last two move to 1 and 2. The test avoids
    // moving a document onto itself.
    if (kept != i) candidates[kept] = std::move(candidates[i]);
    ++kept;
  }
  candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(kept), candidates.end());
  const auto precedes = [&](std::size_t a, std::size_t b) {
    return Precedes(selection, hasSortField ? keys[a] : nullptr, candidates[a].sequence,
                    hasSortField ? keys[b] : nullptr, candidates[b].sequence);
  };
  // Read through an index, they mostly come in order already.
  bool isSorted = true;
  // Only a pair in the wrong order counts against it: neighbours that compare as equal are in
  // order.
  for (std::size_t i = 1; i < candidates.size() && isSorted; ++i) isSorted = !precedes(i, i - 1);
  if (!isSorted) {
    // The places are sorted rather than the documents, because `precedes` looks up key and
    // sequence by place: moving documents during the sort would part them from their keys. They
    // are moved once the order is settled.
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::stable_sort(order, precedes);
    std::vector<Document> sorted;
    sorted.reserve(candidates.size());
    for (const std::size_t i : order) sorted.push_back(std::move(candidates[i]));
    candidates = std::move(sorted);
  }
  // The cut must follow the sorting, since the first documents of the result may be anywhere among
  // the candidates.
  if (selection.limit && candidates.size() > *selection.limit) candidates.resize(*selection.limit);
  return candidates;
}

/// The top-level name of a dotted path.
std::string_view TopName(std::string_view path) { return path.substr(0, path.find('.')); }

/// Of documents whose fields, or keys, `fieldsOf` gives.
template <class Document, class FieldsOf>
std::vector<Document> ApplyToFields(const Selection& selection, std::vector<Document> candidates, FieldsOf fieldsOf) {
  const NamedFields named(selection);
  return ApplyTo(selection, std::move(candidates), named,
                 [&](const Document& candidate, std::size_t, std::vector<const Value*>& found) {
                   const Map& fields = fieldsOf(candidate);
                   for (std::size_t j = 0; j < found.size(); ++j) found[j] = FindField(fields, named.names[j]);
                 });
}

/// Of documents of which the selection reads one field, at `keys`.
template <class Document>
std::vector<Document> ApplyToKeys(const Selection& selection, std::vector<Document> candidates,
                                  std::span<const Value> keys) {
  // The count must agree even when the selection reads no field and the keys go unused.
  if (keys.size() != candidates.size()) throw std::invalid_argument("A key is needed for each document");
  const NamedFields named(selection);
  // With one name at most, the filters, order and sorting all read place 0, so one key a document
  // is enough.
  if (named.names.size() > 1) throw std::invalid_argument("The selection reads more than one field");
  return ApplyTo(selection, std::move(candidates), named,
                 [&](const Document&, std::size_t i, std::vector<const Value*>& found) {
                   // A given key is never null and so counts as a field that the document has. The
                   // caller must therefore leave out documents without the field.
                   if (!found.empty()) found[0] = &keys[i];
                 });
}

}  // namespace

std::vector<StoredDocument> Selection::Apply(std::vector<StoredDocument> candidates) const {
  return ApplyToFields(*this, std::move(candidates),
                       [](const StoredDocument& document) -> const Map& { return document.fields; });
}

std::vector<EncodedDocument> Selection::Apply(std::vector<EncodedDocument> candidates) const {
  // The keys must hold each field that this selection reads, as `Encoded` makes them. A field
  // missing there counts as missing from the document, which then drops out.
  return ApplyToFields(*this, std::move(candidates),
                       [](const EncodedDocument& document) -> const Map& { return document.keys; });
}

std::vector<EncodedDocumentView> Selection::Apply(std::vector<EncodedDocumentView> candidates) const {
  return ApplyToFields(*this, std::move(candidates),
                       [](const EncodedDocumentView& document) -> const Map& { return document.keys; });
}

std::vector<EncodedDocument> Selection::ApplyByKey(std::vector<EncodedDocument> candidates,
                                                   std::span<const Value> keys) const {
  // Each key belongs to the candidate in the same place as given, before any are dropped or
  // sorted.
  return ApplyToKeys(*this, std::move(candidates), keys);
}

std::vector<EncodedDocumentView> Selection::ApplyByKey(std::vector<EncodedDocumentView> candidates,
                                                       std::span<const Value> keys) const {
  return ApplyToKeys(*this, std::move(candidates), keys);
}

std::vector<std::size_t> Selection::Arrange(std::span<const Map* const> keys,
                                            std::span<const std::int64_t> sequences) const {
  if (keys.size() != sequences.size()) throw std::invalid_argument("A sequence is needed for each document");
  // Stands in for a document: `ApplyTo` itself needs only `sequence`, and `place` leads back to
  // the keys.
  struct Place {
    std::size_t place;
    std::int64_t sequence;
  };
  std::vector<Place> candidates;
  candidates.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) candidates.push_back({i, sequences[i]});
  // Gives the matches' original places in the order of the result: if of three documents the
  // second fails a filter and the third precedes the first, that is {2, 0}. Each pointer in `keys`
  // is followed, so none may be null.
  const std::vector<Place> arranged =
      ApplyToFields(*this, std::move(candidates), [&](const Place& place) -> const Map& { return *keys[place.place]; });
  std::vector<std::size_t> places;
  places.reserve(arranged.size());
  for (const Place& place : arranged) places.push_back(place.place);
  return places;
}

bool Selection::Precedes(const Map& aKeys, std::int64_t aSequence, const Map& bKeys, std::int64_t bSequence) const {
  const std::string* field = SortField();
  // The qualified name reaches the free function, which this member would otherwise hide. Neither
  // document is tested against the filters here.
  return cloud::Precedes(*this, field ? FindField(aKeys, *field) : nullptr, aSequence,
                         field ? FindField(bKeys, *field) : nullptr, bSequence);
}

bool Selection::IsKey(std::string_view name) const {
  // Top-level names are compared because a field is decoded whole: an order by "a.b" makes "a" a
  // key. The sorting field needs no test of its own, as it comes from the order or a filter.
  return (orderBy && TopName(*orderBy) == name) ||
         std::ranges::any_of(filters, [&](const Filter& filter) { return TopName(filter.field) == name; });
}

void Selection::AddKeyNames(std::vector<std::string_view>& names) const {
  const auto add = [&](std::string_view field) {
    const std::string_view name = TopName(field);
    // Names already in the list are not repeated, so one list can gather the keys of several
    // selections. The views added point into this one, which must outlive them.
    if (std::ranges::find(names, name) == names.end()) names.push_back(name);
  };
  if (orderBy) add(*orderBy);
  for (const Filter& filter : filters) add(filter.field);
}

EncodedDocument Selection::Encoded(std::string path, std::string fields, std::int64_t sequence) const {
  // The keys are decoded before `fields` is moved into the result; afterwards its text could no
  // longer be relied on.
  Map keys = DecodeSomeFields(fields, [this](std::string_view name) { return IsKey(name); });
  return {std::move(path), std::move(fields), sequence, std::move(keys)};
}

EncodedDocumentView Selection::EncodedView(std::string_view path, std::string_view fields,
                                           std::int64_t sequence) const {
  Map keys = DecodeSomeFields(fields, [this](std::string_view name) { return IsKey(name); });
  // Path and fields are passed on as views, so the text behind them must outlive the result.
  return {path, fields, sequence, std::move(keys)};
}

}  // namespace orvessa::cloud
