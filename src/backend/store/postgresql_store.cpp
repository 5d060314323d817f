#include "backend/store/postgresql_store.h"

#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <thread>

#include "backend/store/postgresql_index.h"
#include "backend/store/postgresql_schema.h"
#include "backend/store/postgresql_sessions.h"
#include "backend/store/postgresql_stored_texts.h"
#include "backend/store/postgresql_trees.h"
#include "backend/store/postgresql_writes.h"
#include "platform/cloud/model/field_index.h"
#include "platform/cloud/model/path.h"
#include "platform/postgresql/database.h"

namespace orvessa::backend {
namespace {

using postgresql::Bytes;
using postgresql::BytesList;
using postgresql::Database;
using postgresql::DatabaseError;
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

const cloud::Map& KeysOf(const cloud::StoredDocument& document) { return document.fields; }
const cloud::Map& KeysOf(const cloud::EncodedDocument& document) { return document.keys; }

/// Of the six columns from `column` on.
StoredAccount ReadAccount(const Rows& rows, int row, int column = 0) {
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

bool IsSame(const StoredAccount& a, const StoredAccount& b) {
  return a.id == b.id && a.email == b.email && a.passwordHash == b.passwordHash &&
         a.isEmailVerified == b.isEmailVerified && a.failedSignIns == b.failedSignIns && a.lockedUntil == b.lockedUntil;
}

bool IsSame(const StoredToken& a, const StoredToken& b) {
  return a.hash == b.hash && a.purpose == b.purpose && a.accountId == b.accountId && a.issuedAt == b.issuedAt &&
         a.family == b.family && a.predecessor == b.predecessor;
}

/// Thrown out of a trip whose answer showed that a session guessed from an earlier transaction has changed since:
/// the transaction is then done again, reading the session first.
struct WrongGuess {};

Bytes B(std::string_view text) { return Bytes{text}; }

/// A failure that comes of another transaction at the same time, and that trying again mends: a deadlock between
/// the locks of two trees, a serialisation failure, or a key that another writer inserted first.
bool IsTransient(const DatabaseError& error) {
  return error.State() == "40001" || error.State() == "40P01" || error.State() == "23505";
}

constexpr Sql kSelectDocument = "SELECT path, fields, coalesce(sequence, id), id FROM documents WHERE path = $1";
/// The same for several paths, with a row also where a document is missing: its sequence NULL, and a new id for it. A
/// document whose row is still the one that this process wrote (its id, count of writes, writing transaction and the
/// start of the server that it ran on, as given beside its path, 0 for none) comes without its fields, and says so. The
/// paths come through a sub-select, whose length the planner cannot see, so that every number of them costs it the same
/// and it keeps one plan for all: a probe of the index for each path, as the query below each path is its own.
constexpr Sql kSelectDocumentsReserving = R"(
    SELECT p.path, CASE WHEN d.known THEN NULL ELSE d.fields END, coalesce(d.sequence, d.id),
      coalesce(d.id, nextval('documents_id_seq')), d.known
    FROM unnest((SELECT $1::bytea[]), (SELECT $2::bigint[]), (SELECT $3::bigint[]), (SELECT $4::bigint[]),
      (SELECT $5::bigint[])) AS p(path, id, version, writer, server)
    LEFT JOIN LATERAL (
      SELECT fields, sequence, id, id = p.id AND version = p.version AND xmin::text::bigint = p.writer
        AND p.server = )" ORVESSA_POSTGRESQL_SERVER_START R"( AS known
      FROM documents WHERE path = p.path LIMIT 1) d ON true)";
constexpr Sql kSelectToken = R"(
    SELECT hash, purpose, account, issued_at, family, predecessor,
      a.id, a.email, a.password_hash, a.verified, a.failed_sign_ins, a.locked_until
    FROM tokens LEFT JOIN accounts a ON a.id = account WHERE hash = $1)";
/// A path counts the writes of the documents directly below it in `versions`, and those of the document at it, if
/// there is one, in the document's row.
constexpr Sql kSelectVersion = R"(
    SELECT coalesce((SELECT version FROM versions WHERE path = $1), 0)
      + coalesce((SELECT version FROM documents WHERE path = $1), 0))";
constexpr Sql kSelectAccount =
    "SELECT id, email, password_hash, verified, failed_sign_ins, locked_until FROM accounts WHERE id = $1";

/// A document as the transaction knows it, from reading it or from writing it.
struct KnownDocument {
  cloud::SharedText fields;              ///< Encoded; none when there is no document.
  std::optional<std::int64_t> sequence;  ///< Unknown when it was written before the database said its id.
  std::optional<std::int64_t> id;
  /// Of a document that a writer found missing: an id taken for it, should the transaction make it, so that its
  /// sequence is known before the database has answered; 0 for none.
  std::int64_t reserved = 0;
  /// Of a document that the transaction wrote, as the database's answer tells: the row's count of writes, the
  /// transaction that wrote it and the start of the server that ran it; 0 until then.
  std::int64_t version = 0, writer = 0, server = 0;
};

class PostgresqlStore final : public Store {
 public:
  /// Each statement is planned once for each connection, with the first values that it is given, rather than for the
  /// values of each run: every statement here reaches its rows through an index whatever the values, and planning a
  /// week's read anew took a third as long as running it. A table is read whole only where no index leads to its rows:
  /// a plan made while the tables were small (as a new database's are, and stay in the planner's eyes until they are
  /// first analysed) would otherwise read them whole, for as long as the connection lasts, once they are large. So a
  /// write of a few results went through every document of the store.
  explicit PostgresqlStore(const std::string& conninfo)
      : database_(conninfo, Sql("SET plan_cache_mode = force_generic_plan; SET enable_seqscan = off")) {
    try {
      CreateOrUpgradePostgresqlSchema(database_);
    } catch (...) {
      database_.Rollback();
      throw;
    }
    // The locks are the database's, while the tables are the schema's.
    schema_ = database_.QueryText("SELECT convert_to(current_schema(), 'UTF8')").value_or("") + "/";
    // Two stores of the process on one database share what they wrote only when they name it alike, which is sound
    // either way: a text is checked against its row before it is used.
    texts_ = StoredTexts::OfProcess().NumberOf(conninfo + '\n' + schema_);
    database_.BeforeCommit([this] { DeferWrites(); });
  }

  void Transact(Mode mode, const std::function<void()>& work) override {
    constexpr int kAttempts = 8;
    bool mayGuess = true;
    for (int attempt = 1;; ++attempt) {
      try {
        Forget();
        isWriting_ = mode == Mode::Write;
        mayGuessSessions_ = mayGuess;
        // A writer reads a tree only once it holds the tree's lock, so each of its statements sees every write
        // committed there before, and what it has read there stays so until it ends. Readers see one snapshot, and
        // wait for nobody.
        database_.Begin(isWriting_ ? Sql("BEGIN ISOLATION LEVEL READ COMMITTED")
                                   : Sql("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        try {
          work();
        } catch (const WrongGuess&) {
          throw;
        } catch (...) {
          // What failed may have failed for a session that was only guessed: it is judged again on the stored one.
          if (guessing_ > 0) throw WrongGuess();
          throw;
        }
        if (isWriting_) {
          // A guessed session is confirmed before anything is kept.
          if (guessing_ > 0) database_.Flush();
          database_.Commit();
          KeepWritten();
        } else {
          // A reader keeps nothing, so its guess is confirmed by the answer to the trip that ends it.
          database_.EndReadOnly();
        }
        Forget();
        return;
      } catch (const WrongGuess&) {
        database_.Rollback();
        ForgetWritten();
        Forget();
        mayGuess = false;
        --attempt;
      } catch (const DatabaseError& error) {
        database_.Rollback();
        ForgetWritten();
        Forget();
        if (!IsTransient(error) || attempt >= kAttempts) throw StoreError(error.what());
        // Apart, so that the two that met do not meet again at once.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(100, 2'000 * attempt)(random_)));
      } catch (...) {
        database_.Rollback();
        ForgetWritten();
        Forget();
        throw;
      }
    }
  }

  /// The server keeps its own files sound; what it could not read shows as `StoreError` when it is read.
  std::vector<std::string> CheckIntegrity() override { return {}; }

  std::optional<cloud::StoredDocument> GetDocument(std::string_view path) override {
    Hold(DocumentTree(path), false);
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
      documents_[std::string(path)] = {};
      return std::nullopt;
    }
    cloud::StoredDocument document = ReadDocument<cloud::StoredDocument>(rows, 0, {});
    documents_[std::string(path)] = {cloud::SharedText(rows.Text(0, 1)), document.sequence, rows.Int(0, 3)};
    return document;
  }

  /// Each document's read goes with the next trip to the database, and is then known; one that is asked for before
  /// then goes at once, with the others, rather than read again beside them.
  void Prefetch(std::span<const std::string> paths) override {
    if (isWriting_) return PrefetchToWrite(paths);
    for (const std::string& path : paths) {
      if (documents_.contains(path) || !prefetching_.insert(path).second) continue;
      Hold(DocumentTree(path), false);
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

  std::vector<cloud::StoredDocument> FindDocuments(const cloud::Selection& selection) override {
    std::vector<cloud::StoredDocument> found = Find<cloud::StoredDocument>(selection);
    // A writer knows them from now on where the lock that it read under keeps them as they are.
    const Tree tree = DocumentTree(selection.collection);
    for (const cloud::StoredDocument& document : found) {
      if (isWriting_ && DocumentTree(document.path).name == tree.name && !documents_.contains(document.path)) {
        documents_.emplace(document.path,
                           KnownDocument{cloud::SharedText(cloud::Encode(document.fields)), document.sequence, {}});
      }
    }
    return found;
  }

  std::vector<cloud::EncodedDocument> FindEncodedDocuments(const cloud::Selection& selection) override {
    return Find<cloud::EncodedDocument>(selection);
  }

  void ForEachDocumentBelow(std::string_view path, const std::function<void(cloud::StoredDocument)>& visit) override {
    Hold(DocumentTree(path), false);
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

  std::optional<cloud::EncodedDocument> GetStoredEncodedDocument(std::string_view path) override {
    // A document that the transaction knows goes on as its text, undecoded; any other is read as GetDocument reads it,
    // which makes it known.
    Hold(DocumentTree(path), false);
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

  /// Goes to the database with the commit, or before that with a statement whose answer it may change.
  void PutDocument(std::string_view path, const std::optional<cloud::Map>& fields) override {
    Hold(DocumentTree(path), true);
    DeferWritesOf(path);
    KnownDocument& known = documents_[std::string(path)];
    if (!fields) {
      known = {};
      Write(path, {}, {});
      return;
    }
    // An update keeps the document's id, and its sequence is that id from now on.
    const std::int64_t reserved = known.fields ? 0 : known.reserved;
    const std::int64_t existing = known.fields && known.id ? *known.id : 0;
    const std::optional<std::int64_t> id = known.fields ? known.id : reserved ? std::optional(reserved) : std::nullopt;
    known = {cloud::SharedText(cloud::Encode(*fields)), id, id};
    Write(path, known.fields, *fields, reserved, existing);
  }

  cloud::SharedText GetEncodedDocument(std::string_view path) override {
    Hold(DocumentTree(path), false);
    AwaitPrefetch(path);
    if (const auto known = documents_.find(path); known != documents_.end()) return known->second.fields;
    const Rows rows = database_.Query(kSelectDocument, {B(path)});
    if (rows.Count() == 0) {
      documents_[std::string(path)] = {};
      return std::nullopt;
    }
    KnownDocument& known = documents_[std::string(path)];
    known = {cloud::SharedText(rows.Text(0, 1)), rows.Int(0, 2), rows.Int(0, 3)};
    return known.fields;
  }

  void PutEncodedDocument(std::string_view path, const cloud::EncodedMap& fields, cloud::SharedText encoded) override {
    Hold(DocumentTree(path), true);
    DeferWritesOf(path);
    KnownDocument& known = documents_[std::string(path)];
    // An update keeps the document's id, and its sequence is that id from now on.
    const std::int64_t reserved = known.fields ? 0 : known.reserved;
    const std::int64_t existing = known.fields && known.id ? *known.id : 0;
    const std::optional<std::int64_t> id = known.fields ? known.id : reserved ? std::optional(reserved) : std::nullopt;
    known = {std::move(encoded), id, id};
    Write(path, known.fields, cloud::IndexedFieldsOf(fields), reserved, existing);
  }

  std::int64_t Version(std::string_view path) override {
    Hold(DocumentTree(path), false);
    DeferWrites();
    if (prefetchingVersions_.contains(path)) database_.Flush();
    if (const auto known = versions_.find(path); known != versions_.end()) return known->second;
    return database_.QueryInt(kSelectVersion, {B(path)}).value_or(0);
  }

  void PrefetchVersion(std::string_view path) override {
    // Known only until this transaction writes there.
    if (isWriting_ || versions_.contains(path) || !prefetchingVersions_.emplace(path).second) return;
    database_.Defer(kSelectVersion, {B(path)}, [this, path = std::string(path)](const Rows& rows) {
      prefetchingVersions_.erase(path);
      versions_.insert_or_assign(path, rows.Count() == 0 || rows.IsNull(0, 0) ? 0 : rows.Int(0, 0));
    });
  }

  std::optional<std::string> GetFile(std::string_view path) override {
    Hold(FileTree(path), false);
    return database_.QueryText("SELECT content FROM files WHERE path = $1", {B(path)});
  }

  void PutFile(std::string_view path, std::string_view content) override {
    Hold(FileTree(path), true);
    database_.Defer("INSERT INTO files VALUES ($1, $2) ON CONFLICT (path) DO UPDATE SET content = $2",
                    {B(path), B(content)});
  }

  std::vector<std::string> ListFiles(std::string_view folder) override {
    Hold(FileTree(folder), false);
    const Rows rows = folder.empty()
                          ? database_.Query("SELECT path FROM files ORDER BY path")
                          : database_.Query("SELECT path FROM files WHERE path > $1 AND path < $2 ORDER BY path",
                                            {B(std::string(folder) + "/"), B(std::string(folder) + "0")});
    std::vector<std::string> paths;
    for (int row = 0; row < rows.Count(); ++row) paths.push_back(rows.Text(row, 0));
    return paths;
  }

  void EraseFile(std::string_view path) override {
    Hold(FileTree(path), true);
    database_.Defer("DELETE FROM files WHERE path = $1", {B(path)});
  }

  std::optional<StoredAccount> GetAccount(std::string_view id) override {
    Hold(AccountTree(id), true);
    if (const auto known = accounts_.find(id); known != accounts_.end()) return known->second;
    const Rows rows = database_.Query(kSelectAccount, {B(id)});
    std::optional<StoredAccount> account = rows.Count() == 0 ? std::nullopt : std::optional(ReadAccount(rows, 0));
    accounts_.insert_or_assign(std::string(id), account);
    return account;
  }

  std::optional<StoredAccount> FindAccountByEmail(std::string_view email) override {
    for (;;) {
      const Rows rows = database_.Query(
          "SELECT id, email, password_hash, verified, failed_sign_ins, locked_until FROM accounts WHERE email = $1",
          {B(email)});
      if (rows.Count() == 0) return std::nullopt;
      // Read again under the account's lock, unless it was held already.
      if (!Hold(AccountTree(rows.View(0, 0)), true)) {
        StoredAccount account = ReadAccount(rows, 0);
        accounts_.insert_or_assign(account.id, account);
        return account;
      }
    }
  }

  std::vector<StoredAccount> ListAccounts() override {
    const Rows rows = database_.Query(
        "SELECT id, email, password_hash, verified, failed_sign_ins, locked_until FROM accounts ORDER BY created");
    std::vector<StoredAccount> accounts;
    for (int row = 0; row < rows.Count(); ++row) accounts.push_back(ReadAccount(rows, row));
    return accounts;
  }

  void PutAccount(const StoredAccount& account) override {
    Hold(AccountTree(account.id), true);
    ChangingSessionsOf(account.id);
    // At once, as two accounts may not share an address, and the caller learns so here.
    database_.Execute(R"(
        INSERT INTO accounts (id, email, password_hash, verified, failed_sign_ins, locked_until)
        VALUES ($1, nullif($2, ''::bytea), $3, $4, $5, $6) ON CONFLICT (id) DO UPDATE
        SET email = nullif($2, ''::bytea), password_hash = $3, verified = $4, failed_sign_ins = $5, locked_until = $6)",
                      {B(account.id), B(account.email), B(account.passwordHash), account.isEmailVerified,
                       std::int64_t{account.failedSignIns}, account.lockedUntil.UnixMicroseconds()});
    accounts_.insert_or_assign(account.id, account);
  }

  void EraseAccount(std::string_view id) override {
    Hold(AccountTree(id), true);
    ChangingSessionsOf(id);
    database_.Defer("DELETE FROM accounts WHERE id = $1", {B(id)});
    accounts_.insert_or_assign(std::string(id), std::nullopt);
  }

  /// With its account, which the transaction then knows.
  ///
  /// A session that this process read before is taken as it was then, and read again with the next trip to the
  /// database, so that a request is one trip fewer: when that trip finds it changed (ended, renewed, its account
  /// changed or erased, also by another server), the transaction is done again from its start, reading it first. A
  /// writer confirms it before its commit, and work that failed before it was confirmed is judged again.
  std::optional<StoredToken> GetToken(std::string_view hash) override {
    std::optional<KnownSession> known;
    if (mayGuessSessions_ && !hasChangedSessions_) known = KnownSessions::OfProcess().Find(texts_, hash);
    if (known) {
      Hold(AccountTree(known->token.accountId), true);
      const KnownSession guess = std::move(*known);
      ++guessing_;
      database_.Defer(kSelectToken, {B(hash)}, [this, guess](const Rows& rows) {
        const bool isSame = rows.Count() > 0 && IsSame(ReadToken(rows, 0), guess.token) &&
                            rows.IsNull(0, 6) == !guess.account &&
                            (!guess.account || IsSame(ReadAccount(rows, 0, 6), *guess.account));
        if (!isSame) {
          KnownSessions::OfProcess().Forget(texts_, guess.token.hash);
          throw WrongGuess();
        }
        --guessing_;
      });
      if (guess.account) accounts_.insert_or_assign(guess.token.accountId, guess.account);
      return guess.token;
    }
    // A token belongs to one account for good, so a writer that has seen it before takes the lock at once.
    if (const auto known = tokenAccounts_.find(hash); isWriting_ && known != tokenAccounts_.end()) {
      Hold(AccountTree(known->second), true);
    }
    for (;;) {
      const Rows rows = database_.Query(kSelectToken, {B(hash)});
      if (rows.Count() == 0) return std::nullopt;
      if (tokenAccounts_.size() >= kKnownTokens) tokenAccounts_.clear();
      tokenAccounts_.try_emplace(std::string(hash), rows.Text(0, 2));
      // A refresh token works once: read again under the account's lock, which its renewal holds.
      if (!Hold(AccountTree(rows.View(0, 2)), true)) {
        StoredToken token = ReadToken(rows, 0);
        std::optional<StoredAccount> account;
        if (!rows.IsNull(0, 6)) {
          account = ReadAccount(rows, 0, 6);
          accounts_.insert_or_assign(token.accountId, account);
        }
        // Only sessions, which each request shows, are guessed; what a transaction changes of its own it reads.
        if (token.purpose == TokenPurpose::Session && !hasChangedSessions_) {
          KnownSessions::OfProcess().Keep(texts_, {token, account});
        }
        return token;
      }
    }
  }

  std::vector<StoredToken> ListTokens(std::string_view accountId) override {
    Hold(AccountTree(accountId), true);
    const Rows rows = database_.Query(
        "SELECT hash, purpose, account, issued_at, family, predecessor FROM tokens WHERE account = $1", {B(accountId)});
    std::vector<StoredToken> tokens;
    for (int row = 0; row < rows.Count(); ++row) tokens.push_back(ReadToken(rows, row));
    return tokens;
  }

  void PutToken(const StoredToken& token) override {
    Hold(AccountTree(token.accountId), true);
    ChangingSession(token.hash);
    database_.Defer(R"(
        INSERT INTO tokens VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (hash) DO UPDATE
        SET purpose = $2, account = $3, issued_at = $4, family = $5, predecessor = $6)",
                    {B(token.hash), static_cast<std::int64_t>(token.purpose), B(token.accountId),
                     token.issuedAt.UnixMicroseconds(), B(token.family), B(token.predecessor)});
  }

  void EraseToken(std::string_view hash) override {
    if (isWriting_ && !GetToken(hash)) return;
    ChangingSession(hash);
    database_.Defer("DELETE FROM tokens WHERE hash = $1", {B(hash)});
  }

  void EraseTokens(std::string_view accountId, TokenPurpose purpose) override {
    Hold(AccountTree(accountId), true);
    ChangingSessionsOf(accountId);
    database_.Defer("DELETE FROM tokens WHERE account = $1 AND purpose = $2",
                    {B(accountId), static_cast<std::int64_t>(purpose)});
  }

  int CountMail(std::string_view accountId, DateTime now, DateTime since) override {
    Hold(AccountTree(accountId), true);
    database_.Defer("DELETE FROM mails WHERE account = $1 AND sent_at < $2", {B(accountId), since.UnixMicroseconds()});
    database_.Defer("INSERT INTO mails VALUES ($1, $2)", {B(accountId), now.UnixMicroseconds()});
    return static_cast<int>(
        database_.QueryInt("SELECT count(*) FROM mails WHERE account = $1", {B(accountId)}).value());
  }

  std::optional<StoredFailures> GetFailures(std::string_view key) override {
    const Rows rows = database_.Query("SELECT count, last FROM failures WHERE key = $1", {B(key)});
    if (rows.Count() == 0) return std::nullopt;
    return StoredFailures{static_cast<int>(rows.Int(0, 0)), DateTime::FromUnixMicroseconds(rows.Int(0, 1))};
  }

  /// One statement, so that two servers that count at once both count.
  void CountFailure(std::string_view key, DateTime now, DateTime forgetBefore) override {
    database_.Defer(R"(
        INSERT INTO failures VALUES ($1, 1, $2) ON CONFLICT (key) DO UPDATE
        SET count = CASE WHEN failures.last < $3 THEN 1 ELSE failures.count + 1 END, last = $2)",
                    {B(key), now.UnixMicroseconds(), forgetBefore.UnixMicroseconds()});
    database_.Defer("DELETE FROM failures WHERE last < $1", {forgetBefore.UnixMicroseconds()});
  }

  void EraseFailures(std::string_view key) override {
    database_.Defer("DELETE FROM failures WHERE key = $1", {B(key)});
  }

  bool PutReceipt(std::string_view accountId, std::string_view deviceId, std::string_view writeId) override {
    Hold(AccountTree(accountId), true);
    // A device that wrote before, as most have, gets its row changed by a plain update: an upsert would lock the row
    // that it meets, and log that lock. Where the update changed nothing, the upsert judges as before: a new device,
    // or a repeat of its latest write.
    return database_
               .QueryInt(R"(
               WITH changed AS (
                 UPDATE receipts SET write = $3 WHERE account = $1 AND device = $2 AND write != $3 RETURNING 1),
               added AS (
                 INSERT INTO receipts SELECT $1, $2, $3
                 WHERE NOT EXISTS (SELECT FROM changed)
                 ON CONFLICT (account, device) DO UPDATE SET write = $3 WHERE receipts.write != $3 RETURNING 1)
               SELECT (SELECT count(*) FROM changed) + (SELECT count(*) FROM added))",
                         {B(accountId), B(deviceId), B(writeId)})
               .value_or(0) > 0;
  }

 private:
  /// A transaction that changes a session or an account reads each session from then on, and keeps none of them,
  /// as what it read may not be kept; the process forgets those changed, so that they are not guessed as they were.
  void ChangingSession(std::string_view hash) {
    hasChangedSessions_ = true;
    KnownSessions::OfProcess().Forget(texts_, hash);
  }
  void ChangingSessionsOf(std::string_view accountId) {
    hasChangedSessions_ = true;
    KnownSessions::OfProcess().ForgetAccount(texts_, accountId);
  }

  /// What the transaction knew, at its end.
  void Forget() {
    isWriting_ = false;
    hasChangedSessions_ = false;
    guessing_ = 0;
    held_.clear();
    documents_.clear();
    prefetching_.clear();
    prefetchingVersions_.clear();
    versions_.clear();
    accounts_.clear();
    writing_.clear();
    writingPaths_.clear();
    writingBytes_ = 0;
    written_.clear();
  }

  /// What the committed transaction wrote, as the process's known texts. It was committed whatever happens here.
  void KeepWritten() noexcept {
    try {
      // All at once, as the process's writers share them; one without a text, or not yet told, is forgotten.
      std::vector<std::pair<std::string_view, StoredText>> texts;
      texts.reserve(written_.size());
      for (const std::string& path : written_) {
        const auto known = documents_.find(path);
        const bool isTold = known != documents_.end() && known->second.fields && known->second.id &&
                            known->second.writer && known->second.server;
        texts.emplace_back(path, isTold ? StoredText{*known->second.id, known->second.version, known->second.writer,
                                                     known->second.fields, known->second.server}
                                        : StoredText{});
      }
      StoredTexts::OfProcess().Keep(texts_, std::move(texts));
    } catch (const std::bad_alloc&) {
      // Read again, then.
    }
  }

  /// Of a transaction not kept, whose commit may have landed all the same.
  void ForgetWritten() {
    std::vector<std::pair<std::string_view, StoredText>> none;
    none.reserve(written_.size());
    for (const std::string& path : written_) none.emplace_back(path, StoredText{});
    StoredTexts::OfProcess().Keep(texts_, std::move(none));
  }

  /// A writer's prefetch, in one statement: a read of a missing document takes an id for it at once, which a write
  /// that makes it then uses.
  void PrefetchToWrite(std::span<const std::string> paths) {
    std::vector<std::string_view> asked;
    std::vector<std::int64_t> ids, versions, writers, servers;
    // The texts as they were written, taken where the database says that their rows are still those.
    std::map<std::string, cloud::SharedText, std::less<>> written;
    for (const std::string& path : paths) {
      if (documents_.contains(path) || !prefetching_.insert(path).second) continue;
      Hold(DocumentTree(path), false);
      asked.push_back(path);
    }
    if (asked.empty()) return;
    for (std::size_t i = 0; std::optional<StoredText> & stored : StoredTexts::OfProcess().Find(texts_, asked)) {
      ids.push_back(stored ? stored->id : 0);
      versions.push_back(stored ? stored->version : 0);
      writers.push_back(stored ? stored->writer : 0);
      servers.push_back(stored ? stored->server : 0);
      if (stored) written.emplace(asked[i], std::move(stored->text));
      ++i;
    }
    database_.Defer(
        kSelectDocumentsReserving,
        {BytesList{asked}, IntList{ids}, IntList{versions}, IntList{writers}, IntList{servers}},
        [this, written = std::move(written)](const Rows& rows) {
          for (int row = 0; row < rows.Count(); ++row) {
            const auto asked = prefetching_.find(rows.View(row, 0));
            // Asked twice, or written or read again since, which the database did after this read.
            if (asked == prefetching_.end()) continue;
            const std::string path = *asked;
            prefetching_.erase(asked);
            if (documents_.contains(path)) continue;
            if (rows.IsNull(row, 2)) {
              documents_.emplace(path, KnownDocument{.reserved = rows.Int(row, 3)});
              continue;
            }
            const auto known = !rows.IsNull(row, 4) && rows.Bool(row, 4) ? written.find(path) : written.end();
            documents_.emplace(
                path, KnownDocument{known != written.end() ? known->second : cloud::SharedText(rows.Text(row, 1)),
                                    rows.Int(row, 2), rows.Int(row, 3)});
          }
        });
  }

  /// Brings in the documents asked for ahead, when this is one of them.
  void AwaitPrefetch(std::string_view path) {
    if (prefetching_.contains(path)) database_.Flush();
  }

  /// Notes a write of the document, or its deletion without `encoded`, which goes to the database together with the
  /// transaction's other writes: with the commit, or with the first statement before it that reads documents below a
  /// path or versions, which the writes change (a read of one document that the transaction has not written finds it
  /// as it was, and one that it has written is known); `encoded` is the known document's, and `fields` hold at least
  /// the indexed ones. A new document takes the id `reserved` for it, or else one that the database's answer tells; its
  /// id is also its sequence. A document that the transaction knows to be stored under the id `existing` is changed in
  /// place; its places in the index go in its row, whatever they were.
  void Write(std::string_view path, const cloud::SharedText& encoded, const cloud::Map& fields,
             std::int64_t reserved = 0, std::int64_t existing = 0) {
    const PendingWrite& write = writing_.emplace_back(MakePendingWrite(path, encoded, fields, reserved, existing));
    writingPaths_.insert(write.path);
    written_.insert(write.path);
    if (!encoded) return;
    // So that a transaction of many large writes and no reads sends them in statements of a bounded size.
    writingBytes_ += encoded->size();
    if (writingBytes_ >= kWritingBytes) DeferWrites();
  }

  /// One statement changes a document once, so a second write of it goes after the first.
  void DeferWritesOf(std::string_view path) {
    if (writingPaths_.contains(path)) DeferWrites();
  }

  /// The writes noted since the last trip, as one statement.
  void DeferWrites() {
    if (writing_.empty()) return;
    DeferPendingWrites(database_, writing_, [this](const Rows& rows) { NoteStored(rows); });
    writing_.clear();
    writingPaths_.clear();
    writingBytes_ = 0;
  }

  /// Each written document's id, count and writing transaction, as the database stored it.
  void NoteStored(const Rows& rows) {
    for (int row = 0; row < rows.Count(); ++row) {
      const auto known = documents_.find(rows.View(row, 0));
      if (known == documents_.end() || !known->second.fields) continue;
      known->second.id = known->second.sequence = rows.Int(row, 1);
      known->second.version = rows.Int(row, 2), known->second.writer = rows.Int(row, 3);
      known->second.server = rows.Int(row, 4);
    }
  }

  /// In a writer's transaction, takes the tree's lock unless it holds it already, and tells whether it took it. An
  /// account's lock is always its own; another tree's is shared among those that only read it. The lock is taken
  /// with the next statement that the database answers, before that statement.
  bool Hold(const Tree& tree, bool toWrite) {
    if (!isWriting_ || tree.name.empty()) return false;
    const bool isExclusive = toWrite || tree.isAccount;
    const auto [held, added] = held_.try_emplace(tree.name, isExclusive);
    if (!added && (held->second || !isExclusive)) return false;
    held->second = isExclusive;
    if (isExclusive) {
      database_.Defer("SELECT pg_advisory_xact_lock($1)", {LockKey(schema_ + tree.name)});
    } else {
      database_.Defer("SELECT pg_advisory_xact_lock_shared($1)", {LockKey(schema_ + tree.name)});
    }
    return true;
  }

  template <class Document>
  std::vector<Document> Find(const cloud::Selection& selection) {
    Hold(DocumentTree(selection.collection), false);
    DeferWrites();
    std::vector<Document> candidates;
    if (selection.documentId) {
      const Rows rows = database_.Query(kSelectDocument, {B(selection.Path())});
      if (rows.Count() > 0) candidates.push_back(ReadDocument<Document>(rows, 0, selection));
    } else if (const std::string* field = cloud::ChooseIndex(selection)) {
      candidates = FindByIndex<Document>(selection, *field);
    } else {
      const Rows rows =
          database_.Query("SELECT path, fields, coalesce(sequence, id) FROM documents WHERE collection = $1",
                          {B(selection.collection)});
      for (int row = 0; row < rows.Count(); ++row) candidates.push_back(ReadDocument<Document>(rows, row, selection));
    }
    return selection.Apply(std::move(candidates));
  }

  template <class Document>
  std::vector<Document> FindByIndex(const cloud::Selection& selection, const std::string& field) {
    // A row comparison bounds an index scan by its first column alone, so that a range within one kind of value would
    // read on to that kind's end (or, in descending order, its start): a week's read went through every later result
    // of the player. Within one kind, then, the bounds are on the column that holds its values, after an equality on
    // those before it. Each of these keeps one plan, a range of the index whatever its values.
    // The places under a field lie in the documents' own columns for it (`C_kind`, `C_number`, `C_text`), in an index
    // of the documents that have the field, so that a document is found and read in one visit of its row.
#define ORVESSA_READ_BY_INDEX(C, RANGE, ORDER)                                \
  "SELECT path, fields, coalesce(sequence, id), " C "_kind, " C "_number, " C \
  "_text FROM documents "                                                     \
  "WHERE collection = $1 AND " C "_kind IS NOT NULL AND " RANGE " ORDER BY " ORDER " LIMIT $9 OFFSET $10"
#define ORVESSA_READ_BY_INDEX_BOTH_WAYS(C, RANGE)                                                         \
  std::array<Sql, 2> {                                                                                    \
    Sql(ORVESSA_READ_BY_INDEX(C, RANGE, C "_kind, " C "_number, " C "_text, id")),                        \
        Sql(ORVESSA_READ_BY_INDEX(C, RANGE, C "_kind DESC, " C "_number DESC, " C "_text DESC, id DESC")) \
  }
    // Of the kinds from $3 to $6: the places ($3, $4, $5) to ($6, $7, $8). Of one kind that is no text, whose places'
    // texts are all empty: the numbers $4 to $7. Of texts, whose places' numbers are all 0: the texts $5 to $8, or from
    // $5 on. ($2, the field, chose the columns.)
#define ORVESSA_READS_BY_INDEX(C)                                                                                   \
  std::array<std::array<Sql, 2>, 4> {                                                                               \
    ORVESSA_READ_BY_INDEX_BOTH_WAYS(C, "(" C "_kind, " C "_number, " C "_text) >= ($3, $4, $5) AND (" C "_kind, " C \
                                       "_number, " C "_text) <= ($6, $7, $8)"),                                     \
        ORVESSA_READ_BY_INDEX_BOTH_WAYS(C, C "_kind = $3 AND " C "_number >= $4 AND " C "_number <= $7"),           \
        ORVESSA_READ_BY_INDEX_BOTH_WAYS(                                                                            \
            C, C "_kind = $3 AND " C "_number = 0 AND " C "_text >= $5 AND " C "_text <= $8"),                      \
        ORVESSA_READ_BY_INDEX_BOTH_WAYS(C, C "_kind = $3 AND " C "_number = 0 AND " C "_text >= $5")                \
  }
    // In the order of `cloud::kIndexedFields`, as `kIndexColumns` names their columns.
    static constexpr std::array<std::array<std::array<Sql, 2>, 4>, 4> kReads{
        ORVESSA_READS_BY_INDEX("created_at"), ORVESSA_READS_BY_INDEX("started_at"), ORVESSA_READS_BY_INDEX("status"),
        ORVESSA_READS_BY_INDEX("plan_id")};
    static_assert(kIndexColumns == std::array<std::string_view, 4>{"created_at", "started_at", "status", "plan_id"});
#undef ORVESSA_READS_BY_INDEX
#undef ORVESSA_READ_BY_INDEX_BOTH_WAYS
#undef ORVESSA_READ_BY_INDEX
    const auto [low, high] = IndexRange(selection, field);
    constexpr auto kText = static_cast<std::int64_t>(cloud::ValueKind::String);
    const std::array<std::array<Sql, 2>, 4>& reads = kReads.at(IndexedFieldNumber(field));
    const std::array<Sql, 2>& statements = low.kind != high.kind        ? reads[0]
                                           : low.kind != kText          ? reads[1]
                                           : std::isfinite(high.number) ? reads[2]
                                                                        : reads[3];

    // When the index gives the result's order, reading can stop at the limit, once all ties of the last key are in:
    // it reads in growing pages until then. Otherwise it reads the whole stretch at once.
    const bool canStop = selection.limit && selection.SortField() && *selection.SortField() == field;
    // Stored fields that only pass on need not be read here when the index holds their one key: whoever reads them
    // checks them.
    const bool mayKeyByIndex = std::is_same_v<Document, cloud::EncodedDocument> && IsOnlyKey(selection, field);
    std::vector<Document> matches;
    std::optional<IndexKey> lastKey;
    std::string lastText;
    std::int64_t offset = 0;
    std::int64_t page = canStop ? std::max<std::int64_t>(16, 2 * static_cast<std::int64_t>(*selection.limit)) : 0;
    for (;;) {
      const Rows rows =
          database_.Query(statements[selection.descending ? 1 : 0],
                          {B(selection.collection), B(field), low.kind, low.number, B(low.text), high.kind, high.number,
                           B(high.text), canStop ? postgresql::Parameter(page) : nullptr, offset});
      for (int row = 0; row < rows.Count(); ++row) {
        const IndexKey key{rows.Int(row, 3), rows.Double(row, 4), rows.View(row, 5)};
        if (canStop && matches.size() >= *selection.limit && lastKey && key != *lastKey) return matches;
        lastText = key.text;
        lastKey = IndexKey{key.kind, key.number, lastText};
        Document document = [&] {
          if constexpr (std::is_same_v<Document, cloud::EncodedDocument>) {
            if (std::optional<cloud::Value> value = mayKeyByIndex ? ValueOfKey(key) : std::nullopt) {
              cloud::EncodedDocument keyed{rows.Text(row, 0), rows.Text(row, 1), rows.Int(row, 2)};
              cloud::SetField(keyed.keys, field, std::move(*value));
              return keyed;
            }
          }
          return ReadDocument<Document>(rows, row, selection);
        }();
        if (selection.Matches(KeysOf(document))) matches.push_back(std::move(document));
      }
      if (!canStop || rows.Count() < page) return matches;
      offset += page;
      page *= 2;
    }
  }

  Database database_;
  std::string schema_;
  bool isWriting_ = false;
  std::map<std::string, bool, std::less<>> held_;  ///< The trees whose locks the transaction holds; true if its own.
  /// What the transaction has read or written, which a writer's locks keep as it is until the transaction ends, as
  /// a reader's snapshot does.
  std::map<std::string, KnownDocument, std::less<>> documents_;
  /// Documents, and versions, whose reads wait to go with the next trip.
  std::set<std::string, std::less<>> prefetching_, prefetchingVersions_;
  std::map<std::string, std::int64_t, std::less<>> versions_;  ///< Of a reader's snapshot, as they were fetched.
  std::map<std::string, std::optional<StoredAccount>, std::less<>> accounts_;
  /// The writes that wait to be sent, in their order, and their paths, each at most once.
  std::vector<PendingWrite> writing_;
  std::set<std::string, std::less<>> writingPaths_;
  std::size_t writingBytes_ = 0;  ///< Of the documents that those writes store.
  /// Every document that the transaction wrote or deleted, sent or not.
  std::set<std::string, std::less<>> written_;
  /// This database's number among the process's known texts and sessions.
  std::uint32_t texts_ = 0;
  static constexpr std::size_t kWritingBytes = std::size_t{32} << 20;
  /// The accounts of tokens seen in any transaction, at most so many.
  static constexpr std::size_t kKnownTokens = 1 << 16;
  std::map<std::string, std::string, std::less<>> tokenAccounts_;
  bool mayGuessSessions_ = true;     ///< False when the transaction is done again after a wrong guess.
  bool hasChangedSessions_ = false;  ///< Whether the transaction changed a session or an account.
  int guessing_ = 0;                 ///< The guessed sessions of the transaction still to be confirmed.
  std::minstd_rand random_{std::random_device()()};
};

}  // namespace

std::unique_ptr<Store> OpenPostgresqlStore(const std::string& conninfo) {
  try {
    return std::make_unique<PostgresqlStore>(conninfo);
  } catch (const DatabaseError& error) {
    throw StoreError(error.what());
  }
}

}  // namespace orvessa::backend
