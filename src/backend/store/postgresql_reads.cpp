#include "backend/store/postgresql_store_internal.h"

#include <array>
#include <cmath>
#include <memory>
#include <type_traits>

#include "backend/store/postgresql_index.h"
#include "backend/store/postgresql_kept_answers.h"
#include "backend/store/postgresql_stored_texts.h"
#include "backend/store/postgresql_trees.h"
#include "backend/store/postgresql_unkept_documents.h"
#include "platform/cloud/model/field_index.h"
#include "platform/cloud/model/path.h"

namespace orvessa::backend {
namespace {

using postgresql::BytesList;
using postgresql::IntList;
using postgresql::Rows;
using postgresql::Sql;

[[noreturn]] void ThrowDamaged(const Rows& rows, int row) {
  throw StoreError("The stored document " + rows.Text(row, 0) + " is damaged");
}

/// Of a row that begins with path, fields and sequence.
template <class Document>
Document ReadDocument(const Rows& rows, int row, const cloud::Selection& selection);

template <>
cloud::StoredDocument ReadDocument(const Rows& rows, int row, const cloud::Selection&) {
  try {
    cloud::Value fields = cloud::Decode(rows.View(row, 1));
    if (cloud::Map* map = fields.TryGet<cloud::Map>()) return {rows.Text(row, 0), std::move(*map), rows.Int(row, 2)};
  } catch (const cloud::ConversionError&) {
    // Reported below.
  }
  ThrowDamaged(rows, row);
}

template <>
cloud::EncodedDocument ReadDocument(const Rows& rows, int row, const cloud::Selection& selection) {
  try {
    return selection.Encoded(rows.Text(row, 0), rows.Text(row, 1), rows.Int(row, 2));
  } catch (const cloud::ConversionError&) {
    ThrowDamaged(rows, row);
  }
}

template <>
cloud::EncodedDocumentView ReadDocument(const Rows& rows, int row, const cloud::Selection& selection) {
  try {
    return selection.EncodedView(rows.View(row, 0), rows.View(row, 1), rows.Int(row, 2));
  } catch (const cloud::ConversionError&) {
    ThrowDamaged(rows, row);
  }
}

/// The views of an answer kept, whose keys they leave out: whoever reads them checks them.
std::vector<cloud::EncodedDocumentView> ViewsOf(const KeptAnswer& answer) {
  std::vector<cloud::EncodedDocumentView> views;
  views.reserve(answer.documents->size());
  for (const std::shared_ptr<const KeptDocument>& document : *answer.documents) {
    views.push_back({document->path, *document->fields, document->sequence});
  }
  return views;
}

const cloud::Map& KeysOf(const cloud::StoredDocument& document) { return document.fields; }
const cloud::Map& KeysOf(const cloud::EncodedDocument& document) { return document.keys; }
const cloud::Map& KeysOf(const cloud::EncodedDocumentView& document) { return document.keys; }

/// Of the documents that pass on their stored fields unread.
template <class Document>
constexpr bool kIsEncoded =
    std::is_same_v<Document, cloud::EncodedDocument> || std::is_same_v<Document, cloud::EncodedDocumentView>;

constexpr Sql kSelectDocument = "SELECT path, fields, coalesce(sequence, id), id FROM documents WHERE path = $1";
/// A path counts the writes of the documents directly below it in `versions`, and those of the document at it, if
/// there is one, in the document's row.
#define ORVESSA_VERSION_OF_PATH_1                                                                                     \
  "coalesce((SELECT version FROM versions WHERE path = $1), 0) + coalesce((SELECT version FROM documents WHERE path " \
  "= $1), 0)"
constexpr Sql kSelectVersion = "SELECT " ORVESSA_VERSION_OF_PATH_1;
/// Of a selection whose answer is kept, for a read that is its transaction's one trip: the row of the version that
/// `FindByIndex`'s statements bring (with the guessed session's check, of $2 and $3, where one waits), and no
/// documents. A statement with the documents' part in it sets that part up at each run, whether it runs or not, which
/// cost more than the state itself.
#define ORVESSA_KEPT_STATE(CHECK)                                                                              \
  "SELECT NULL::bytea, " CHECK                                                                                 \
  ", coalesce(v.count, 0) + coalesce((SELECT version FROM documents WHERE path = $1), 0), v.count, v.writer, " \
  "(SELECT " ORVESSA_POSTGRESQL_SERVER_START                                                                   \
  ") FROM (SELECT) AS one LEFT JOIN (SELECT version AS count, "                                                \
  "xmin::text::bigint AS writer FROM versions WHERE path = $1) AS v ON true"
constexpr Sql kKeptState = ORVESSA_KEPT_STATE("NULL::bytea");
constexpr Sql kKeptStateChecked =
    ORVESSA_KEPT_STATE("CASE WHEN " ORVESSA_SESSION_AS_GUESSED("$2", "$3") " THEN ''::bytea END");
#undef ORVESSA_KEPT_STATE
constexpr Sql kSelectAccount =
    "SELECT id, email, password_hash, verified, failed_sign_ins, locked_until FROM accounts WHERE id = $1";

}  // namespace

StoredAccount ReadAccount(const Rows& rows, int row, int column) {
  return StoredAccount{rows.Text(row, column),
                       rows.Text(row, column + 1),
                       rows.Text(row, column + 2),
                       rows.Bool(row, column + 3),
                       static_cast<int>(rows.Int(row, column + 4)),
                       DateTime::FromUnixMicroseconds(rows.Int(row, column + 5))};
}

StoredToken ReadToken(const Rows& rows, int row) {
  return StoredToken{rows.Text(row, 0), static_cast<TokenPurpose>(rows.Int(row, 1)),
                     rows.Text(row, 2), DateTime::FromUnixMicroseconds(rows.Int(row, 3)),
                     rows.Text(row, 4), rows.Text(row, 5)};
}

std::optional<cloud::StoredDocument> PostgresqlStore::GetDocument(std::string_view path) {
  Hold(DocumentTreeName(path), false);
  AwaitPrefetch(path);
  if (const auto known = documents_.find(path); known != documents_.end()) {
    if (!known->second.fields) return std::nullopt;
    // Written by a write still to be sent, whose answer tells the sequence.
    if (!known->second.sequence && writingPaths_.contains(path)) {
      DeferWrites();
      database_.Flush();
    }
    if (known->second.sequence) {
      try {
        cloud::Value fields = cloud::Decode(*known->second.fields);
        if (cloud::Map* map = fields.TryGet<cloud::Map>()) {
          return cloud::StoredDocument{std::string(path), std::move(*map), *known->second.sequence};
        }
      } catch (const cloud::ConversionError&) {
        // Reported below.
      }
      throw StoreError("The stored document " + std::string(path) + " is damaged");
    }
  }
  const Rows rows = database_.Query(kSelectDocument, {B(path)});
  if (rows.Count() == 0) {
    Known(path) = {};
    return std::nullopt;
  }
  cloud::StoredDocument document = ReadDocument<cloud::StoredDocument>(rows, 0, {});
  Known(path) = {cloud::SharedText(rows.Text(0, 1)), document.sequence, rows.Int(0, 3)};
  return document;
}

void PostgresqlStore::Prefetch(std::span<const std::string> paths) {
  if (isWriting_) return PrefetchToWrite(paths);
  for (const std::string& path : paths) {
    if (documents_.contains(path) || !prefetching_.insert(path).second) continue;
    Hold(DocumentTreeName(path), false);
    // A statement for each, as one over them all would be planned anew each time for its number of paths.
    database_.Defer(kSelectDocument, {B(path)}, [this, path](const Rows& rows) {
      prefetching_.erase(path);
      // Written or read again since, which the database did after this read.
      if (documents_.contains(path)) return;
      if (rows.Count() == 0) {
        documents_.emplace(path, KnownDocument{});
      } else {
        documents_.emplace(path, KnownDocument{cloud::SharedText(rows.Text(0, 1)), rows.Int(0, 2), rows.Int(0, 3)});
      }
    });
  }
}

std::vector<cloud::StoredDocument> PostgresqlStore::FindDocuments(const cloud::Selection& selection) {
  FoundIn read;
  std::vector<cloud::StoredDocument> found = Find<cloud::StoredDocument>(selection, read);
  // A writer knows them from now on where the lock that it read under keeps them as they are.
  const TreeName tree = DocumentTreeName(selection.collection);
  for (const cloud::StoredDocument& document : found) {
    if (isWriting_ && DocumentTreeName(document.path) == tree && !documents_.contains(document.path)) {
      documents_.emplace(document.path,
                         KnownDocument{cloud::SharedText(cloud::Encode(document.fields)), document.sequence, {}});
    }
  }
  return found;
}

std::vector<cloud::EncodedDocument> PostgresqlStore::FindEncodedDocuments(const cloud::Selection& selection) {
  FoundIn read;
  return Find<cloud::EncodedDocument>(selection, read);
}

Store::EncodedDocumentViews PostgresqlStore::FindEncodedDocumentViews(const cloud::Selection& selection) {
  auto read = std::make_shared<FoundIn>();
  EncodedDocumentViews views{Find<cloud::EncodedDocumentView>(selection, *read)};
  views.holder = std::move(read);
  return views;
}

void PostgresqlStore::ForEachDocumentBelow(std::string_view path,
                                           const std::function<void(cloud::StoredDocument)>& visit) {
  // Pages of a tree are trips of their own, and what they visit has been handed on: a read of one trip is done
  // again, in a transaction of its own, before anything is visited.
  database_.LeaveOneTrip();
  Hold(DocumentTreeName(path), false);
  DeferWrites();
  // The document itself sorts before all below it. Then the paths between "path/" and "path0" ("0" is the
  // character after "/"), in pages, so that a large store is never held in memory at once; each statement is a
  // range of one index whatever its values, as its plan is kept.
  if (!path.empty()) {
    const Rows rows = database_.Query(kSelectDocument, {B(path)});
    if (rows.Count() > 0) visit(ReadDocument<cloud::StoredDocument>(rows, 0, {}));
  }
  constexpr std::int64_t kPage = 500;
  const std::string end = std::string(path) + "0";
  std::string after = path.empty() ? std::string() : std::string(path) + "/";
  for (;;) {
    const Rows rows = path.empty() ? database_.Query(R"(
              SELECT path, fields, coalesce(sequence, id) FROM documents WHERE path > $1 ORDER BY path LIMIT $2)",
                                                     {B(after), kPage})
                                   : database_.Query(R"(
              SELECT path, fields, coalesce(sequence, id) FROM documents WHERE path > $1 AND path < $2
              ORDER BY path LIMIT $3)",
                                                     {B(after), B(end), kPage});
    for (int row = 0; row < rows.Count(); ++row) visit(ReadDocument<cloud::StoredDocument>(rows, row, {}));
    if (rows.Count() < kPage) return;
    after = rows.Text(rows.Count() - 1, 0);
  }
}

std::optional<cloud::EncodedDocument> PostgresqlStore::GetStoredEncodedDocument(std::string_view path) {
  // A document that the transaction knows goes on as its text, undecoded; any other is read as GetDocument reads it,
  // which makes it known.
  Hold(DocumentTreeName(path), false);
  AwaitPrefetch(path);
  if (const auto known = documents_.find(path); known != documents_.end() && known->second.fields) {
    if (!known->second.sequence && writingPaths_.contains(path)) {
      DeferWrites();
      database_.Flush();
    }
  }
  if (const auto known = documents_.find(path);
      known != documents_.end() && known->second.fields && known->second.sequence) {
    return cloud::EncodedDocument{std::string(path), *known->second.fields, *known->second.sequence};
  }
  return Store::GetStoredEncodedDocument(path);
}

cloud::SharedText PostgresqlStore::GetEncodedDocument(std::string_view path) {
  Hold(DocumentTreeName(path), false);
  AwaitPrefetch(path);
  if (const auto known = documents_.find(path); known != documents_.end()) return known->second.fields;
  const Rows rows = database_.Query(kSelectDocument, {B(path)});
  if (rows.Count() == 0) {
    Known(path) = {};
    return std::nullopt;
  }
  KnownDocument& known = Known(path);
  known = {cloud::SharedText(rows.Text(0, 1)), rows.Int(0, 2), rows.Int(0, 3)};
  return known.fields;
}

std::int64_t PostgresqlStore::Version(std::string_view path) {
  Hold(DocumentTreeName(path), false);
  DeferWrites();
  if (versionsToRead_.contains(path) || prefetchingVersions_.contains(path)) database_.Flush();
  if (const auto known = versions_.find(path); known != versions_.end()) return known->second;
  return database_.QueryInt(kSelectVersion, {B(path)}).value_or(0);
}

void PostgresqlStore::PrefetchVersion(std::string_view path) {
  // Known only until this transaction writes there.
  if (isWriting_ || versions_.contains(path) || prefetchingVersions_.contains(path)) return;
  versionsToRead_.emplace(path);
}

void PostgresqlStore::DeferVersionReads() {
  for (const std::string& path : std::exchange(versionsToRead_, {})) {
    prefetchingVersions_.insert(path);
    database_.Defer(kSelectVersion, {B(path)}, [this, path](const Rows& rows) {
      prefetchingVersions_.erase(path);
      versions_.insert_or_assign(path, rows.Count() == 0 || rows.IsNull(0, 0) ? 0 : rows.Int(0, 0));
    });
  }
}

std::optional<StoredAccount> PostgresqlStore::GetAccount(std::string_view id) {
  Hold(AccountTreeName(id), true);
  if (const auto known = accounts_.find(id); known != accounts_.end()) return known->second;
  const Rows rows = database_.Query(kSelectAccount, {B(id)});
  std::optional<StoredAccount> account = rows.Count() == 0 ? std::nullopt : std::optional(ReadAccount(rows, 0));
  accounts_.insert_or_assign(std::string(id), account);
  return account;
}

std::optional<StoredAccount> PostgresqlStore::FindAccountByEmail(std::string_view email) {
  for (;;) {
    const Rows rows = database_.Query(
        "SELECT id, email, password_hash, verified, failed_sign_ins, locked_until FROM accounts WHERE email = $1",
        {B(email)});
    if (rows.Count() == 0) return std::nullopt;
    // Read again under the account's lock, unless it was held already.
    if (!Hold(AccountTreeName(rows.View(0, 0)), true)) {
      StoredAccount account = ReadAccount(rows, 0);
      accounts_.insert_or_assign(account.id, account);
      return account;
    }
  }
}

std::vector<StoredAccount> PostgresqlStore::ListAccounts() {
  const Rows rows = database_.Query(
      "SELECT id, email, password_hash, verified, failed_sign_ins, locked_until FROM accounts ORDER BY created");
  std::vector<StoredAccount> accounts;
  for (int row = 0; row < rows.Count(); ++row) accounts.push_back(ReadAccount(rows, row));
  return accounts;
}

std::vector<StoredToken> PostgresqlStore::ListTokens(std::string_view accountId) {
  Hold(AccountTreeName(accountId), true);
  const Rows rows = database_.Query(
      "SELECT hash, purpose, account, issued_at, family, predecessor FROM tokens WHERE account = $1", {B(accountId)});
  std::vector<StoredToken> tokens;
  for (int row = 0; row < rows.Count(); ++row) tokens.push_back(ReadToken(rows, row));
  return tokens;
}

template <class Document>
std::vector<Document> PostgresqlStore::Find(const cloud::Selection& selection, FoundIn& read) {
  Hold(DocumentTreeName(selection.collection), false);
  DeferWrites();
  std::vector<Document> candidates;
  if (selection.documentId) {
    Rows rows = database_.Query(kSelectDocument, {B(selection.Path())});
    if (rows.Count() > 0) candidates.push_back(ReadDocument<Document>(rows, 0, selection));
    read.rows.push_back(std::move(rows));
  } else if (const std::string* field = cloud::ChooseIndex(selection)) {
    return FindByIndex<Document>(selection, *field, read);
  } else {
    Rows rows = database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE collection = $1",
                                {B(selection.collection)});
    for (int row = 0; row < rows.Count(); ++row) candidates.push_back(ReadDocument<Document>(rows, row, selection));
    read.rows.push_back(std::move(rows));
  }
  return selection.Apply(std::move(candidates));
}

template <class Document>
std::vector<Document> PostgresqlStore::FindByIndex(const cloud::Selection& selection, const std::string& field,
                                                   FoundIn& read) {
  // A row comparison bounds an index scan by its first column alone, so that a range within one kind of value would
  // read on to that kind's end (or, in descending order, its start): a week's read went through every later result
  // of the player. Within one kind, then, the bounds are on the column that holds its values, after an equality on
  // those before it. Each of these keeps one plan, a range of the index whatever its values.
  // The places under a field lie in the documents' own columns for it (`C_kind`, `C_number`, `C_text`), in an index
  // of the documents that have the field, so that a document is found and read in one visit of its row.
#define ORVESSA_READ_BY_INDEX(C, KEYS, RANGE, ORDER)                                                  \
  "SELECT path, fields, coalesce(sequence, id), " KEYS " FROM documents WHERE collection = $1 AND " C \
  "_kind IS NOT NULL AND " RANGE " ORDER BY " ORDER " LIMIT $9 OFFSET $10"
  // The same with the version of the collection ($1) after the documents, in a row of its own without a path, as a
  // read takes both from one snapshot: one statement fewer than reading it apart. Where a guessed session waits for
  // its check ($11 and $12), that row's second column is empty where it is as guessed, and NULL where not.
#define ORVESSA_READ_BY_INDEX_WITH_VERSION(C, KEYS, NO_KEYS, RANGE, ORDER, CHECK)    \
  "(" ORVESSA_READ_BY_INDEX(C, KEYS, RANGE, ORDER) ") UNION ALL SELECT NULL, " CHECK \
                                                   ", " ORVESSA_VERSION_OF_PATH_1 NO_KEYS
  // The same for an answer that is kept (`KeptAnswers`): the collection's state (its count in `versions`, the
  // transaction that wrote that row and the server's start) in the row of the version, after it, and the documents
  // only where that state is not the one of the answer kept, which `STATE` gives as a list of three numbers (a count of
  // -1 where none is kept). The state is worked out once, before either part; the documents' part is then run only
  // where its condition, which reads no row of theirs, holds.
#define ORVESSA_READ_BY_INDEX_KEEPING(C, KEYS, NO_KEYS, RANGE, ORDER, CHECK, STATE) \
  R"(
    WITH state AS MATERIALIZED (
      SELECT v.count, v.writer,
        coalesce(v.count, 0) + coalesce((SELECT version FROM documents WHERE path = $1), 0) AS version,
        (SELECT )" ORVESSA_POSTGRESQL_SERVER_START R"() AS server
      FROM (SELECT) AS one
      LEFT JOIN (SELECT version AS count, xmin::text::bigint AS writer FROM versions WHERE path = $1) AS v ON true)
    (SELECT path, fields, coalesce(sequence, id), )" KEYS R"(, NULL::bigint, NULL::bigint, NULL::bigint
      FROM documents WHERE collection = $1 AND )" C "_kind IS NOT NULL AND " RANGE R"(
        AND NOT coalesce((SELECT count = ()" STATE R"(::bigint[])[1] AND writer = ()" STATE R"(::bigint[])[2]
          AND server = ()" STATE R"(::bigint[])[3] FROM state), false)
      ORDER BY )" ORDER R"( LIMIT $9 OFFSET $10)
    UNION ALL SELECT NULL, )" CHECK ", version" NO_KEYS ", count, writer, server FROM state"
#define ORVESSA_NO_CHECK "NULL"
#define ORVESSA_CHECK "CASE WHEN " ORVESSA_SESSION_AS_GUESSED("$11", "$12") " THEN ''::bytea END"
#define ORVESSA_ASCENDING(C) C "_kind, " C "_number, " C "_text, id"
#define ORVESSA_DESCENDING(C) C "_kind DESC, " C "_number DESC, " C "_text DESC, id DESC"
#define ORVESSA_READ_BY_INDEX_BOTH_WAYS(C, KEYS, NO_KEYS, RANGE)                                                     \
  std::array<Sql, 10> {                                                                                              \
    Sql(ORVESSA_READ_BY_INDEX(C, KEYS, RANGE, ORVESSA_ASCENDING(C))),                                                \
        Sql(ORVESSA_READ_BY_INDEX(C, KEYS, RANGE, ORVESSA_DESCENDING(C))),                                           \
        Sql(ORVESSA_READ_BY_INDEX_WITH_VERSION(C, KEYS, NO_KEYS, RANGE, ORVESSA_ASCENDING(C), ORVESSA_NO_CHECK)),    \
        Sql(ORVESSA_READ_BY_INDEX_WITH_VERSION(C, KEYS, NO_KEYS, RANGE, ORVESSA_DESCENDING(C), ORVESSA_NO_CHECK)),   \
        Sql(ORVESSA_READ_BY_INDEX_WITH_VERSION(C, KEYS, NO_KEYS, RANGE, ORVESSA_ASCENDING(C), ORVESSA_CHECK)),       \
        Sql(ORVESSA_READ_BY_INDEX_WITH_VERSION(C, KEYS, NO_KEYS, RANGE, ORVESSA_DESCENDING(C), ORVESSA_CHECK)),      \
        Sql(ORVESSA_READ_BY_INDEX_KEEPING(C, KEYS, NO_KEYS, RANGE, ORVESSA_ASCENDING(C), ORVESSA_NO_CHECK, "$11")),  \
        Sql(ORVESSA_READ_BY_INDEX_KEEPING(C, KEYS, NO_KEYS, RANGE, ORVESSA_DESCENDING(C), ORVESSA_NO_CHECK, "$11")), \
        Sql(ORVESSA_READ_BY_INDEX_KEEPING(C, KEYS, NO_KEYS, RANGE, ORVESSA_ASCENDING(C), ORVESSA_CHECK, "$13")),     \
        Sql(ORVESSA_READ_BY_INDEX_KEEPING(C, KEYS, NO_KEYS, RANGE, ORVESSA_DESCENDING(C), ORVESSA_CHECK, "$13"))     \
  }
  // Of the kinds from $3 to $6: the places ($3, $4, $5) to ($6, $7, $8). Of one kind that is no text, whose places'
  // texts are all empty: the numbers $4 to $7. Of texts, whose places' numbers are all 0: the texts $5 to $8, or from
  // $5 on. ($2, the field, chose the columns.) Each brings the parts of the places that differ from row to row, as
  // every column of every row is a cost of its own in the answer.
#define ORVESSA_READS_BY_INDEX(C)                                                                                   \
  std::array<std::array<Sql, 10>, 4> {                                                                              \
    ORVESSA_READ_BY_INDEX_BOTH_WAYS(C, C "_kind, " C "_number, " C "_text", ", NULL, NULL, NULL",                   \
                                    "(" C "_kind, " C "_number, " C "_text) >= ($3, $4, $5) AND (" C "_kind, " C    \
                                    "_number, " C "_text) <= ($6, $7, $8)"),                                        \
        ORVESSA_READ_BY_INDEX_BOTH_WAYS(C, C "_number", ", NULL",                                                   \
                                        C "_kind = $3 AND " C "_number >= $4 AND " C "_number <= $7"),              \
        ORVESSA_READ_BY_INDEX_BOTH_WAYS(                                                                            \
            C, C "_text", ", NULL", C "_kind = $3 AND " C "_number = 0 AND " C "_text >= $5 AND " C "_text <= $8"), \
        ORVESSA_READ_BY_INDEX_BOTH_WAYS(C, C "_text", ", NULL",                                                     \
                                        C "_kind = $3 AND " C "_number = 0 AND " C "_text >= $5")                   \
  }
  // In the order of `cloud::kIndexedFields`, as `kIndexColumns` names their columns.
  static constexpr std::array<std::array<std::array<Sql, 10>, 4>, 4> kReads{
      ORVESSA_READS_BY_INDEX("created_at"), ORVESSA_READS_BY_INDEX("started_at"), ORVESSA_READS_BY_INDEX("status"),
      ORVESSA_READS_BY_INDEX("plan_id")};
  static_assert(kIndexColumns == std::array<std::string_view, 4>{"created_at", "started_at", "status", "plan_id"});
#undef ORVESSA_READS_BY_INDEX
#undef ORVESSA_READ_BY_INDEX_BOTH_WAYS
#undef ORVESSA_DESCENDING
#undef ORVESSA_ASCENDING
#undef ORVESSA_CHECK
#undef ORVESSA_NO_CHECK
#undef ORVESSA_READ_BY_INDEX_KEEPING
#undef ORVESSA_READ_BY_INDEX_WITH_VERSION
#undef ORVESSA_READ_BY_INDEX
  const auto [wholeLow, wholeHigh] = IndexRange(selection, field);
  IndexKey low = wholeLow, high = wholeHigh;
  constexpr auto kText = static_cast<std::int64_t>(cloud::ValueKind::String);
  const std::array<std::array<Sql, 10>, 4>& reads = kReads.at(IndexedFieldNumber(field));
  const auto rangeOf = [&](const IndexKey& from, const IndexKey& to) {
    return from.kind != to.kind ? 0 : from.kind != kText ? 1 : std::isfinite(to.number) ? 2 : 3;
  };
  const int range = rangeOf(low, high);
  const std::array<Sql, 10>& statements = reads[range];

  // When the index gives the result's order, reading can stop at the limit, once all ties of the last key are in:
  // it reads in growing pages until then. Otherwise it reads the whole stretch at once.
  const bool canStop = selection.limit && selection.SortField() && *selection.SortField() == field;
  // Stored fields that only pass on need not be read here when the index holds their one key: whoever reads them
  // checks them.
  const bool mayKeyByIndex = kIsEncoded<Document> && IsOnlyKey(selection, field);
  // Where each one's key is its place in the index, the selection is applied to those keys, one a document, rather than
  // to a map of keys made for each.
  bool byKey = mayKeyByIndex && !canStop;
  std::vector<cloud::Value> keys;
  const auto apply = [&](std::vector<Document> found) {
    if constexpr (kIsEncoded<Document>) {
      if (byKey) return selection.ApplyByKey(std::move(found), keys);
    }
    return selection.Apply(std::move(found));
  };
  std::vector<Document> matches;
  std::optional<IndexKey> lastKey;
  std::string lastText;
  std::int64_t offset = 0;
  std::int64_t page = canStop ? std::max<std::int64_t>(16, 2 * static_cast<std::int64_t>(*selection.limit)) : 0;
  // The collection's version, if it was asked for ahead, goes with the first page.
  bool withVersion = versionsToRead_.erase(selection.collection) > 0;
  // A reader's views of a selection read whole, in a collection that counts its writes, come of an answer kept, or
  // are kept (a writer reads under its locks, and asks for no version ahead).
  constexpr bool kIsView = std::is_same_v<Document, cloud::EncodedDocumentView>;
  const bool mayKeep = kIsView && withVersion && !canStop && CountsCollectionOf(selection.collection + "/-");
  const std::shared_ptr<const KeptAnswer> kept = mayKeep ? KeptAnswers::OfProcess().Find(texts_, selection) : nullptr;
  const std::array<std::int64_t, 3> keptState =
      kept ? std::array{kept->state.count, kept->state.writer, kept->state.server} : std::array<std::int64_t, 3>{-1};
  std::optional<CollectionState> state;
  // A selection that moves on from one whose answer is kept (a week's read a day later) reads the part of its stretch
  // beyond that one's alone, in its one trip; the rest is the kept answer's, where that is of the state that the
  // collection is still at. Where it is not, the whole is read in a transaction.
  std::optional<KeptAnswers::MovedOn> movedOn;
  if constexpr (kIsView) {
    if (mayKeep && !kept && mayKeyByIndex && database_.IsOneTripDue()) {
      movedOn = KeptAnswers::OfProcess().FindMovedOn(texts_, selection, field);
      if (movedOn && !movedOn->answer->wasOutOfDate) {
        const auto [beyondLow, beyondHigh] = IndexRange(movedOn->beyond, field);
        if (rangeOf(beyondLow, beyondHigh) == range) {
          low = beyondLow;
          high = beyondHigh;
        } else {
          movedOn.reset();
        }
      } else {
        movedOn.reset();
      }
    }
  }
  if constexpr (kIsView) {
    if (kept && !kept->wasOutOfDate && database_.IsOneTripDue()) {
      // The state alone, with the guessed session's check. Where it is another, the documents need a second trip,
      // which a read of one trip cannot take: it is done again in a transaction that reads both in one snapshot, with
      // the statements below. An answer kept so is read with those from then on (`KeptAnswer::wasOutOfDate`), so that
      // servers taking turns at a collection read it in one trip each time, as before.
      const SharedSession guess = TakeSessionCheck();
      const SessionCheck check = guess ? CheckOf(*guess) : SessionCheck{};
      const Rows rows = guess ? database_.Query(kKeptStateChecked, {B(selection.collection), BytesList{check.texts},
                                                                    IntList{check.numbers}})
                              : database_.Query(kKeptState, {B(selection.collection)});
      if (rows.Count() != 1) throw StoreError("The answer to a query lacks the version of its collection");
      if (guess) SessionChecked(*guess, !rows.IsNull(0, 1));
      versions_.insert_or_assign(selection.collection, rows.Int(0, 2));
      if (!rows.IsNull(0, 4) && CollectionState{rows.Int(0, 3), rows.Int(0, 4), rows.Int(0, 5)} == kept->state) {
        KeptAnswers::OfProcess().NoteTaken();
        read.kept = kept;
        return ViewsOf(*kept);
      }
      database_.LeaveOneTrip();
    }
  }
  for (;;) {
    // So does a guessed session's check that waits to go.
    const SharedSession guess = withVersion ? TakeSessionCheck() : nullptr;
    const std::size_t statement =
        (selection.descending ? 1 : 0) + (withVersion ? (guess ? 4 : 2) : 0) + (mayKeep ? 4 : 0);
    const postgresql::Parameter limit = canStop ? postgresql::Parameter(page) : nullptr;
    const SessionCheck check = guess ? CheckOf(*guess) : SessionCheck{};
    Rows rows = [&] {
      if (guess && mayKeep) {
        return database_.Query(
            statements[statement],
            {B(selection.collection), B(field), low.kind, low.number, B(low.text), high.kind, high.number, B(high.text),
             limit, offset, BytesList{check.texts}, IntList{check.numbers}, IntList{keptState}});
      }
      if (guess) {
        return database_.Query(statements[statement], {B(selection.collection), B(field), low.kind, low.number,
                                                       B(low.text), high.kind, high.number, B(high.text), limit, offset,
                                                       BytesList{check.texts}, IntList{check.numbers}});
      }
      if (mayKeep) {
        return database_.Query(statements[statement],
                               {B(selection.collection), B(field), low.kind, low.number, B(low.text), high.kind,
                                high.number, B(high.text), limit, offset, IntList{keptState}});
      }
      return database_.Query(statements[statement], {B(selection.collection), B(field), low.kind, low.number,
                                                     B(low.text), high.kind, high.number, B(high.text), limit, offset});
    }();
    int documents = rows.Count();
    // The row of the version comes after the documents, as the statement puts it.
    if (withVersion) {
      if (documents == 0 || !rows.IsNull(documents - 1, 0)) {
        throw StoreError("The answer to a query lacks the version of its collection");
      }
      --documents;
      if (guess) SessionChecked(*guess, !rows.IsNull(documents, 1));
      versions_.insert_or_assign(selection.collection, rows.Int(documents, 2));
    }
    if constexpr (kIsView) {
      if (mayKeep) {
        // After the version and the places' columns; a collection without a row of its count keeps nothing.
        const int at = range == 0 ? 6 : 4;
        if (!rows.IsNull(documents, at + 1)) {
          state = CollectionState{rows.Int(documents, at), rows.Int(documents, at + 1), rows.Int(documents, at + 2)};
        }
        if (kept && documents == 0 && state == kept->state) {
          KeptAnswers::OfProcess().NoteTaken();
          read.kept = kept;
          return ViewsOf(*kept);
        }
      }
    }
    matches.reserve(matches.size() + static_cast<std::size_t>(documents));
    if (byKey) keys.reserve(matches.capacity());
    for (int row = 0; row < documents; ++row) {
      const IndexKey key = range == 0   ? IndexKey{rows.Int(row, 3), rows.Double(row, 4), rows.View(row, 5)}
                           : range == 1 ? IndexKey{low.kind, rows.Double(row, 3)}
                                        : IndexKey{low.kind, 0, rows.View(row, 3)};
      if (canStop && matches.size() >= *selection.limit && lastKey && key != *lastKey) {
        read.rows.push_back(std::move(rows));
        return apply(std::move(matches));
      }
      if (canStop) {
        lastText = key.text;
        lastKey = IndexKey{key.kind, key.number, lastText};
      }
      Document document = [&] {
        if constexpr (kIsEncoded<Document>) {
          std::optional<cloud::Value> value = mayKeyByIndex ? ValueOfKey(key) : std::nullopt;
          if (byKey && !value) {
            // One that the index does not tell: all take their keys as maps, then.
            byKey = false;
            for (std::size_t i = 0; i < matches.size(); ++i)
              cloud::SetField(matches[i].keys, field, std::move(keys[i]));
            keys.clear();
          }
          if (value) {
            Document keyed;
            if constexpr (std::is_same_v<Document, cloud::EncodedDocument>) {
              keyed = {rows.Text(row, 0), rows.Text(row, 1), rows.Int(row, 2)};
            } else {
              keyed = {rows.View(row, 0), rows.View(row, 1), rows.Int(row, 2)};
            }
            if (byKey) {
              keys.push_back(std::move(*value));
            } else {
              cloud::SetField(keyed.keys, field, std::move(*value));
            }
            return keyed;
          }
        }
        return ReadDocument<Document>(rows, row, selection);
      }();
      // Where reading goes on to the end, `Apply` sorts out those that do not match, as it does in any case.
      if (!canStop || selection.Matches(KeysOf(document))) matches.push_back(std::move(document));
    }
    if constexpr (kIsView) {
      if (movedOn && state == movedOn->answer->state) {
        // The kept answer's documents, shared, and those beyond it, kept anew; the selection takes and orders them.
        const KeptDocuments& before = *movedOn->answer->documents;
        KeptDocuments found(before.begin(), before.end());
        found.reserve(before.size() + matches.size());
        for (std::size_t i = 0; i < matches.size(); ++i) {
          cloud::Map keyed = std::move(matches[i].keys);
          if (byKey) cloud::SetField(keyed, field, std::move(keys[i]));
          // One at the end of the kept stretch, which its answer holds already.
          if (!movedOn->beyond.Matches(keyed)) continue;
          found.push_back(std::make_shared<const KeptDocument>(
              KeptDocument{std::string(matches[i].path), cloud::SharedText(std::string(matches[i].fields)),
                           matches[i].sequence, std::move(keyed)}));
        }
        std::vector<const cloud::Map*> keysOf;
        std::vector<std::int64_t> sequences;
        keysOf.reserve(found.size());
        sequences.reserve(found.size());
        for (const std::shared_ptr<const KeptDocument>& document : found) {
          keysOf.push_back(&document->keys);
          sequences.push_back(document->sequence);
        }
        KeptDocuments arranged;
        for (const std::size_t place : selection.Arrange(keysOf, sequences)) arranged.push_back(found[place]);
        read.kept = KeptAnswer::Of(*state, std::move(arranged));
        KeptAnswers::OfProcess().NoteMovedOn();
        KeptAnswers::OfProcess().Keep(texts_, selection, read.kept);
        return ViewsOf(*read.kept);
      }
      if (movedOn) {
        // Written since the answer was kept: the whole stretch, in a transaction that reads it in one snapshot.
        database_.LeaveOneTrip();
        throw StoreError("A read of one trip was not one");
      }
      if (mayKeep && state) {
        // Kept, whose texts the views then point into rather than into the rows.
        KeptDocuments found;
        std::vector<const cloud::Map*> keysOf;
        std::vector<std::int64_t> sequences;
        found.reserve(matches.size());
        for (std::size_t i = 0; i < matches.size(); ++i) {
          cloud::Map keyed = std::move(matches[i].keys);
          if (byKey) cloud::SetField(keyed, field, std::move(keys[i]));
          found.push_back(std::make_shared<const KeptDocument>(
              KeptDocument{std::string(matches[i].path), cloud::SharedText(std::string(matches[i].fields)),
                           matches[i].sequence, std::move(keyed)}));
          keysOf.push_back(&found.back()->keys);
          sequences.push_back(found.back()->sequence);
        }
        KeptDocuments arranged;
        for (const std::size_t place : selection.Arrange(keysOf, sequences))
          arranged.push_back(std::move(found[place]));
        read.kept = KeptAnswer::Of(*state, std::move(arranged));
        if (kept) {
          // The one kept was out of date: its collection is written elsewhere too, and may well be again.
          auto marked = std::make_shared<KeptAnswer>(*read.kept);
          marked->wasOutOfDate = true;
          read.kept = std::move(marked);
        }
        KeptAnswers::OfProcess().Keep(texts_, selection, read.kept);
        return ViewsOf(*read.kept);
      }
    }
    // The rows stay, as the documents may lie in them.
    read.rows.push_back(std::move(rows));
    if (!canStop || documents < page) return apply(std::move(matches));
    withVersion = false;
    offset += page;
    page *= 2;
  }
}

}  // namespace orvessa::backend
