#include "backend/store/sqlite_store.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "backend/store/sqlite_known_texts.h"
#include "platform/cloud/model/document_table.h"
#include "platform/cloud/model/field_index.h"
#include "platform/cloud/model/path.h"

namespace orvessa::backend {
namespace {

constexpr std::int64_t kSchemaVersion = 4;
constexpr sqlite::Sql kFirstSchema = R"(
  CREATE TABLE IF NOT EXISTS versions (path TEXT PRIMARY KEY, version INTEGER NOT NULL) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS files (path TEXT PRIMARY KEY, content BLOB NOT NULL);
  CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY, email TEXT UNIQUE, password_hash TEXT NOT NULL, verified INTEGER NOT NULL,
    failed_sign_ins INTEGER NOT NULL, locked_until INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS tokens (
    hash TEXT PRIMARY KEY, purpose INTEGER NOT NULL, account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    issued_at INTEGER NOT NULL) WITHOUT ROWID;
  CREATE INDEX IF NOT EXISTS tokens_by_account ON tokens (account);
  CREATE TABLE IF NOT EXISTS mails (account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE, sent_at INTEGER NOT NULL);
  CREATE INDEX IF NOT EXISTS mails_by_account ON mails (account);
  CREATE TABLE IF NOT EXISTS receipts (
    account TEXT REFERENCES accounts ON DELETE CASCADE, device TEXT, write TEXT NOT NULL,
    PRIMARY KEY (account, device)) WITHOUT ROWID;
  PRAGMA user_version = 1;
)";
/// Sessions that renew themselves.
constexpr sqlite::Sql kSecondSchema = R"(
  ALTER TABLE tokens ADD COLUMN family TEXT NOT NULL DEFAULT '';
  ALTER TABLE tokens ADD COLUMN predecessor TEXT NOT NULL DEFAULT '';
  PRAGMA user_version = 2;
)";

/// The failed sign-ins, which all the backends on the file share.
constexpr sqlite::Sql kThirdSchema = R"(
  CREATE TABLE IF NOT EXISTS failures (key TEXT PRIMARY KEY, count INTEGER NOT NULL, last INTEGER NOT NULL) WITHOUT ROWID;
  CREATE INDEX IF NOT EXISTS failures_by_last ON failures (last);
  PRAGMA user_version = 3;
)";

/// Large documents in pieces (`cloud::DocumentTable`), which an older version would take for damage.
constexpr sqlite::Sql kFourthSchema = R"(
  PRAGMA user_version = 4;
)";
/// From this size on, a document is kept in pieces: the insights of months of play, and the ledger of a busy month.
constexpr std::size_t kPiecesFrom = 8 << 10;
/// The page size of a new file. A commit writes each page that it changed whole into the log before it waits for the
/// disk, and a stored result changes a row or an index entry of well under a kilobyte on each of some 15 to 25 pages
/// (its documents, their counts, the index, the receipt). With pages of 2 KiB rather than SQLite's 4 KiB, a commit
/// writes about a third fewer bytes, and a large document takes as many bytes of pages as before. A file made with
/// other pages keeps them.
constexpr int kPageSize = 2048;

StoredToken ReadToken(sqlite::Rows& rows) {
  return StoredToken{rows.Text(0), static_cast<TokenPurpose>(rows.Int(1)),
                     rows.Text(2), DateTime::FromUnixMicroseconds(rows.Int(3)),
                     rows.Text(4), rows.Text(5)};
}

std::optional<StoredAccount> NextAccount(sqlite::Rows& rows) {
  if (!rows.Next()) return std::nullopt;
  return StoredAccount{rows.Text(0),
                       rows.Text(1),
                       rows.Text(2),
                       rows.Int(3) != 0,
                       static_cast<int>(rows.Int(4)),
                       DateTime::FromUnixMicroseconds(rows.Int(5))};
}

sqlite::Database& WithSchema(sqlite::Database& database) {
  const std::int64_t version = database.QueryInt("PRAGMA user_version").value();
  if (version > kSchemaVersion) throw StoreError("The backend file was written by a newer version");
  if (version < kSchemaVersion) {
    sqlite::Transaction transaction(database);
    // Another process may have moved the file on meanwhile.
    const std::int64_t current = database.QueryInt("PRAGMA user_version").value();
    if (current < 1) {
      database.ExecuteScript(kFirstSchema);
      cloud::DocumentTable{database};
    }
    if (current < 2) database.ExecuteScript(kSecondSchema);
    if (current < 3) database.ExecuteScript(kThirdSchema);
    if (current < 4) database.ExecuteScript(kFourthSchema);
    transaction.Commit();
  }
  return database;
}

/// A connection to the file, with the documents in it.
struct Connection {
  explicit Connection(const std::filesystem::path& file)
      : database(file, sqlite::Durability::Full, kPageSize), documents(WithSchema(database), kPiecesFrom) {}

  /// Runs `work` as one transaction on this connection.
  void Transact(Store::Mode mode, const std::function<void()>& work) {
    try {
      using Lock = sqlite::Transaction::Mode;
      sqlite::Transaction transaction(database, mode == Store::Mode::Write ? Lock::Write : Lock::Read);
      work();
      transaction.Commit();
    } catch (const sqlite::DatabaseError& error) {
      documents.EndTransaction(false);
      throw StoreError(error.what());
    } catch (...) {
      documents.EndTransaction(false);
      throw;
    }
    documents.EndTransaction(true);
  }

  sqlite::Database database;
  cloud::DocumentTable documents;
};

/// An id for a new document's row, of those that the writers of this process take from `next`: the next after the last
/// that `database` holds and the last taken before, so that a row made by a transaction done on a snapshot keeps the id
/// that it took there while the turn takes others.
std::optional<std::int64_t> TakeId(sqlite::Database& database, std::atomic<std::int64_t>& next) {
  const std::int64_t last = database.QueryInt("SELECT max(id) FROM documents").value_or(0);
  // Where SQLite would look for a free one at random.
  if (last >= std::numeric_limits<std::int64_t>::max() - 1) return std::nullopt;
  std::int64_t taken = next.load();
  std::int64_t id = 0;
  do {
    id = std::max(taken, last + 1);
  } while (!next.compare_exchange_weak(taken, id + 1));
  return id;
}

/// The connection through which all the stores of this process on one file write, one transaction after another in
/// the order in which they came. A connection forgets all that it has read of the file once another one has written
/// it: with a connection of its own for each store, each write would first read again the pages and the large
/// documents that the write before it, by another store, had just written.
/// Its commits leave copying the log into the file to a thread of their own. It keeps up to 64 MiB of the file's pages,
/// where SQLite's default is 2 MB: a server's one writer reads the documents of every account that writes, and with
/// fewer pages a turn would read most of them again, the more so as the file grows.
struct Writer {
  explicit Writer(const std::filesystem::path& file) : checkpoints(file, sqlite::Durability::Full), connection(file) {
    connection.database.ExecuteScript("PRAGMA cache_size = -65536");
    checkpoints.Take(connection.database);
    connection.documents.TakeIdsFrom([this] { return TakeId(connection.database, nextId); });
  }

  sqlite::WriterQueue turn;
  sqlite::Checkpoints checkpoints;  ///< Before the connection, which closes first.
  Connection connection;
  /// The least id that a new document's row may take when it was made on a snapshot (see `SnapshotWork`).
  std::atomic<std::int64_t> nextId = 0;
  KnownTexts texts{kPiecesFrom};
};

/// The writer of `file` in this process, made by its first store.
std::shared_ptr<Writer> WriterOf(const std::filesystem::path& file) {
  static std::mutex mutex;
  // A child process that a fork made has none of its parent's connections.
  static std::map<std::pair<std::string, pid_t>, std::weak_ptr<Writer>> writers;
  std::error_code unresolved;
  std::filesystem::path key = std::filesystem::weakly_canonical(file, unresolved);
  if (unresolved) key = std::filesystem::absolute(file);
  const std::scoped_lock lock(mutex);
  std::erase_if(writers, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<Writer>& known = writers[{key.string(), ::getpid()}];
  std::shared_ptr<Writer> writer = known.lock();
  if (!writer) known = writer = std::make_shared<Writer>(file);
  return writer;
}

/// A write transaction done on a snapshot asked for something that its turn could not cheaply check to be unchanged, or
/// failed: it is done again in the writer's turn, on the state as it is then.
struct NeedsTurn {};

/// Appends `text` to `json` as a JSON string. SQLite's JSON would end a text at a NUL, so a write of such a path is
/// left to the turn.
void AppendJsonText(std::string& json, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  json += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\0') throw NeedsTurn();
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0xF];
    } else {
      json += c;
    }
  }
  json += '"';
}

bool IsSame(const std::optional<StoredToken>& a, const std::optional<StoredToken>& b) {
  const auto fields = [](const StoredToken& token) {
    return std::tie(token.hash, token.purpose, token.accountId, token.issuedAt, token.family, token.predecessor);
  };
  return a.has_value() == b.has_value() && (!a || fields(*a) == fields(*b));
}

bool IsSame(const std::optional<StoredAccount>& a, const std::optional<StoredAccount>& b) {
  const auto fields = [](const StoredAccount& account) {
    return std::tie(account.id, account.email, account.passwordHash, account.isEmailVerified, account.failedSignIns,
                    account.lockedUntil);
  };
  return a.has_value() == b.has_value() && (!a || fields(*a) == fields(*b));
}

/// Of a document's fields, those that the index reads.
cloud::Map IndexedOf(const cloud::Map& fields) {
  cloud::Map indexed;
  for (const std::string_view field : cloud::kIndexedFields) {
    const std::string_view top = field.substr(0, field.find('.'));
    if (const auto value = fields.find(top); value != fields.end()) indexed.insert(*value);
  }
  return indexed;
}

std::int64_t StoredVersion(sqlite::Database& database, std::string_view path) {
  return database.QueryInt("SELECT version FROM versions WHERE path = ?", {path}).value_or(0);
}

std::optional<StoredToken> StoredTokenOf(sqlite::Database& database, std::string_view hash) {
  auto rows = database.Query("SELECT * FROM tokens WHERE hash = ?", {hash});
  if (!rows.Next()) return std::nullopt;
  return ReadToken(rows);
}

std::optional<StoredAccount> StoredAccountOf(sqlite::Database& database, std::string_view id) {
  auto rows = database.Query("SELECT * FROM accounts WHERE id = ?", {id});
  return NextAccount(rows);
}

std::optional<std::string> StoredReceipt(sqlite::Database& database, std::string_view account,
                                         std::string_view device) {
  return database.QueryText("SELECT write FROM receipts WHERE account = ? AND device = ?", {account, device});
}

/// A write transaction done on a snapshot, outside the writer's turn: what it read there, and the writes that it asked
/// for, which it has not made. In the turn, everything that it read is checked to be as the snapshot had it, and then
/// its writes are made, each document once as the transaction left it; were anything changed, it would be done again
/// there instead. A document, and a collection's documents, are checked by their count of writes, which every write
/// adds to; an account, a token and a receipt by their rows. The transaction reads what it wrote as written. A new
/// document's row takes an id of its own from here, so that its sequence is known before the turn (see `TakeId`), which
/// must still be free in the turn.
struct SnapshotWork {
  struct Document {
    std::int64_t version = 0;              ///< The count of its writes, as read.
    std::optional<std::int64_t> storedId;  ///< Its row's, as read; none when there is none.
    bool isInPieces = false;               ///< Its row's, as read.
    /// Whether its row has places in the index, as read; asked only of a row that the transaction writes.
    std::optional<bool> isIndexed;
    std::optional<std::int64_t> id;    ///< Its row's as the transaction left it.
    int writes = 0;                    ///< By the transaction.
    cloud::SharedText text;            ///< As last written; none for erased.
    std::optional<cloud::Map> fields;  ///< As last written, when they were given decoded.
    cloud::Map indexed;                ///< Of those, the indexed ones.
    /// For a text kept in pieces, how they are written over those read.
    std::optional<cloud::DocumentTable::PiecesPlan> pieces;

    bool IsWritten() const { return writes > 0; }
    /// Whether the row that the transaction leaves is one that it made: new, or made anew after an erasure.
    bool IsNewRow() const { return text && id != storedId; }
  };
  struct Receipt {
    std::string account, device, write;
  };

  std::map<std::string, Document, std::less<>> documents;
  /// The counts of writes read of collections, and of paths whose version was asked for.
  std::map<std::string, std::int64_t, std::less<>> versions;
  std::map<std::string, std::optional<StoredToken>, std::less<>> tokens;
  std::map<std::string, std::optional<StoredAccount>, std::less<>> accounts;
  std::map<std::pair<std::string, std::string>, std::optional<std::string>> receipts;
  std::vector<std::string> written;  ///< The paths of the documents written, once for each write.
  std::vector<Receipt> receiptWrites;

  /// For the turn's statements, made on the snapshot so that the turn only runs them (see `Prepare`), lists in JSON:
  /// the paths whose counts of writes were read, with those counts beside; the ids that new rows took; and the paths
  /// that the writes count into, by how much they add.
  std::string readPaths, newIds;
  std::vector<std::int64_t> readCounts;
  std::map<std::int64_t, std::string> addedCounts;

  bool WritesNothing() const { return written.empty() && receiptWrites.empty(); }

  /// Lists what the turn checks and counts, once the transaction is done.
  void Prepare() {
    const auto add = [](std::string& list, std::string_view item, bool isText) {
      list += list.empty() ? '[' : ',';
      if (isText) {
        AppendJsonText(list, item);
      } else {
        list += item;
      }
    };
    for (const auto& [path, document] : documents) {
      add(readPaths, path, true);
      readCounts.push_back(document.version);
      if (document.IsNewRow()) add(newIds, std::to_string(*document.id), false);
    }
    for (const auto& [path, version] : versions) {
      add(readPaths, path, true);
      readCounts.push_back(version);
    }
    // A path written several times, or the parent of several written, rises once by all of them.
    std::map<std::string_view, std::int64_t> added;
    for (const std::string& path : written) ++added[path], ++added[cloud::ParentPath(path)];
    for (const auto& [path, count] : added) add(addedCounts[count], path, true);
    for (std::string* list : {&readPaths, &newIds}) *list += list->empty() ? "[]" : "]";
    for (auto& [count, paths] : addedCounts) paths += ']';
  }

  /// Whether all that it read is still so in `database`.
  bool IsUnchanged(sqlite::Database& database) const {
    // The counts of documents and collections, and the ids of new rows, each list in one statement.
    std::size_t checked = 0;
    for (auto rows = database.Query(R"(
             SELECT j.key, coalesce(v.version, 0) FROM json_each(?) AS j LEFT JOIN versions AS v ON v.path = j.value)",
                                    {readPaths});
         rows.Next(); ++checked) {
      const std::int64_t place = rows.Int(0);
      if (place < 0 || std::cmp_greater_equal(place, readCounts.size()) || rows.Int(1) != readCounts[place]) {
        return false;
      }
    }
    if (checked != readCounts.size()) return false;
    if (newIds.size() > 2 &&
        database.QueryInt("SELECT 1 FROM json_each(?) AS j JOIN documents AS d ON d.id = j.value LIMIT 1", {newIds})) {
      return false;
    }
    for (const auto& [hash, token] : tokens) {
      if (!IsSame(StoredTokenOf(database, hash), token)) return false;
    }
    for (const auto& [id, account] : accounts) {
      if (!IsSame(StoredAccountOf(database, id), account)) return false;
    }
    for (const auto& [key, write] : receipts) {
      if (StoredReceipt(database, key.first, key.second) != write) return false;
    }
    return true;
  }
};

class SqliteStore final : public Store {
 public:
  /// In memory, the store's own connection is the only one to its database.
  explicit SqliteStore(const std::filesystem::path& file)
      : own_(file),
        writer_(file.empty() ? nullptr : WriterOf(file)),
        ids_(writer_ ? &writer_->nextId : &ownIds_),
        texts_(writer_ ? &writer_->texts : &ownTexts_) {
    own_.documents.TakeIdsFrom([this] { return TakeId(own_.database, *ids_); });
  }

  /// A write is first done on a snapshot of this store's own connection, beside the other writers, and then, in the
  /// turn of the one writer, checked and made (see `SnapshotWork`), so that the turn holds little more than the writes
  /// and the commit. What cannot be checked so is done in the turn, as the only writer.
  void Transact(Mode mode, const std::function<void()>& work) override {
    if (mode == Mode::Read) return own_.Transact(mode, work);
    struct Forget {
      SqliteStore& store;
      ~Forget() {
        store.snapshot_.reset();
        store.current_ = &store.own_;
      }
    } forget{*this};
    const bool isDone = DoOnSnapshot(work);
    if (isDone && snapshot_->WritesNothing()) return;
    bool isApplied = false;
    InTurn([&] {
      if (isDone && snapshot_->IsUnchanged(current_->database)) {
        Apply();
        isApplied = true;
        return;
      }
      snapshot_.reset();
      work();
    });
    if (!isApplied) return;
    try {
      for (const auto& [path, document] : snapshot_->documents) {
        if (!document.IsWritten()) continue;
        texts_->Keep(path, document.version + document.writes, document.text,
                     document.pieces ? document.pieces->Written() : std::vector<cloud::StoredPiece>());
      }
    } catch (const std::bad_alloc&) {
      // The write is kept all the same; a text not known is read.
    }
  }

  std::vector<std::string> CheckIntegrity() override { return Direct().database.CheckIntegrity(); }

  std::optional<cloud::StoredDocument> GetDocument(std::string_view path) override {
    if (!snapshot_) return current_->documents.Get(path);
    const SnapshotWork::Document& document = Touched(path);
    if (!document.IsWritten()) return current_->documents.Get(path);
    if (!document.text) return std::nullopt;
    return cloud::StoredDocument{std::string(path),
                                 document.fields ? *document.fields : cloud::Decode(*document.text).AsMap(),
                                 document.id.value()};
  }

  std::optional<cloud::EncodedDocument> GetStoredEncodedDocument(std::string_view path) override {
    if (snapshot_) {
      const SnapshotWork::Document& document = Touched(path);
      if (document.IsWritten()) {
        if (!document.text) return std::nullopt;
        return cloud::EncodedDocument{std::string(path), *document.text, *document.id};
      }
    }
    return Store::GetStoredEncodedDocument(path);
  }

  std::vector<cloud::StoredDocument> FindDocuments(const cloud::Selection& selection) override {
    if (snapshot_) ReadCollection(selection.collection);
    return current_->documents.Find(selection);
  }

  std::vector<cloud::EncodedDocument> FindEncodedDocuments(const cloud::Selection& selection) override {
    if (snapshot_) ReadCollection(selection.collection);
    return current_->documents.FindEncoded(selection);
  }

  void ForEachDocumentBelow(std::string_view path, const std::function<void(cloud::StoredDocument)>& visit) override {
    Direct().documents.ForEachBelow(path, visit);
  }

  void PutDocument(std::string_view path, const std::optional<cloud::Map>& fields) override {
    if (snapshot_) {
      return Buffer(path, fields ? cloud::SharedText(cloud::Encode(*fields)) : cloud::SharedText(),
                    fields ? IndexedOf(*fields) : cloud::Map(), fields);
    }
    if (fields) {
      current_->documents.Put(path, *fields);
    } else {
      current_->documents.Erase(path);
    }
    CountWrite(path);
  }

  cloud::SharedText GetEncodedDocument(std::string_view path) override {
    if (!snapshot_) return current_->documents.GetEncoded(path);
    const SnapshotWork::Document& document = Touched(path);
    if (document.IsWritten()) return document.text;
    if (cloud::SharedText known = texts_->Find(path, document.version)) return known;
    cloud::SharedText text = current_->documents.GetEncoded(path);
    texts_->Keep(path, document.version, text);
    return text;
  }

  void PutEncodedDocument(std::string_view path, const cloud::EncodedMap& fields, cloud::SharedText encoded) override {
    if (snapshot_) return Buffer(path, std::move(encoded), cloud::IndexedFieldsOf(fields), std::nullopt);
    current_->documents.PutEncoded(path, cloud::IndexedFieldsOf(fields), std::move(encoded));
    CountWrite(path);
  }

  std::int64_t Version(std::string_view path) override {
    if (!snapshot_) return StoredVersion(current_->database, path);
    std::int64_t version = ReadVersion(path);
    for (const std::string& written : snapshot_->written) {
      version += (written == path ? 1 : 0) + (cloud::ParentPath(written) == path ? 1 : 0);
    }
    return version;
  }

  std::optional<std::string> GetFile(std::string_view path) override {
    return Direct().database.QueryText("SELECT content FROM files WHERE path = ?", {path});
  }

  void PutFile(std::string_view path, std::string_view content) override {
    Direct().database.Execute("REPLACE INTO files VALUES (?, ?)", {path, sqlite::Blob{content}});
  }

  std::vector<std::string> ListFiles(std::string_view folder) override {
    // "0" is the character after "/".
    auto rows = Direct().database.Query(
        "SELECT path FROM files WHERE ?1 = '' OR (path > ?1 || '/' AND path < ?1 || '0') ORDER BY path", {folder});
    std::vector<std::string> paths;
    while (rows.Next()) paths.push_back(rows.Text(0));
    return paths;
  }

  void EraseFile(std::string_view path) override {
    Direct().database.Execute("DELETE FROM files WHERE path = ?", {path});
  }

  std::optional<StoredAccount> GetAccount(std::string_view id) override {
    if (!snapshot_) return StoredAccountOf(current_->database, id);
    auto known = snapshot_->accounts.find(id);
    if (known == snapshot_->accounts.end()) {
      known = snapshot_->accounts.emplace(std::string(id), StoredAccountOf(current_->database, id)).first;
    }
    return known->second;
  }

  std::optional<StoredAccount> FindAccountByEmail(std::string_view email) override {
    auto rows = Direct().database.Query("SELECT * FROM accounts WHERE email = ?", {email});
    return NextAccount(rows);
  }

  std::vector<StoredAccount> ListAccounts() override {
    auto rows = Direct().database.Query("SELECT * FROM accounts ORDER BY rowid");
    std::vector<StoredAccount> accounts;
    while (auto account = NextAccount(rows)) accounts.push_back(std::move(*account));
    return accounts;
  }

  void PutAccount(const StoredAccount& account) override {
    Direct().database.Execute(R"(
        INSERT INTO accounts VALUES (?1, nullif(?2, ''), ?3, ?4, ?5, ?6) ON CONFLICT (id) DO UPDATE
        SET email = nullif(?2, ''), password_hash = ?3, verified = ?4, failed_sign_ins = ?5, locked_until = ?6)",
                              {account.id, account.email, account.passwordHash, std::int64_t{account.isEmailVerified},
                               std::int64_t{account.failedSignIns}, account.lockedUntil.UnixMicroseconds()});
  }

  void EraseAccount(std::string_view id) override {
    Direct().database.Execute("DELETE FROM accounts WHERE id = ?", {id});
  }

  std::optional<StoredToken> GetToken(std::string_view hash) override {
    if (!snapshot_) return StoredTokenOf(current_->database, hash);
    auto known = snapshot_->tokens.find(hash);
    if (known == snapshot_->tokens.end()) {
      known = snapshot_->tokens.emplace(std::string(hash), StoredTokenOf(current_->database, hash)).first;
    }
    return known->second;
  }

  std::vector<StoredToken> ListTokens(std::string_view accountId) override {
    auto rows = Direct().database.Query("SELECT * FROM tokens WHERE account = ?", {accountId});
    std::vector<StoredToken> tokens;
    while (rows.Next()) tokens.push_back(ReadToken(rows));
    return tokens;
  }

  void PutToken(const StoredToken& token) override {
    Direct().database.Execute("REPLACE INTO tokens VALUES (?, ?, ?, ?, ?, ?)",
                              {token.hash, static_cast<std::int64_t>(token.purpose), token.accountId,
                               token.issuedAt.UnixMicroseconds(), token.family, token.predecessor});
  }

  void EraseToken(std::string_view hash) override {
    Direct().database.Execute("DELETE FROM tokens WHERE hash = ?", {hash});
  }

  void EraseTokens(std::string_view accountId, TokenPurpose purpose) override {
    Direct().database.Execute("DELETE FROM tokens WHERE account = ? AND purpose = ?",
                              {accountId, static_cast<std::int64_t>(purpose)});
  }

  int CountMail(std::string_view accountId, DateTime now, DateTime since) override {
    sqlite::Database& database = Direct().database;
    database.Execute("DELETE FROM mails WHERE account = ? AND sent_at < ?", {accountId, since.UnixMicroseconds()});
    database.Execute("INSERT INTO mails VALUES (?, ?)", {accountId, now.UnixMicroseconds()});
    return static_cast<int>(database.QueryInt("SELECT count(*) FROM mails WHERE account = ?", {accountId}).value());
  }

  std::optional<StoredFailures> GetFailures(std::string_view key) override {
    auto rows = Direct().database.Query("SELECT count, last FROM failures WHERE key = ?", {key});
    if (!rows.Next()) return std::nullopt;
    return StoredFailures{static_cast<int>(rows.Int(0)), DateTime::FromUnixMicroseconds(rows.Int(1))};
  }

  void CountFailure(std::string_view key, DateTime now, DateTime forgetBefore) override {
    sqlite::Database& database = Direct().database;
    database.Execute(R"(
        INSERT INTO failures VALUES (?1, 1, ?2) ON CONFLICT (key) DO UPDATE
        SET count = CASE WHEN last < ?3 THEN 1 ELSE count + 1 END, last = ?2)",
                     {key, now.UnixMicroseconds(), forgetBefore.UnixMicroseconds()});
    database.Execute("DELETE FROM failures WHERE last < ?", {forgetBefore.UnixMicroseconds()});
  }

  void EraseFailures(std::string_view key) override {
    Direct().database.Execute("DELETE FROM failures WHERE key = ?", {key});
  }

  bool PutReceipt(std::string_view accountId, std::string_view deviceId, std::string_view writeId) override {
    if (!snapshot_) return WriteReceipt(accountId, deviceId, writeId);
    auto [known, isFirst] = snapshot_->receipts.try_emplace({std::string(accountId), std::string(deviceId)});
    // A second receipt of one device in one transaction would have to read the first.
    if (!isFirst) throw NeedsTurn();
    known->second = StoredReceipt(current_->database, accountId, deviceId);
    if (known->second == writeId) return false;
    snapshot_->receiptWrites.push_back({std::string(accountId), std::string(deviceId), std::string(writeId)});
    return true;
  }

 private:
  /// Runs `work` on a snapshot; false when it must be done in the turn instead.
  bool DoOnSnapshot(const std::function<void()>& work) {
    snapshot_.emplace();
    try {
      own_.Transact(Mode::Read, [&] {
        work();
        PlanPieces();
      });
      if (!snapshot_->WritesNothing()) snapshot_->Prepare();
      return true;
    } catch (...) {
      // Also a failure of the caller's own: the turn judges it on the state as it is then.
      return false;
    }
  }

  /// Cuts each large text that the transaction leaves into its pieces, against those that the snapshot has, so that the
  /// turn, where they are unchanged, only writes them.
  void PlanPieces() {
    for (auto& [path, document] : snapshot_->documents) {
      if (!document.IsWritten() || !document.text || !own_.documents.IsInPieces(document.text->size())) continue;
      // A row made anew has none: the one erased first takes its pieces with it.
      const bool isStored = document.isInPieces && !document.IsNewRow();
      // As the writes of this process committed them, where they are the stored ones.
      std::vector<cloud::StoredPiece> known;
      const cloud::SharedText knownText = isStored ? texts_->Find(path, document.version, &known) : std::nullopt;
      document.pieces =
          own_.documents.PlanPieces(path, document.text, isStored, known.empty() ? nullptr : &known, knownText);
    }
  }

  /// Runs `work` as the one writer of the file.
  void InTurn(const std::function<void()>& work) {
    if (!writer_) return own_.Transact(Mode::Write, work);
    writer_->turn.Enter();
    current_ = &writer_->connection;
    struct Leave {
      SqliteStore& store;
      ~Leave() {
        store.current_ = &store.own_;
        store.writer_->turn.Leave();
      }
    } leave{*this};
    writer_->connection.Transact(Mode::Write, work);
  }

  /// Makes the writes that the transaction asked for on its snapshot.
  /// Each document is written once, as the transaction left it, and its count and its collection's rise by all of its
  /// writes.
  void Apply() {
    const SnapshotWork& work = *snapshot_;
    for (const auto& [path, document] : work.documents) {
      if (!document.IsWritten()) continue;
      // A row made anew takes the id that the transaction took for it, so the one that it erased goes first.
      if (document.storedId && (!document.text || document.IsNewRow())) current_->documents.Erase(path);
      const cloud::DocumentTable::PiecesPlan* pieces = document.pieces ? &*document.pieces : nullptr;
      if (document.IsNewRow()) {
        current_->documents.PutEncoded(path, document.indexed, document.text, document.id, nullptr, pieces);
      } else if (document.text) {
        const cloud::DocumentTable::StoredRow row{*document.storedId, document.isInPieces,
                                                  document.isIndexed.value_or(true)};
        current_->documents.PutEncoded(path, document.indexed, document.text, std::nullopt, &row, pieces);
      }
    }
    for (const auto& [count, paths] : work.addedCounts) {
      // "WHERE true" tells SQLite that the ON CONFLICT is the upsert's, not the join's.
      current_->database.Execute(R"(
          INSERT INTO versions SELECT value, ?2 FROM json_each(?1) WHERE true
          ON CONFLICT DO UPDATE SET version = version + excluded.version)",
                                 {paths, count});
    }
    for (const SnapshotWork::Receipt& receipt : work.receiptWrites) {
      WriteReceipt(receipt.account, receipt.device, receipt.write);
    }
  }

  /// The connection of a transaction that is not done on a snapshot.
  Connection& Direct() {
    if (snapshot_) throw NeedsTurn();
    return *current_;
  }

  SnapshotWork::Document& Touched(std::string_view path) {
    if (const auto known = snapshot_->documents.find(path); known != snapshot_->documents.end()) return known->second;
    // What a write of the document needs to know of its row, which is so in the turn while the count is.
    auto rows = current_->database.Query(R"(
        SELECT (SELECT version FROM versions WHERE path = ?1), d.id, d.fields = ''
        FROM (SELECT 1) LEFT JOIN documents d ON d.path = ?1)",
                                         {path});
    rows.Next();
    SnapshotWork::Document document{.version = rows.Int(0)};
    if (!rows.IsNull(1)) {
      document.storedId = document.id = rows.Int(1);
      document.isInPieces = rows.Int(2) != 0;
    }
    return snapshot_->documents.emplace(std::string(path), std::move(document)).first->second;
  }

  std::int64_t ReadVersion(std::string_view path) {
    auto known = snapshot_->versions.find(path);
    if (known == snapshot_->versions.end()) {
      known = snapshot_->versions.emplace(std::string(path), StoredVersion(current_->database, path)).first;
    }
    return known->second;
  }

  /// A query of a collection in which the transaction has written would have to lay its writes over what it finds.
  void ReadCollection(std::string_view collection) {
    for (const std::string& written : snapshot_->written) {
      if (cloud::ParentPath(written) == collection) throw NeedsTurn();
    }
    ReadVersion(collection);
  }

  void Buffer(std::string_view path, cloud::SharedText text, cloud::Map indexed, std::optional<cloud::Map> fields) {
    SnapshotWork::Document& document = Touched(path);
    if (!text) {
      document.id.reset();
    } else if (!document.id) {
      document.id = NewId();
    } else if (!document.isIndexed && document.id == document.storedId) {
      // Asked here rather than in the turn, which would only look for places in the index to take away.
      document.isIndexed =
          current_->database.QueryInt("SELECT 1 FROM field_index WHERE document = ? LIMIT 1", {*document.id})
              .has_value();
    }
    ++document.writes;
    document.text = std::move(text), document.fields = std::move(fields), document.indexed = std::move(indexed);
    snapshot_->written.emplace_back(path);
  }

  std::int64_t NewId() {
    const std::optional<std::int64_t> id = TakeId(current_->database, *ids_);
    if (!id) throw NeedsTurn();
    return *id;
  }

  bool WriteReceipt(std::string_view accountId, std::string_view deviceId, std::string_view writeId) {
    return current_->database.Execute(
               "INSERT INTO receipts VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET write = ?3 WHERE write != ?3",
               {accountId, deviceId, writeId}) > 0;
  }

  void CountWrite(std::string_view path) {
    current_->database.Execute(
        "INSERT INTO versions VALUES (?, 1), (?, 1) ON CONFLICT DO UPDATE SET version = version + 1",
        {path, cloud::ParentPath(path)});
  }

  Connection own_;
  std::shared_ptr<Writer> writer_;
  std::atomic<std::int64_t> ownIds_ = 0;
  std::atomic<std::int64_t>* ids_;
  KnownTexts ownTexts_{kPiecesFrom};
  KnownTexts* texts_;
  /// Of the transaction under way: the writer's while it writes.
  Connection* current_ = &own_;
  /// Of a write transaction under way on a snapshot.
  std::optional<SnapshotWork> snapshot_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file) {
  try {
    return std::make_unique<SqliteStore>(file);
  } catch (const sqlite::DatabaseError& error) {
    throw StoreError(error.what());
  }
}

}  // namespace orvessa::backend
