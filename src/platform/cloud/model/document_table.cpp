#include "platform/cloud/model/document_table.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/cloud/model/field_index.h"
#include "platform/cloud/model/path.h"

namespace orvessa::cloud {
namespace {

constexpr sqlite::Sql kSchema = R"(
  CREATE TABLE IF NOT EXISTS documents (
    id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, collection TEXT NOT NULL, sequence INTEGER, fields TEXT NOT NULL);
  CREATE INDEX IF NOT EXISTS documents_by_collection ON documents (collection);
  CREATE TABLE IF NOT EXISTS field_index (
    collection TEXT, field TEXT, kind INTEGER, key BLOB, document INTEGER REFERENCES documents ON DELETE CASCADE,
    PRIMARY KEY (collection, field, kind, key, document)) WITHOUT ROWID;
  CREATE INDEX IF NOT EXISTS field_index_by_document ON field_index (document);
)";

/// A place in the index. SQLite orders keys of one kind as `Compare` does; all arrays, and all maps, share one key.
struct IndexKey {
  std::int64_t kind;
  sqlite::Parameter key;
};

// SQLite sorts numbers before texts, and texts before blobs.
constexpr double kBelowEveryKey = -std::numeric_limits<double>::infinity();
constexpr sqlite::Blob kAboveEveryKey{};

IndexKey KeyOf(const Value& value) {
  const ValueKind kind = KindOf(value);
  sqlite::Parameter key = std::int64_t{0};
  if (kind == ValueKind::Bool) key = std::int64_t{value.AsBool()};
  if (kind == ValueKind::Number) key = value.AsDouble();
  if (kind == ValueKind::Time) key = value.AsTime().UnixMicroseconds();
  if (kind == ValueKind::String) key = std::string_view(value.AsString());
  return {static_cast<std::int64_t>(kind), key};
}

/// The stretch of the index, ends included, that holds every match.
std::pair<IndexKey, IndexKey> IndexRange(const Selection& selection, std::string_view field) {
  const IndexBounds bounds = BoundsOf(selection, field);
  std::optional<IndexKey> low = bounds.low ? std::optional(KeyOf(*bounds.low)) : std::nullopt;
  std::optional<IndexKey> high = bounds.high ? std::optional(KeyOf(*bounds.high)) : std::nullopt;
  constexpr auto kLastKind = static_cast<std::int64_t>(ValueKind::Instruction);
  return {low.value_or(IndexKey{high ? high->kind : 0, kBelowEveryKey}),
          high.value_or(IndexKey{low ? low->kind : kLastKind, kAboveEveryKey})};
}

[[noreturn]] void ThrowDamaged(const sqlite::Rows& row) {
  throw sqlite::DatabaseError("The document " + row.Text(0) + " is damaged", true);
}

/// Of a row that begins with path, fields and sequence.
template <class Document>
Document ReadDocument(const sqlite::Rows& row, const Selection& selection);

template <>
StoredDocument ReadDocument(const sqlite::Rows& row, const Selection&) {
  try {
    Value fields = Decode(row.View(1));
    if (Map* map = fields.TryGet<Map>()) return {row.Text(0), std::move(*map), row.Int(2)};
  } catch (const ConversionError&) {
    // Reported below, as damage to the file.
  }
  ThrowDamaged(row);
}

template <>
EncodedDocument ReadDocument(const sqlite::Rows& row, const Selection& selection) {
  try {
    return selection.Encoded(row.Text(0), row.Text(1), row.Int(2));
  } catch (const ConversionError&) {
    ThrowDamaged(row);
  }
}

/// Whether the selection filters and sorts by `field` alone, so that a document's keys are that field.
bool IsOnlyKey(const Selection& selection, std::string_view field) {
  return (!selection.orderBy || *selection.orderBy == field) &&
         std::ranges::all_of(selection.filters, [&](const Filter& filter) { return filter.field == field; });
}

/// The value of an index key, for the kinds whose key is the value itself.
std::optional<Value> ValueOfKey(std::int64_t kind, const sqlite::Rows& row, int column) {
  switch (static_cast<ValueKind>(kind)) {
    case ValueKind::Bool:
      return Value(row.Int(column) != 0);
    case ValueKind::Time:
      return Value(DateTime::FromUnixMicroseconds(row.Int(column)));
    case ValueKind::String:
      return Value(row.Text(column));
    default:
      return std::nullopt;
  }
}

const Map& KeysOf(const StoredDocument& document) { return document.fields; }
const Map& KeysOf(const EncodedDocument& document) { return document.keys; }

}  // namespace

DocumentTable::DocumentTable(sqlite::Database& database) : database_(database) { database_.ExecuteScript(kSchema); }

std::optional<StoredDocument> DocumentTable::Get(std::string_view path) {
  auto rows = database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE path = ?", {path});
  return rows.Next() ? std::optional(ReadDocument<StoredDocument>(rows, {})) : std::nullopt;
}

std::optional<std::string> DocumentTable::GetEncoded(std::string_view path) {
  auto rows = database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE path = ?", {path});
  return rows.Next() ? std::optional(rows.Text(1)) : std::nullopt;
}

std::vector<StoredDocument> DocumentTable::Find(const Selection& selection) {
  return FindAs<StoredDocument>(selection);
}

std::vector<EncodedDocument> DocumentTable::FindEncoded(const Selection& selection) {
  return FindAs<EncodedDocument>(selection);
}

template <class Document>
std::vector<Document> DocumentTable::FindAs(const Selection& selection) {
  std::vector<Document> candidates;
  if (selection.documentId) {
    auto rows = database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE path = ?",
                                {selection.Path()});
    if (rows.Next()) candidates.push_back(ReadDocument<Document>(rows, selection));
  } else if (const std::string* field = ChooseIndex(selection)) {
    candidates = FindByIndex<Document>(selection, *field);
  } else {
    auto rows = database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE collection = ?",
                                {selection.collection});
    while (rows.Next()) candidates.push_back(ReadDocument<Document>(rows, selection));
  }
  return selection.Apply(std::move(candidates));
}

template <class Document>
std::vector<Document> DocumentTable::FindByIndex(const Selection& selection, const std::string& field) {
  constexpr sqlite::Sql kAscending = R"(
    SELECT path, fields, coalesce(sequence, id), kind, key
    FROM field_index i JOIN documents ON id = document
    WHERE i.collection = ? AND field = ? AND (kind, key) >= (?, ?) AND (kind, key) <= (?, ?) ORDER BY kind, key)";
  constexpr sqlite::Sql kDescending = R"(
    SELECT path, fields, coalesce(sequence, id), kind, key
    FROM field_index i JOIN documents ON id = document
    WHERE i.collection = ? AND field = ? AND (kind, key) >= (?, ?) AND (kind, key) <= (?, ?)
    ORDER BY kind DESC, key DESC)";
  const auto [low, high] = IndexRange(selection, field);
  auto rows = database_.Query(selection.descending ? kDescending : kAscending,
                              {selection.collection, field, low.kind, low.key, high.kind, high.key});

  // When the index gives the result's order, reading can stop at the limit, once all ties of the last key are in.
  // The key of a row is only looked at from the last match within the limit on, as few reads reach it.
  const bool canStop = selection.limit && selection.SortField() && *selection.SortField() == field;
  const auto keyOf = [&rows] { return fmt::format("{}:{}", rows.Int(3), rows.View(4)); };
  // Stored fields that only pass on need not be read here when the index holds their one key: whoever reads them
  // checks them.
  const bool mayKeyByIndex = IsOnlyKey(selection, field);
  std::vector<Document> matches;
  std::string lastKey;
  while (rows.Next()) {
    if (canStop && matches.size() >= *selection.limit && keyOf() != lastKey) break;
    Document document = [&] {
      if constexpr (std::is_same_v<Document, EncodedDocument>) {
        if (std::optional<Value> key = mayKeyByIndex ? ValueOfKey(rows.Int(3), rows, 4) : std::nullopt) {
          EncodedDocument keyed{rows.Text(0), rows.Text(1), rows.Int(2)};
          SetField(keyed.keys, field, std::move(*key));
          return keyed;
        }
      }
      return ReadDocument<Document>(rows, selection);
    }();
    if (!selection.Matches(KeysOf(document))) continue;
    matches.push_back(std::move(document));
    if (canStop && matches.size() == *selection.limit) lastKey = keyOf();
  }
  return matches;
}

void DocumentTable::ForEachBelow(std::string_view path, const std::function<void(StoredDocument)>& visit) {
  // "0" is the character after "/".
  auto rows = path.empty() ? database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents ORDER BY path")
                           : database_.Query(R"(SELECT path, fields, coalesce(sequence, id) FROM documents
                                                WHERE path = ?1 OR (path > ?1 || '/' AND path < ?1 || '0') ORDER BY path)",
                                             {path});
  while (rows.Next()) visit(ReadDocument<StoredDocument>(rows, {}));
}

std::size_t DocumentTable::Put(std::string_view path, const Map& fields, std::optional<std::int64_t> sequence,
                               std::optional<std::string_view> asEncoded) {
  std::string encoding;
  const std::string_view encoded = asEncoded ? *asEncoded : std::string_view(encoding = Encode(fields));
  const std::string_view collection = ParentPath(path);
  const std::int64_t id =
      database_
          .QueryInt(R"(INSERT INTO documents (path, collection, sequence, fields) VALUES (?1, ?2, ?3, ?4)
                       ON CONFLICT (path) DO UPDATE SET sequence = ?3, fields = ?4 RETURNING id)",
                    {path, collection, sequence ? sqlite::Parameter(*sequence) : nullptr, encoded})
          .value();
  database_.Execute("DELETE FROM field_index WHERE document = ?", {id});
  for (const std::string_view field : kIndexedFields) {
    const Value* value = FindField(fields, field);
    if (!value) continue;
    const IndexKey place = KeyOf(*value);
    database_.Execute("INSERT INTO field_index VALUES (?, ?, ?, ?, ?)", {collection, field, place.kind, place.key, id});
  }
  return encoded.size();
}

void DocumentTable::Erase(std::string_view path) { database_.Execute("DELETE FROM documents WHERE path = ?", {path}); }

}  // namespace orvessa::cloud
