#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/cloud/record.h"

namespace orvessa::cloud {

/// A document as the backend holds it.
struct StoredDocument {
  std::string path;
  Map fields;
  std::int64_t sequence = 0;  ///< Rises with each document created; it orders those that a query leaves unordered.

  bool operator==(const StoredDocument&) const = default;
};
BOOST_DESCRIBE_STRUCT(StoredDocument, (), (path, fields, sequence))

/// A document as it is stored and travels: its fields in the typed JSON form of `Encode`, of which `keys` holds,
/// decoded, those that a selection filters and sorts by (empty where a store selected by the index's place alone, or
/// answered from what it kept of an earlier read).
struct EncodedDocument {
  std::string path;
  std::string fields;
  std::int64_t sequence = 0;
  Map keys = {};
};
BOOST_DESCRIBE_STRUCT(EncodedDocument, (), (path, fields, sequence))

/// The same, its path and fields where whoever read it keeps them, so that an answer that passes them on copies them
/// only into itself.
struct EncodedDocumentView {
  std::string_view path;
  std::string_view fields;
  std::int64_t sequence = 0;
  Map keys = {};
};

enum class Comparison { Equal, Less, LessOrEqual, Greater, GreaterOrEqual };

/// Holds for a document whose field exists, is of the operand's kind and compares as asked.
struct Filter {
  std::string field;  ///< A dotted path.
  Comparison comparison = Comparison::Equal;
  Value operand;
};
BOOST_DESCRIBE_STRUCT(Filter, (), (field, comparison, operand))

/// What a read or a listener asks for: one document, or those of a collection that pass the filters.
struct Selection {
  std::string collection;
  std::optional<std::string> documentId = {};
  std::vector<Filter> filters = {};
  std::optional<std::string> orderBy = {};  ///< A document without this field is left out.
  bool descending = false;
  std::optional<std::size_t> limit = {};

  static Selection OfDocument(std::string_view path);

  /// The document's path, or the collection's.
  std::string Path() const;
  /// Whether a write to this document can change the result.
  bool Covers(std::string_view documentPath) const;
  bool Matches(const Map& fields) const;
  /// The field that orders the result: `orderBy`, else that of the first range filter, else null.
  const std::string* SortField() const;
  /// Filters, sorts and cuts covered documents.
  std::vector<StoredDocument> Apply(std::vector<StoredDocument> candidates) const;
  /// The same by their keys.
  std::vector<EncodedDocument> Apply(std::vector<EncodedDocument> candidates) const;
  std::vector<EncodedDocumentView> Apply(std::vector<EncodedDocumentView> candidates) const;
  /// The same for documents of which the selection reads one field only, whose values are `keys`, one for each
  /// candidate in their order, rather than their keys: as a store finds them through the index of that field.
  std::vector<EncodedDocument> ApplyByKey(std::vector<EncodedDocument> candidates, std::span<const Value> keys) const;
  std::vector<EncodedDocumentView> ApplyByKey(std::vector<EncodedDocumentView> candidates,
                                              std::span<const Value> keys) const;
  /// The same for candidates given by their keys (as `EncodedDocument::keys` holds them) and sequences, one of each
  /// for each: the places among them of those in the result, in its order.
  std::vector<std::size_t> Arrange(std::span<const Map* const> keys, std::span<const std::int64_t> sequences) const;
  /// Of two documents that the selection takes, by their keys and sequences: whether the first comes before the
  /// second in the result, as `Apply` orders it. One that comes neither before nor after another follows it there
  /// when it came after it among the candidates.
  bool Precedes(const Map& aKeys, std::int64_t aSequence, const Map& bKeys, std::int64_t bSequence) const;
  /// Whether a document's top-level field of this name takes part in filtering or sorting.
  bool IsKey(std::string_view name) const;
  /// Adds to `names` each name for which `IsKey` holds that it lacks: views into this selection.
  void AddKeyNames(std::vector<std::string_view>& names) const;
  /// Of its stored fields, with the keys decoded; throws `ConversionError` when the fields are damaged.
  EncodedDocument Encoded(std::string path, std::string fields, std::int64_t sequence) const;
  EncodedDocumentView EncodedView(std::string_view path, std::string_view fields, std::int64_t sequence) const;
};
BOOST_DESCRIBE_STRUCT(Selection, (), (collection, documentId, filters, orderBy, descending, limit))

}  // namespace orvessa::cloud
