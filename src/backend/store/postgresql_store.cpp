#include "backend/store/postgresql_store.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "backend/store/postgresql_index.h"
#include "backend/store/postgresql_kept_answers.h"
#include "backend/store/postgresql_schema.h"
#include "backend/store/postgresql_sessions.h"
#include "backend/store/postgresql_store_internal.h"
#include "backend/store/postgresql_stored_texts.h"
#include "backend/store/postgresql_unkept_documents.h"
#include "platform/cloud/model/field_index.h"
#include "platform/cloud/model/path.h"

namespace orvessa::backend {
namespace {

using postgresql::DatabaseError;
using postgresql::Rows;
using postgresql::Sql;

/// A failure that comes of another transaction at the same time, and that trying again mends: a deadlock between
/// the locks of two trees, a serialisation failure, or a key that another writer inserted first.
bool IsTransient(const DatabaseError& error) {
  return error.State() == "40001" || error.State() == "40P01" || error.State() == "23505";
}

std::atomic<std::uint64_t> writesTakenAsKnown{0}, writesTakenWrongly{0};

}  // namespace

// A transaction that says nothing of its kind (a reader's of one trip, which has no BEGIN) sees one snapshot and
// writes nothing; the others say what they are.
PostgresqlStore::PostgresqlStore(const std::string& conninfo)
    : database_(conninfo, Sql(R"(
          SET plan_cache_mode = force_generic_plan; SET enable_seqscan = off;
          SET default_transaction_isolation = 'repeatable read'; SET default_transaction_read_only = on)")) {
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
  database_.BeforeTrip([this] { DeferVersionReads(); });
}

void PostgresqlStore::Transact(Mode mode, const std::function<void()>& work) {
  constexpr int kAttempts = 8;
  bool mayGuess = true, mayTakeKnown = true;
  // Most reads are one trip (a session's check and a query), which then needs neither BEGIN nor COMMIT; one that
  // needs more is done again in a transaction that begins so.
  bool isOneTrip = mode == Mode::Read;
  assumptions_.mayAssume = true;
  for (int attempt = 1;; ++attempt) {
    try {
      Forget();
      isWriting_ = mode == Mode::Write;
      mayGuessSessions_ = mayGuess;
      mayTakeKnown_ = mayTakeKnown;
      // A writer reads a tree only once it holds the tree's lock, so each of its statements sees every write
      // committed there before, and what it has read there stays so until it ends. Readers see one snapshot, and
      // wait for nobody.
      if (isWriting_) {
        database_.Begin("BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE");
      } else if (isOneTrip) {
        database_.BeginOneTrip();
      } else {
        database_.Begin("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
      }
      try {
        work();
      } catch (const WrongGuess&) {
        throw;
      } catch (const postgresql::MoreThanOneTrip&) {
        throw;
      } catch (const DatabaseError& error) {
        // What was taken without asking, the session among it, was not so: done again asking.
        if (error.State() == kGuessesWrong) throw;
        if (guessing_ > 0) throw WrongGuess();
        throw;
      } catch (...) {
        // What failed may have failed for documents that were taken without asking, or a session that was only
        // guessed: it is judged again on the stored ones.
        if (taken_ > 0) throw NotAsTaken();
        if (guessing_ > 0) throw WrongGuess();
        throw;
      }
      if (isWriting_) {
        // A guessed session is confirmed before anything is kept, in the trip before the commit unless a statement
        // that fails the transaction otherwise checks it.
        if (guessing_ > guessesTaken_) database_.Flush();
        database_.Commit();
        KeepWritten();
        if (taken_ > 0) writesTakenAsKnown.fetch_add(1, std::memory_order_relaxed);
        isWriting_ = false;
        for (const std::function<void()>& answer : std::exchange(answers_, {})) answer();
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
    } catch (const NotAsTaken&) {
      database_.Rollback();
      ForgetWritten();
      Forget();
      mayTakeKnown = false;
      --attempt;
    } catch (const postgresql::MoreThanOneTrip&) {
      database_.Rollback();
      Forget();
      isOneTrip = false;
      --attempt;
    } catch (const DatabaseError& error) {
      const bool wasTaken = taken_ > 0, wasReceiptTaken = isReceiptTaken_;
      database_.Rollback();
      // The database's refusal kept nothing, so what the process knew of the documents holds.
      if (error.State().empty() || error.IsConnectionLost()) ForgetWritten();
      Forget();
      // What the writer took without asking was not so: done again asking. So is a transaction whose one trip broke
      // off, which may have been committed all the same, when it stores its receipt: done again, it is a repeat.
      if (wasTaken && mayTakeKnown &&
          (error.State() == kGuessesWrong || (error.IsConnectionLost() && wasReceiptTaken))) {
        if (error.State() == kGuessesWrong) writesTakenWrongly.fetch_add(1, std::memory_order_relaxed);
        mayTakeKnown = false;
        --attempt;
        continue;
      }
      // What the writes took for granted was not so: they are done again taking nothing, and forget what they knew.
      if (error.State() == kWritesNotAsAssumed && assumptions_.mayAssume) {
        assumptions_ = {.mayAssume = false};
        --attempt;
        continue;
      }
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

void PostgresqlStore::PutDocument(std::string_view path, const std::optional<cloud::Map>& fields) {
  Hold(DocumentTreeName(path), true);
  DeferWritesOf(path);
  KnownDocument& known = Known(path);
  if (!fields) {
    known = {};
    Write(path, {}, {});
    return;
  }
  // An update keeps the document's id, and its sequence is that id from now on.
  const std::int64_t reserved = known.fields ? 0 : known.reserved;
  const bool isKnownMissing = !known.fields && known.isMissing;
  const std::int64_t existing = known.fields && known.id ? *known.id : 0;
  const std::optional<std::int64_t> id = known.fields ? known.id : reserved ? std::optional(reserved) : std::nullopt;
  known = {cloud::SharedText(cloud::Encode(*fields)), id, id};
  Write(path, known.fields, *fields, reserved, existing, isKnownMissing);
}

void PostgresqlStore::PutEncodedDocument(std::string_view path, const cloud::EncodedMap& fields,
                                         cloud::SharedText encoded) {
  Hold(DocumentTreeName(path), true);
  DeferWritesOf(path);
  KnownDocument& known = Known(path);
  // An update keeps the document's id, and its sequence is that id from now on.
  const std::int64_t reserved = known.fields ? 0 : known.reserved;
  const bool isKnownMissing = !known.fields && known.isMissing;
  const std::int64_t existing = known.fields && known.id ? *known.id : 0;
  const std::optional<std::int64_t> id = known.fields ? known.id : reserved ? std::optional(reserved) : std::nullopt;
  known = {std::move(encoded), id, id};
  Write(path, known.fields, cloud::IndexedFieldsOf(fields), reserved, existing, isKnownMissing);
}

std::optional<std::string> PostgresqlStore::GetFile(std::string_view path) {
  Hold(FileTreeName(path), false);
  return database_.QueryText("SELECT content FROM files WHERE path = $1", {B(path)});
}

void PostgresqlStore::PutFile(std::string_view path, std::string_view content) {
  Hold(FileTreeName(path), true);
  database_.Defer("INSERT INTO files VALUES ($1, $2) ON CONFLICT (path) DO UPDATE SET content = $2",
                  {B(path), B(content)});
}

std::vector<std::string> PostgresqlStore::ListFiles(std::string_view folder) {
  Hold(FileTreeName(folder), false);
  const Rows rows = folder.empty()
                        ? database_.Query("SELECT path FROM files ORDER BY path")
                        : database_.Query("SELECT path FROM files WHERE path > $1 AND path < $2 ORDER BY path",
                                          {B(std::string(folder) + "/"), B(std::string(folder) + "0")});
  std::vector<std::string> paths;
  for (int row = 0; row < rows.Count(); ++row) paths.push_back(rows.Text(row, 0));
  return paths;
}

void PostgresqlStore::EraseFile(std::string_view path) {
  Hold(FileTreeName(path), true);
  database_.Defer("DELETE FROM files WHERE path = $1", {B(path)});
}

void PostgresqlStore::PutAccount(const StoredAccount& account) {
  Hold(AccountTreeName(account.id), true);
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

void PostgresqlStore::EraseAccount(std::string_view id) {
  Hold(AccountTreeName(id), true);
  ChangingSessionsOf(id);
  database_.Defer("DELETE FROM accounts WHERE id = $1", {B(id)});
  accounts_.insert_or_assign(std::string(id), std::nullopt);
}

void PostgresqlStore::PutToken(const StoredToken& token) {
  Hold(AccountTreeName(token.accountId), true);
  ChangingSession(token.hash);
  database_.Defer(R"(
        INSERT INTO tokens VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (hash) DO UPDATE
        SET purpose = $2, account = $3, issued_at = $4, family = $5, predecessor = $6)",
                  {B(token.hash), static_cast<std::int64_t>(token.purpose), B(token.accountId),
                   token.issuedAt.UnixMicroseconds(), B(token.family), B(token.predecessor)});
}

void PostgresqlStore::EraseToken(std::string_view hash) {
  if (isWriting_ && !GetToken(hash)) return;
  ChangingSession(hash);
  database_.Defer("DELETE FROM tokens WHERE hash = $1", {B(hash)});
}

void PostgresqlStore::EraseTokens(std::string_view accountId, TokenPurpose purpose) {
  Hold(AccountTreeName(accountId), true);
  ChangingSessionsOf(accountId);
  database_.Defer("DELETE FROM tokens WHERE account = $1 AND purpose = $2",
                  {B(accountId), static_cast<std::int64_t>(purpose)});
}

int PostgresqlStore::CountMail(std::string_view accountId, DateTime now, DateTime since) {
  Hold(AccountTreeName(accountId), true);
  database_.Defer("DELETE FROM mails WHERE account = $1 AND sent_at < $2", {B(accountId), since.UnixMicroseconds()});
  database_.Defer("INSERT INTO mails VALUES ($1, $2)", {B(accountId), now.UnixMicroseconds()});
  return static_cast<int>(database_.QueryInt("SELECT count(*) FROM mails WHERE account = $1", {B(accountId)}).value());
}

std::optional<StoredFailures> PostgresqlStore::GetFailures(std::string_view key) {
  const Rows rows = database_.Query("SELECT count, last FROM failures WHERE key = $1", {B(key)});
  if (rows.Count() == 0) return std::nullopt;
  return StoredFailures{static_cast<int>(rows.Int(0, 0)), DateTime::FromUnixMicroseconds(rows.Int(0, 1))};
}

void PostgresqlStore::CountFailure(std::string_view key, DateTime now, DateTime forgetBefore) {
  database_.Defer(R"(
        INSERT INTO failures VALUES ($1, 1, $2) ON CONFLICT (key) DO UPDATE
        SET count = CASE WHEN failures.last < $3 THEN 1 ELSE failures.count + 1 END, last = $2)",
                  {B(key), now.UnixMicroseconds(), forgetBefore.UnixMicroseconds()});
  database_.Defer("DELETE FROM failures WHERE last < $1", {forgetBefore.UnixMicroseconds()});
}

void PostgresqlStore::EraseFailures(std::string_view key) {
  database_.Defer("DELETE FROM failures WHERE key = $1", {B(key)});
}

bool PostgresqlStore::PutReceipt(std::string_view accountId, std::string_view deviceId, std::string_view writeId) {
  Hold(AccountTreeName(accountId), true);
  if (const std::optional<bool> isNew = PutReceiptWithPrefetch(accountId, deviceId, writeId)) return *isNew;
  // One upsert, whose single part takes about half the setting up and running of an update beside an upsert that
  // comes only after it; it logs the lock of the row that it meets, a few dozen bytes. A repeat of the device's latest
  // write changes nothing and returns no row.
  return database_
             .QueryInt(R"(
               INSERT INTO receipts VALUES ($1, $2, $3)
               ON CONFLICT (account, device) DO UPDATE SET write = $3 WHERE receipts.write != $3 RETURNING 1)",
                       {B(accountId), B(deviceId), B(writeId)})
             .value_or(0) > 0;
}

void PostgresqlStore::AnswerOnceStored(std::function<void()> answer) {
  // The documents made without an id taken for them learn theirs from the commit's trip.
  if (!isWriting_ || taken_ == 0) return answer();
  answers_.push_back(std::move(answer));
}

void PostgresqlStore::Forget() {
  isWriting_ = false;
  taken_ = guessesTaken_ = 0;
  isReceiptTaken_ = false;
  answers_.clear();
  hasChangedSessions_ = false;
  guessing_ = 0;
  held_.clear();
  documents_.clear();
  prefetching_.clear();
  openPrefetch_.reset();
  prefetchingVersions_.clear();
  versionsToRead_.clear();
  versions_.clear();
  accounts_.clear();
  writing_.clear();
  writingKnown_.clear();
  writingPaths_.clear();
  writingBytes_ = 0;
  written_.clear();
  contested_.clear();
  counted_.clear();
}

KnownDocument& PostgresqlStore::Known(std::string_view path) {
  auto known = documents_.find(path);
  if (known == documents_.end()) known = documents_.emplace(std::string(path), KnownDocument{}).first;
  return known->second;
}

void PostgresqlStore::KeepWritten() noexcept {
  try {
    // All at once, as the process's writers share them; one without a text, or not yet told, is forgotten.
    std::vector<std::pair<std::string_view, StoredText>> texts;
    texts.reserve(written_.size());
    for (const std::string_view path : written_) {
      const auto known = documents_.find(path);
      const bool isTold = known != documents_.end() && known->second.fields && known->second.id &&
                          known->second.writer && known->second.server;
      texts.emplace_back(path, isTold ? StoredText{*known->second.id, known->second.version, known->second.writer,
                                                   known->second.fields, known->second.server}
                                      : StoredText{});
    }
    const StoredTexts::LetGo letGo = StoredTexts::OfProcess().Keep(texts_, std::move(texts));
    // A document found written by another stays asked for, with the text kept to tell whether it is so still.
    std::vector<std::string_view> settled;
    settled.reserve(written_.size());
    for (const std::string_view path : written_) {
      if (!contested_.contains(path)) settled.push_back(path);
    }
    UnkeptDocuments::OfProcess().Erase(texts_, settled);
    // Stored still, those let go of for room, some of them perhaps among these.
    UnkeptDocuments::OfProcess().Add(letGo);
  } catch (const std::bad_alloc&) {
    // Read again, then.
  }
  CarryKeptAnswersForward();
}

void PostgresqlStore::CarryKeptAnswersForward() noexcept {
  if (counted_.empty()) return;
  std::vector<WrittenDocument> written;
  std::vector<bool> held;
  try {
    std::vector<std::string_view> collections;
    collections.reserve(counted_.size());
    for (const Counted& counted : counted_) collections.push_back(counted.collection);
    held = KeptAnswers::OfProcess().Hold(texts_, collections);
  } catch (const std::bad_alloc&) {
    return;
  }
  std::vector<cloud::Map> indexed;
  for (std::size_t i = 0; i < counted_.size(); ++i) {
    const Counted& counted = counted_[i];
    // Of a collection that keeps none, there is nothing to carry.
    if (!held[i]) continue;
    try {
      // The documents of the collection as the transaction left them, each with its sequence, which is its id.
      written.clear();
      indexed.clear();
      bool isTold = counted.after.has_value();
      std::vector<const KnownDocument*> knowns;
      for (auto path = written_.lower_bound(counted.collection); isTold && path != written_.end(); ++path) {
        if (!path->starts_with(counted.collection)) break;
        if (cloud::ParentPath(*path) != counted.collection) continue;
        const auto known = documents_.find(*path);
        isTold = known != documents_.end() && (!known->second.fields || known->second.sequence);
        if (isTold) {
          written.push_back({*path, known->second.fields, known->second.sequence.value_or(0)});
          knowns.push_back(&known->second);
        }
      }
      // Their indexed fields as their places tell them, as a read through the index takes them too; null where the
      // place does not tell the value, which is then read from the text.
      indexed.reserve(written.size());
      for (std::size_t w = 0; isTold && w < written.size(); ++w) {
        const KnownDocument& known = *knowns[w];
        if (!written[w].fields || !known.arePlacesKnown) continue;
        cloud::Map& fields = indexed.emplace_back();
        for (const PendingIndexEntry& place : known.places) {
          // A field within another one is a part of its top-level field, which then is read from the text.
          if (place.field.find('.') != std::string::npos) continue;
          // A text's place holds it as the write gave it, which its stored text may hold otherwise (a byte that is no
          // UTF-8 replaced): that one is read from the text.
          std::optional<cloud::Value> value = place.kind == static_cast<std::int64_t>(cloud::ValueKind::String)
                                                  ? std::nullopt
                                                  : ValueOfKey(IndexKey{place.kind, place.number, place.text});
          fields.emplace(place.field, value ? std::move(*value) : cloud::Value(nullptr));
        }
        written[w].indexed = &fields;
      }
      if (isTold) {
        KeptAnswers::OfProcess().CarryForward(texts_, counted.collection, counted.own, *counted.after, written);
      } else {
        KeptAnswers::OfProcess().Forget(texts_, counted.collection);
      }
    } catch (const std::bad_alloc&) {
      // Whatever was kept of it is then of a state that the collection is no longer at.
    }
  }
}

void PostgresqlStore::ForgetWritten() {
  std::vector<std::pair<std::string_view, StoredText>> none;
  none.reserve(written_.size());
  for (const std::string_view path : written_) none.emplace_back(path, StoredText{});
  UnkeptDocuments::OfProcess().Add(StoredTexts::OfProcess().Keep(texts_, std::move(none)));
  // Which may have been committed, or not.
  const std::vector<std::string_view> paths(written_.begin(), written_.end());
  UnkeptDocuments::OfProcess().Add(texts_, paths);
}

void PostgresqlStore::Write(std::string_view path, const cloud::SharedText& encoded, const cloud::Map& fields,
                            std::int64_t reserved, std::int64_t existing, bool isKnownMissing) {
  PendingWrite& write = writing_.emplace_back(MakePendingWrite(path, encoded, fields, reserved, existing));
  write.isKnownMissing = isKnownMissing;
  // By the path under which the transaction knows the document, which stays until it ends, rather than a copy.
  const auto known = documents_.try_emplace(write.path).first;
  writingKnown_.push_back(&known->second);
  writingPaths_.insert(known->first);
  written_.insert(known->first);
  if (write.countsCollection) {
    const std::string_view collection = cloud::ParentPath(known->first);
    auto counted = std::ranges::find(counted_, collection, &Counted::collection);
    if (counted == counted_.end()) counted = counted_.insert(counted_.end(), Counted{collection});
    ++counted->own;
  }
  if (!encoded) return;
  // So that a transaction of many large writes and no reads sends them in statements of a bounded size.
  writingBytes_ += encoded->size();
  if (writingBytes_ >= kWritingBytes) DeferWrites();
}

void PostgresqlStore::DeferWritesOf(std::string_view path) {
  if (writingPaths_.contains(path)) DeferWrites();
}

void PostgresqlStore::DeferWrites() {
  if (writing_.empty()) return;
  const auto stored = [this](const Rows& rows) { NoteStored(rows); };
  if (openPrefetch_ && openPrefetch_->isTaken) {
    // What was taken without asking, whose check waits as the last statement: the writes make sure of it in their
    // statement, where they go as one that can, and the check goes on its own otherwise.
    const OpenPrefetch& prefetch = *openPrefetch_;
    std::optional<SessionCheck> check;
    if (prefetch.guess) check = CheckOf(*prefetch.guess);
    const TakenAsKnown taken{
        .opening = prefetch.opening,
        .paths = prefetch.paths,
        .ids = prefetch.ids,
        .versions = prefetch.versions,
        .writers = prefetch.writers,
        .servers = prefetch.servers,
        .sessionTexts = check ? std::span<const std::string_view>(check->texts) : std::span<const std::string_view>(),
        .sessionNumbers = check ? std::span<const std::int64_t>(check->numbers) : std::span<const std::int64_t>(),
        .receipt = prefetch.receipt,
        .read = prefetch.read};
    if (DeferPendingWrites(database_, writing_, assumptions_, stored, &taken)) openPrefetch_.reset();
  } else {
    DeferPendingWrites(database_, writing_, assumptions_, stored);
  }
  // The last write of each document tells its places, which carrying kept answers forward takes its keys from.
  // (Should one of the two have grown alone, short of memory, no places are told, and the texts are read.)
  for (std::size_t i = 0; writingKnown_.size() == writing_.size() && i < writing_.size(); ++i) {
    writingKnown_[i]->places = std::move(writing_[i].index);
    writingKnown_[i]->arePlacesKnown = true;
  }
  writing_.clear();
  writingKnown_.clear();
  writingPaths_.clear();
  writingBytes_ = 0;
}

void PostgresqlStore::NoteStored(const Rows& rows) {
  for (int row = 0; row < rows.Count(); ++row) {
    // A count's row, as the statement left it: the latest statement's is the transaction's.
    if (rows.IsNull(row, 1)) {
      if (rows.IsNull(row, 0)) continue;
      const auto counted = std::ranges::find(counted_, rows.View(row, 0), &Counted::collection);
      if (counted != counted_.end()) {
        counted->after = CollectionState{rows.Int(row, 2), rows.Int(row, 3), rows.Int(row, 4)};
      }
      continue;
    }
    const auto known = documents_.find(rows.View(row, 0));
    if (known == documents_.end() || !known->second.fields) continue;
    known->second.id = known->second.sequence = rows.Int(row, 1);
    known->second.version = rows.Int(row, 2), known->second.writer = rows.Int(row, 3);
    known->second.server = rows.Int(row, 4);
  }
}

bool PostgresqlStore::Hold(const TreeName& tree, bool toWrite) {
  if (!isWriting_ || tree.IsNone()) return false;
  const bool isExclusive = toWrite || tree.isAccount;
  // The database knows a lock by its key alone, so two trees of one key hold one lock.
  const std::int64_t key = KeyOf(tree);
  auto held = std::ranges::lower_bound(held_, key, {}, &std::pair<std::int64_t, bool>::first);
  if (held != held_.end() && held->first == key) {
    if (held->second || !isExclusive) return false;
    held->second = true;
  } else {
    held_.insert(held, {key, isExclusive});
  }
  if (isExclusive) {
    database_.Defer("SELECT pg_advisory_xact_lock($1)", {key});
  } else {
    database_.Defer("SELECT pg_advisory_xact_lock_shared($1)", {key});
  }
  return true;
}

std::int64_t PostgresqlStore::KeyOf(const TreeName& tree) {
  // No tree is of no kind, so the first is never taken for the one kept before.
  if (keyed_.kind == tree.kind && keyed_.first == tree.first && keyed_.hasSecond == tree.hasSecond &&
      keyed_.second == tree.second) {
    return keyed_.key;
  }
  keyed_.kind = tree.kind, keyed_.first = tree.first, keyed_.second = tree.second;
  keyed_.hasSecond = tree.hasSecond;
  keyed_.key = LockKey(schema_, tree);
  return keyed_.key;
}

WritesTakenAsKnown CountWritesTakenAsKnown() {
  return {writesTakenAsKnown.load(std::memory_order_relaxed), writesTakenWrongly.load(std::memory_order_relaxed)};
}

KeptAnswersHeld CountKeptAnswers() {
  KeptAnswers& kept = KeptAnswers::OfProcess();
  return {kept.Taken(), kept.Bytes(), kept.Count()};
}

std::unique_ptr<Store> OpenPostgresqlStore(const std::string& conninfo) {
  try {
    return std::make_unique<PostgresqlStore>(conninfo);
  } catch (const DatabaseError& error) {
    throw StoreError(error.what());
  }
}

}  // namespace orvessa::backend
