#include "platform/cloud/model/document_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>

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
  CREATE TABLE IF NOT EXISTS document_pieces (
    path TEXT NOT NULL REFERENCES documents (path) ON DELETE CASCADE, place INTEGER NOT NULL, hash INTEGER NOT NULL,
    bytes BLOB NOT NULL);
  CREATE UNIQUE INDEX IF NOT EXISTS document_pieces_in_order ON document_pieces (path, place);
)";

/// The pieces of a large document: cut where the 64 bytes before say so, so that a change moves no cut beyond the piece
/// that it falls in and the next, and unchanged text is cut as before; about a kilobyte each, from 256 bytes to 3 KiB,
/// so that a piece fits in a page of the table with others. Text that repeats itself, such as a long list of equal
/// values, may offer no such cut within the longest piece: it is then cut after the smallest rolling sum there, which
/// falls where the repeat changes or at the same place in each repeat, so that an insertion still moves no cut beyond
/// the next change of repeat. A piece's place orders it among the document's pieces: new ones go between those that
/// stay, spaced so that many fit. A piece is known by its size and a hash of its bytes.
constexpr std::size_t kShortestPiece = 256, kLongestPiece = 3072, kRolled = 64;
constexpr std::uint64_t kCutMask = std::uint64_t{0x3FF} << 54;
constexpr std::int64_t kPlaceStep = std::int64_t{1} << 20, kFirstPlaces = std::int64_t{1} << 40;

/// A random number for each byte, which a rolling sum shifts out after 64 bytes.
constexpr std::array<std::uint64_t, 256> kByteNoise = [] {
  std::array<std::uint64_t, 256> noise{};
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (std::uint64_t& each : noise) {
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    each = z ^ (z >> 31);
  }
  return noise;
}();

/// Changes whenever another connection has written the file.
std::int64_t FileVersion(sqlite::Database& database) { return database.QueryInt("PRAGMA data_version").value_or(0); }

std::int64_t HashOf(std::string_view bytes) { return static_cast<std::int64_t>(std::hash<std::string_view>{}(bytes)); }

/// The piece that begins at `start`. Its end depends only on the text from `start` to the longest piece's end, or to
/// the text's end if that comes first.
std::string_view PieceAt(std::string_view text, std::size_t start) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // A cut depends only on the 64 bytes before it, so the first ones of a piece need not be rolled.
  const std::size_t end = std::min(text.size(), start + kLongestPiece);
  std::uint64_t rolling = 0;
  std::size_t i = std::min(end, start + kShortestPiece - kRolled);
  for (const std::size_t checked = std::min(end, start + kShortestPiece); i < checked; ++i) {
    rolling = (rolling << 1) + kByteNoise[bytes[i]];
  }
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
  std::size_t afterLeast = end;
  for (; i < end; ++i) {
    rolling = (rolling << 1) + kByteNoise[bytes[i]];
    if ((rolling & kCutMask) == 0) return text.substr(start, i + 1 - start);
    // The last of equal ones, so that a repeat is cut into pieces as long as it allows.
    if (rolling <= least) least = rolling, afterLeast = i + 1;
  }
  return text.substr(start, (end < text.size() ? afterLeast : end) - start);
}

/// Whether a piece cut by `PieceAt` was cut where its own last 64 bytes say: then its end did not depend on the bytes
/// after it, and the same bytes are cut the same whatever follows them.
bool EndsAtItsOwnCut(std::string_view piece) {
  if (piece.size() <= kShortestPiece || piece.size() > kLongestPiece) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  std::uint64_t rolling = 0;
  for (std::size_t i = piece.size() - kRolled; i < piece.size(); ++i) rolling = (rolling << 1) + kByteNoise[bytes[i]];
  return (rolling & kCutMask) == 0;
}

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

/// Of a row that begins with path, fields and sequence, with the fields as `DocumentTable::FieldsOf` gives them.
template <class Document>
Document ReadDocument(const sqlite::Rows& row, std::string_view encoded, const Selection& selection);

template <>
StoredDocument ReadDocument(const sqlite::Rows& row, std::string_view encoded, const Selection&) {
  try {
    Value fields = Decode(encoded);
    if (Map* map = fields.TryGet<Map>()) return {row.Text(0), std::move(*map), row.Int(2)};
  } catch (const ConversionError&) {
    // Reported below, as damage to the file.
  }
  ThrowDamaged(row);
}

template <>
EncodedDocument ReadDocument(const sqlite::Rows& row, std::string_view encoded, const Selection& selection) {
  try {
    return selection.Encoded(row.Text(0), std::string(encoded), row.Int(2));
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

DocumentTable::DocumentTable(sqlite::Database& database, std::optional<std::size_t> piecesFrom)
    : database_(database), piecesFrom_(piecesFrom) {
  database_.ExecuteScript(kSchema);
}

std::string_view DocumentTable::FieldsOf(const sqlite::Rows& row, SharedText& whole) {
  const std::string_view fields = row.View(1);
  // No map is encoded as nothing, so that stands for a document in pieces.
  if (!fields.empty()) return fields;
  const std::string_view path = row.View(0);
  if (const InPieces* known = Known(path)) {
    whole = known->text;
    return *whole;
  }
  // Room for the document as it was when last known, and then some.
  const auto before = knownByPath_.find(path);
  std::string text;
  text.reserve(before == knownByPath_.end() ? 0 : before->second->text->size() + kLongestPiece);
  InPieces read{.path = std::string(path)};
  for (auto pieces =
           database_.Query("SELECT place, hash, bytes FROM document_pieces WHERE path = ? ORDER BY place", {path});
       pieces.Next();) {
    const std::string_view bytes = pieces.View(2);
    read.pieces.push_back({pieces.Int(0), pieces.Int(1), bytes.size()});
    text += bytes;
  }
  whole = SharedText(std::move(text));
  // What the transaction under way wrote is known once it is kept.
  if (!written_.contains(path)) {
    read.text = whole;
    read.fileVersion = FileVersion(database_);
    Remember(std::move(read));
  }
  return *whole;
}

const DocumentTable::InPieces* DocumentTable::Known(std::string_view path) {
  if (written_.contains(path)) return nullptr;
  const auto known = knownByPath_.find(path);
  if (known == knownByPath_.end() || known->second->fileVersion != FileVersion(database_)) return nullptr;
  known_.splice(known_.begin(), known_, known->second);
  return &known_.front();
}

void DocumentTable::Remember(InPieces document) {
  // Text of large documents that may be asked for again: about a few hundred accounts' insights and ledgers.
  constexpr std::size_t kRememberedBytes = std::size_t{32} << 20;
  Forget(document.path);
  if (!known_.empty() && known_.front().fileVersion != document.fileVersion) {
    // Another connection has written the file since: none of them stands any more.
    known_.clear(), knownByPath_.clear(), knownBytes_ = 0;
  }
  knownBytes_ += document.text->size();
  known_.push_front(std::move(document));
  knownByPath_.emplace(known_.front().path, known_.begin());
  while (knownBytes_ > kRememberedBytes && known_.size() > 1) Forget(known_.back().path);
}

void DocumentTable::Forget(std::string_view path) {
  const auto known = knownByPath_.find(path);
  if (known == knownByPath_.end()) return;
  const auto document = known->second;
  knownBytes_ -= document->text->size();
  knownByPath_.erase(known);
  known_.erase(document);
}

void DocumentTable::EndTransaction(bool kept) {
  for (auto& [path, document] : written_) {
    if (kept && document) {
      Remember(std::move(*document));
    } else {
      // A commit reported as failed may still have landed, so what stood before the transaction is known no more.
      Forget(path);
    }
  }
  written_.clear();
}

std::optional<StoredDocument> DocumentTable::Get(std::string_view path) {
  auto rows = database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE path = ?", {path});
  if (!rows.Next()) return std::nullopt;
  SharedText whole;
  return ReadDocument<StoredDocument>(rows, FieldsOf(rows, whole), {});
}

SharedText DocumentTable::GetEncoded(std::string_view path) {
  auto rows = database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE path = ?", {path});
  if (!rows.Next()) return std::nullopt;
  SharedText whole;
  const std::string_view fields = FieldsOf(rows, whole);
  return whole ? std::move(whole) : SharedText(std::string(fields));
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
  SharedText whole;
  if (selection.documentId) {
    const std::string path = selection.Path();
    auto rows = database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE path = ?", {path});
    if (rows.Next()) candidates.push_back(ReadDocument<Document>(rows, FieldsOf(rows, whole), selection));
  } else if (const std::string* field = ChooseIndex(selection)) {
    candidates = FindByIndex<Document>(selection, *field);
  } else {
    auto rows = database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE collection = ?",
                                {selection.collection});
    while (rows.Next()) candidates.push_back(ReadDocument<Document>(rows, FieldsOf(rows, whole), selection));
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
  SharedText whole;
  while (rows.Next()) {
    if (canStop && matches.size() >= *selection.limit && keyOf() != lastKey) break;
    Document document = [&] {
      const std::string_view fields = FieldsOf(rows, whole);
      if constexpr (std::is_same_v<Document, EncodedDocument>) {
        if (std::optional<Value> key = mayKeyByIndex ? ValueOfKey(rows.Int(3), rows, 4) : std::nullopt) {
          EncodedDocument keyed{rows.Text(0), std::string(fields), rows.Int(2)};
          SetField(keyed.keys, field, std::move(*key));
          return keyed;
        }
      }
      return ReadDocument<Document>(rows, fields, selection);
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
  SharedText whole;
  while (rows.Next()) visit(ReadDocument<StoredDocument>(rows, FieldsOf(rows, whole), {}));
}

std::size_t DocumentTable::Put(std::string_view path, const Map& fields, std::optional<std::int64_t> sequence,
                               std::optional<std::string_view> encoded) {
  return PutText(path, fields, sequence, SharedText(encoded ? std::string(*encoded) : Encode(fields)));
}

std::size_t DocumentTable::PutEncoded(std::string_view path, const Map& indexed, SharedText encoded,
                                      std::optional<std::int64_t> newId, const StoredRow* stored,
                                      const PiecesPlan* pieces) {
  return PutText(path, indexed, std::nullopt, std::move(encoded), newId, stored, pieces);
}

std::size_t DocumentTable::PutText(std::string_view path, const Map& fields, std::optional<std::int64_t> sequence,
                                   SharedText text, std::optional<std::int64_t> newId, const StoredRow* row,
                                   const PiecesPlan* plan) {
  const std::string_view encoded = *text;
  const std::size_t size = encoded.size();
  const std::string_view collection = ParentPath(path);
  const bool inPieces = IsInPieces(encoded.size());
  const sqlite::Parameter storedSequence = sequence ? sqlite::Parameter(*sequence) : nullptr;
  const std::string_view stored = inPieces ? std::string_view() : encoded;
  // Found first, then changed or added, rather than in one statement that gives back the row's id, which SQLite
  // answers through a table of its own made and dropped for each statement.
  std::int64_t id = 0;
  bool isNew = true, wasInPieces = false;
  if (row) {
    id = row->id, isNew = false, wasInPieces = row->isInPieces;
  } else if (newId) {
    // Known to be new.
  } else if (auto rows = database_.Query("SELECT id, fields = '' FROM documents WHERE path = ?", {path}); rows.Next()) {
    id = rows.Int(0), isNew = false, wasInPieces = rows.Int(1) != 0;
  }
  if (isNew) {
    if (!newId && takeId_) newId = takeId_();
    // A null id is the next one.
    database_.Execute("INSERT INTO documents (id, path, collection, sequence, fields) VALUES (?, ?, ?, ?, ?)",
                      {newId ? sqlite::Parameter(*newId) : nullptr, path, collection, storedSequence, stored});
    id = database_.LastInsertedRow();
  } else {
    database_.Execute("UPDATE documents SET sequence = ?, fields = ? WHERE id = ?", {storedSequence, stored, id});
  }
  if (inPieces && plan) {
    WritePieces(path, *plan);
  } else if (inPieces) {
    PutPieces(path, std::move(text));
  } else if (piecesFrom_) {
    if (wasInPieces) database_.Execute("DELETE FROM document_pieces WHERE path = ?", {path});
    written_.insert_or_assign(std::string(path), std::nullopt);
  }
  // A new row has none: those of an erased document with its id went with it. Most documents written again have none
  // either, and SQLite deletes through this index by way of a table of its own that it makes for the statement.
  if (!isNew && (!row || row->isIndexed) &&
      database_.QueryInt("SELECT 1 FROM field_index WHERE document = ? LIMIT 1", {id})) {
    database_.Execute("DELETE FROM field_index WHERE document = ?", {id});
  }
  for (const std::string_view field : kIndexedFields) {
    const Value* value = FindField(fields, field);
    if (!value) continue;
    const IndexKey place = KeyOf(*value);
    database_.Execute("INSERT INTO field_index VALUES (?, ?, ?, ?, ?)", {collection, field, place.kind, place.key, id});
  }
  return size;
}

std::vector<StoredPiece> DocumentTable::PiecesPlan::Written() const {
  std::vector<StoredPiece> written;
  written.reserve(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i)
    written.push_back({places[i], pieces[i].hash, pieces[i].bytes.size()});
  return written;
}

DocumentTable::PiecesPlan DocumentTable::PlanPieces(std::string_view path, SharedText text, bool isStored,
                                                    const std::vector<StoredPiece>* given, SharedText givenText) {
  const std::string_view encoded = *text;
  using Stored = PiecesPlan::Stored;
  // What stays is found by comparing the stored bytes, never by a hash alone: a document's text may come from whoever
  // writes it, and another process may have written it since this one last read it. A kept piece has the same bytes,
  // and where those that follow it up to the longest piece's end are the same too it would have been cut the same, so
  // that only the rest is cut and hashed. The stored bytes are those that this connection last read or wrote, where no
  // other one has written the file since.
  std::vector<Stored> stored;
  std::string read;
  std::string_view before;
  if (!isStored) {
    // The document has no pieces.
  } else if (given && givenText) {
    for (const StoredPiece& each : *given)
      stored.push_back({each.place, each.hash, static_cast<std::int64_t>(each.size)});
    before = *givenText;
  } else if (const InPieces* known = Known(path)) {
    for (const InPieces::Piece& each : known->pieces)
      stored.push_back({each.place, each.hash, static_cast<std::int64_t>(each.size)});
    before = *known->text;
  } else {
    read.reserve(encoded.size() + kLongestPiece);
    for (auto rows =
             database_.Query("SELECT place, hash, bytes FROM document_pieces WHERE path = ? ORDER BY place", {path});
         rows.Next();) {
      const std::string_view bytes = rows.View(2);
      stored.push_back({rows.Int(0), rows.Int(1), static_cast<std::int64_t>(bytes.size())});
      read += bytes;
    }
    before = read;
  }
  // Each new piece keeps the place of a stored one with the same bytes that comes after the last one kept, so that the
  // kept ones stay in order; the others go between them.
  std::vector<PiecesPlan::Piece> pieces;
  std::vector<std::optional<std::size_t>> from;  ///< Of each piece, the stored one that it keeps.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; const Stored& each : stored)
    starts.push_back(std::exchange(at, at + static_cast<std::size_t>(each.size)));
  // A piece changed inside is found neither next nor shortly after, so the first few that are not are looked for
  // further on one by one; after that, by the stored pieces' first bytes, sorted once.
  constexpr std::size_t kNear = 4, kStartBytes = 16;
  constexpr int kSoughtOneByOne = 8;
  std::vector<std::pair<std::string_view, std::size_t>> byStart;
  int sought = 0;
  std::size_t next = 0;
  for (std::size_t at = 0; at < encoded.size();) {
    const auto same = [&](std::size_t k) {
      const auto size = static_cast<std::size_t>(stored[k].size);
      if (k < next || encoded.substr(at, size) != before.substr(starts[k], size)) return false;
      // Where it was cut may also have depended on the bytes after it, or on the text ending with it.
      return encoded.substr(at + size, kLongestPiece - size) == before.substr(starts[k] + size, kLongestPiece - size) ||
             EndsAtItsOwnCut(encoded.substr(at, size)) || PieceAt(encoded, at).size() == size;
    };
    std::optional<std::size_t> kept;
    for (std::size_t k = next; k < std::min(stored.size(), next + kNear) && !kept; ++k) {
      if (same(k)) kept = k;
    }
    // Of the stored pieces with the same first bytes, the first that is the same.
    const std::string_view first = encoded.substr(at, kStartBytes);
    if (!kept && next + kNear < stored.size() && ++sought <= kSoughtOneByOne) {
      for (std::size_t k = next + kNear; k < stored.size() && !kept; ++k) {
        if (before.substr(starts[k], kStartBytes) == first && same(k)) kept = k;
      }
    } else if (!kept && next + kNear < stored.size()) {
      if (byStart.empty()) {
        for (std::size_t k = 0; k < stored.size(); ++k) byStart.emplace_back(before.substr(starts[k], kStartBytes), k);
        std::ranges::sort(byStart);
      }
      for (auto each = std::ranges::lower_bound(byStart, std::pair(first, std::size_t{0}));
           each != byStart.end() && each->first == first && !kept; ++each) {
        if (same(each->second)) kept = each->second;
      }
    }
    if (kept) {
      const auto size = static_cast<std::size_t>(stored[*kept].size);
      pieces.push_back({encoded.substr(at, size), stored[*kept].hash});
      from.push_back(*kept);
      stored[*kept].kept = true;
      next = *kept + 1, at += size;
    } else {
      const std::string_view piece = PieceAt(encoded, at);
      pieces.push_back({piece, HashOf(piece)});
      from.emplace_back();
      at += piece.size();
    }
  }
  // The new pieces between two kept ones, or after the last, take in order the places of the stored ones that went
  // from between the same two, which are written over where they lie; any more take places spaced after those.
  std::vector<std::int64_t> places(pieces.size());
  std::vector<bool> isOverwrite(pieces.size());
  bool fits = true;
  for (std::size_t i = 0; i < pieces.size() && fits;) {
    if (from[i]) {
      places[i] = stored[*from[i]].place;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < pieces.size() && !from[end]) ++end;
    std::size_t gone = i > 0 ? *from[i - 1] + 1 : 0;
    const std::size_t goneEnd = end < pieces.size() ? *from[end] : stored.size();
    std::int64_t before = i > 0 ? places[i - 1] : 0;
    for (; i < end && gone < goneEnd; ++i, ++gone) {
      places[i] = before = stored[gone].place;
      stored[gone].isOverwritten = true, isOverwrite[i] = true;
    }
    if (i == end) continue;
    const auto count = static_cast<std::int64_t>(end - i);
    const std::int64_t room = end < pieces.size() ? stored[*from[end]].place - before : (count + 1) * kFirstPlaces;
    const std::int64_t step = std::min(kPlaceStep, room / (count + 1));
    fits = step > 0;
    for (std::int64_t k = 1; i < end; ++i, ++k) places[i] = before + k * step;
  }
  if (!fits) {
    // Rarely, after many changes in one spot: all are placed anew.
    for (Stored& each : stored) each.kept = false, each.isOverwritten = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      places[i] = static_cast<std::int64_t>(i + 1) * kFirstPlaces;
      from[i].reset(), isOverwrite[i] = false;
    }
  }
  return PiecesPlan{.stored = std::move(stored),
                    .pieces = std::move(pieces),
                    .from = std::move(from),
                    .places = std::move(places),
                    .isOverwrite = std::move(isOverwrite),
                    .text = std::move(text)};
}

void DocumentTable::PutPieces(std::string_view path, SharedText text) {
  WritePieces(path, PlanPieces(path, std::move(text)));
}

void DocumentTable::WritePieces(std::string_view path, const PiecesPlan& plan) {
  using Stored = PiecesPlan::Stored;
  const auto& [stored, pieces, from, places, isOverwrite, text] = plan;
  for (const Stored& each : stored) {
    if (!each.kept && !each.isOverwritten) {
      database_.Execute("DELETE FROM document_pieces WHERE path = ? AND place = ?", {path, each.place});
    }
  }
  InPieces written{.path = std::string(path), .fileVersion = FileVersion(database_)};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    written.pieces.push_back({places[i], pieces[i].hash, pieces[i].bytes.size()});
    if (from[i]) continue;
    if (isOverwrite[i]) {
      // Its row stays where it is, and the index of places is left as it is.
      database_.Execute("UPDATE document_pieces SET hash = ?, bytes = ? WHERE path = ? AND place = ?",
                        {pieces[i].hash, sqlite::Blob{pieces[i].bytes}, path, places[i]});
    } else {
      database_.Execute("INSERT INTO document_pieces VALUES (?, ?, ?, ?)",
                        {path, places[i], pieces[i].hash, sqlite::Blob{pieces[i].bytes}});
    }
  }
  written.text = text;
  written_.insert_or_assign(std::string(path), std::move(written));
}

void DocumentTable::Erase(std::string_view path) {
  database_.Execute("DELETE FROM documents WHERE path = ?", {path});
  if (piecesFrom_) written_.insert_or_assign(std::string(path), std::nullopt);
}

}  // namespace orvessa::cloud
