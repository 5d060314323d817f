#include "backend/store/sqlite_store.h"

#include <unistd.h>

#include <map>
#include <mutex>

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
      : database(file, sqlite::Durability::Full), documents(WithSchema(database), kPiecesFrom) {}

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
  }

  sqlite::WriterQueue turn;
  sqlite::Checkpoints checkpoints;  ///< Before the connection, which closes first.
  Connection connection;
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

class SqliteStore final : public Store {
 public:
  /// In memory, the store's own connection is the only one to its database.
  explicit SqliteStore(const std::filesystem::path& file)
      : own_(file), writer_(file.empty() ? nullptr : WriterOf(file)) {}

  void Transact(Mode mode, const std::function<void()>& work) override {
    if (mode == Mode::Read || !writer_) return own_.Transact(mode, work);
    writer_->turn.Enter();
    current_ = &writer_->connection;
    struct Leave {
      SqliteStore& store;
      ~Leave() {
        store.current_ = &store.own_;
        store.writer_->turn.Leave();
      }
    } leave{*this};
    writer_->connection.Transact(mode, work);
  }

  std::vector<std::string> CheckIntegrity() override { return current_->database.CheckIntegrity(); }

  std::optional<cloud::StoredDocument> GetDocument(std::string_view path) override {
    return current_->documents.Get(path);
  }

  std::vector<cloud::StoredDocument> FindDocuments(const cloud::Selection& selection) override {
    return current_->documents.Find(selection);
  }

  std::vector<cloud::EncodedDocument> FindEncodedDocuments(const cloud::Selection& selection) override {
    return current_->documents.FindEncoded(selection);
  }

  void ForEachDocumentBelow(std::string_view path, const std::function<void(cloud::StoredDocument)>& visit) override {
    current_->documents.ForEachBelow(path, visit);
  }

  void PutDocument(std::string_view path, const std::optional<cloud::Map>& fields) override {
    if (fields) {
      current_->documents.Put(path, *fields);
    } else {
      current_->documents.Erase(path);
    }
    CountWrite(path);
  }

  cloud::SharedText GetEncodedDocument(std::string_view path) override { return current_->documents.GetEncoded(path); }

  void PutEncodedDocument(std::string_view path, const cloud::EncodedMap& fields, cloud::SharedText encoded) override {
    current_->documents.PutEncoded(path, cloud::IndexedFieldsOf(fields), std::move(encoded));
    CountWrite(path);
  }

  std::int64_t Version(std::string_view path) override {
    return current_->database.QueryInt("SELECT version FROM versions WHERE path = ?", {path}).value_or(0);
  }

  std::optional<std::string> GetFile(std::string_view path) override {
    return current_->database.QueryText("SELECT content FROM files WHERE path = ?", {path});
  }

  void PutFile(std::string_view path, std::string_view content) override {
    current_->database.Execute("REPLACE INTO files VALUES (?, ?)", {path, sqlite::Blob{content}});
  }

  std::vector<std::string> ListFiles(std::string_view folder) override {
    // "0" is the character after "/".
    auto rows = current_->database.Query(
        "SELECT path FROM files WHERE ?1 = '' OR (path > ?1 || '/' AND path < ?1 || '0') ORDER BY path", {folder});
    std::vector<std::string> paths;
    while (rows.Next()) paths.push_back(rows.Text(0));
    return paths;
  }

  void EraseFile(std::string_view path) override {
    current_->database.Execute("DELETE FROM files WHERE path = ?", {path});
  }

  std::optional<StoredAccount> GetAccount(std::string_view id) override {
    auto rows = current_->database.Query("SELECT * FROM accounts WHERE id = ?", {id});
    return NextAccount(rows);
  }

  std::optional<StoredAccount> FindAccountByEmail(std::string_view email) override {
    auto rows = current_->database.Query("SELECT * FROM accounts WHERE email = ?", {email});
    return NextAccount(rows);
  }

  std::vector<StoredAccount> ListAccounts() override {
    auto rows = current_->database.Query("SELECT * FROM accounts ORDER BY rowid");
    std::vector<StoredAccount> accounts;
    while (auto account = NextAccount(rows)) accounts.push_back(std::move(*account));
    return accounts;
  }

  void PutAccount(const StoredAccount& account) override {
    current_->database.Execute(R"(
        INSERT INTO accounts VALUES (?1, nullif(?2, ''), ?3, ?4, ?5, ?6) ON CONFLICT (id) DO UPDATE
        SET email = nullif(?2, ''), password_hash = ?3, verified = ?4, failed_sign_ins = ?5, locked_until = ?6)",
                               {account.id, account.email, account.passwordHash, std::int64_t{account.isEmailVerified},
                                std::int64_t{account.failedSignIns}, account.lockedUntil.UnixMicroseconds()});
  }

  void EraseAccount(std::string_view id) override {
    current_->database.Execute("DELETE FROM accounts WHERE id = ?", {id});
  }

  std::optional<StoredToken> GetToken(std::string_view hash) override {
    auto rows = current_->database.Query("SELECT * FROM tokens WHERE hash = ?", {hash});
    if (!rows.Next()) return std::nullopt;
    return ReadToken(rows);
  }

  std::vector<StoredToken> ListTokens(std::string_view accountId) override {
    auto rows = current_->database.Query("SELECT * FROM tokens WHERE account = ?", {accountId});
    std::vector<StoredToken> tokens;
    while (rows.Next()) tokens.push_back(ReadToken(rows));
    return tokens;
  }

  void PutToken(const StoredToken& token) override {
    current_->database.Execute("REPLACE INTO tokens VALUES (?, ?, ?, ?, ?, ?)",
                               {token.hash, static_cast<std::int64_t>(token.purpose), token.accountId,
                                token.issuedAt.UnixMicroseconds(), token.family, token.predecessor});
  }

  void EraseToken(std::string_view hash) override {
    current_->database.Execute("DELETE FROM tokens WHERE hash = ?", {hash});
  }

  void EraseTokens(std::string_view accountId, TokenPurpose purpose) override {
    current_->database.Execute("DELETE FROM tokens WHERE account = ? AND purpose = ?",
                               {accountId, static_cast<std::int64_t>(purpose)});
  }

  int CountMail(std::string_view accountId, DateTime now, DateTime since) override {
    current_->database.Execute("DELETE FROM mails WHERE account = ? AND sent_at < ?",
                               {accountId, since.UnixMicroseconds()});
    current_->database.Execute("INSERT INTO mails VALUES (?, ?)", {accountId, now.UnixMicroseconds()});
    return static_cast<int>(
        current_->database.QueryInt("SELECT count(*) FROM mails WHERE account = ?", {accountId}).value());
  }

  std::optional<StoredFailures> GetFailures(std::string_view key) override {
    auto rows = current_->database.Query("SELECT count, last FROM failures WHERE key = ?", {key});
    if (!rows.Next()) return std::nullopt;
    return StoredFailures{static_cast<int>(rows.Int(0)), DateTime::FromUnixMicroseconds(rows.Int(1))};
  }

  void CountFailure(std::string_view key, DateTime now, DateTime forgetBefore) override {
    current_->database.Execute(R"(
        INSERT INTO failures VALUES (?1, 1, ?2) ON CONFLICT (key) DO UPDATE
        SET count = CASE WHEN last < ?3 THEN 1 ELSE count + 1 END, last = ?2)",
                               {key, now.UnixMicroseconds(), forgetBefore.UnixMicroseconds()});
    current_->database.Execute("DELETE FROM failures WHERE last < ?", {forgetBefore.UnixMicroseconds()});
  }

  void EraseFailures(std::string_view key) override {
    current_->database.Execute("DELETE FROM failures WHERE key = ?", {key});
  }

  bool PutReceipt(std::string_view accountId, std::string_view deviceId, std::string_view writeId) override {
    return current_->database.Execute(
               "INSERT INTO receipts VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET write = ?3 WHERE write != ?3",
               {accountId, deviceId, writeId}) > 0;
  }

 private:
  void CountWrite(std::string_view path) {
    current_->database.Execute(
        "INSERT INTO versions VALUES (?, 1), (?, 1) ON CONFLICT DO UPDATE SET version = version + 1",
        {path, cloud::ParentPath(path)});
  }

  Connection own_;
  std::shared_ptr<Writer> writer_;
  /// Of the transaction under way: the writer's while it writes.
  Connection* current_ = &own_;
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
