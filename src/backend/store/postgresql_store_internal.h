#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/store/postgresql_kept_answers.h"
#include "backend/store/postgresql_sessions.h"
#include "backend/store/postgresql_stored_texts.h"
#include "backend/store/postgresql_taken_as_known.h"
#include "backend/store/postgresql_trees.h"
#include "backend/store/postgresql_writes.h"
#include "backend/store/recycled_nodes.h"
#include "backend/store/store.h"
#include "platform/cloud/value.h"
#include "platform/postgresql/database.h"

namespace orvessa::backend {

/// Thrown out of a trip whose answer showed that a session guessed from an earlier transaction has changed since:
/// the transaction is then done again, reading the session first.
struct WrongGuess {};

/// Thrown out of work that failed while what its writer took without asking was still unconfirmed: the transaction is
/// then done again asking, so that the failure is judged on what is stored.
struct NotAsTaken {};

inline postgresql::Bytes B(std::string_view text) { return postgresql::Bytes{text}; }

/// What the documents that a query found lie in: the rows that the database answered, or an answer kept from an
/// earlier read (`KeptAnswers`).
struct FoundIn {
  std::vector<postgresql::Rows> rows;
  std::shared_ptr<const KeptAnswer> kept;
};

/// A guessed session as two parameters, a `bytea[]` and a `bigint[]`, for a statement that checks it on the way
/// (`ORVESSA_SESSION_AS_GUESSED`). Its texts point into the guess.
struct SessionCheck {
  std::array<std::string_view, 6> texts;  ///< Hash, account, family, predecessor; the account's e-mail, password hash.
  std::array<std::int64_t, 6> numbers;    ///< Purpose, issued at; has an account, verified, failed sign-ins, locked.
};
SessionCheck CheckOf(const KnownSession& guess);

/// Of the six columns from `column` on.
StoredAccount ReadAccount(const postgresql::Rows& rows, int row, int column = 0);
StoredToken ReadToken(const postgresql::Rows& rows, int row);

/// A document as the transaction knows it, from reading it or from writing it.
struct KnownDocument {
  cloud::SharedText fields;              ///< Encoded; none when there is no document.
  std::optional<std::int64_t> sequence;  ///< Unknown when it was written before the database said its id.
  std::optional<std::int64_t> id;
  /// Of a document that a writer found missing: an id taken for it, should the transaction make it, so that its
  /// sequence is known before the database has answered; 0 for none.
  std::int64_t reserved = 0;
  /// Of a document taken to be missing without asking, which the statement that checks what was taken so makes sure
  /// of before any write: it is made without an id taken for it.
  bool isMissing = false;
  /// Of a document that the transaction wrote, as the database's answer tells: the row's count of writes, the
  /// transaction that wrote it and the start of the server that ran it; 0 until then.
  std::int64_t version = 0, writer = 0, server = 0;
  /// Of a document that the transaction wrote, once its writes went to the database: the places in the field index
  /// that its last write took, one for each indexed field that it has.
  std::vector<PendingIndexEntry> places = {};
  bool arePlacesKnown = false;
};

/// The store of `OpenPostgresqlStore`: its opening, transactions and writes are in postgresql_store.cpp, its reads in
/// postgresql_reads.cpp, a writer's reads ahead of its writes in postgresql_prefetch.cpp, and its guess of a session
/// in postgresql_session_guess.cpp.
class PostgresqlStore final : public Store {
 public:
  /// Each statement is planned once for each connection, with the first values that it is given, rather than for the
  /// values of each run: every statement here reaches its rows through an index whatever the values, and planning a
  /// week's read anew took a third as long as running it. A table is read whole only where no index leads to its rows:
  /// a plan made while the tables were small (as a new database's are, and stay in the planner's eyes until they are
  /// first analysed) would otherwise read them whole, for as long as the connection lasts, once they are large. So a
  /// write of a few results went through every document of the store.
  explicit PostgresqlStore(const std::string& conninfo);

  void Transact(Mode mode, const std::function<void()>& work) override;
  /// Once committed, where the transaction made documents whose ids the commit's trip tells.
  void AnswerOnceStored(std::function<void()> answer) override;

  /// The server keeps its own files sound; what it could not read shows as `StoreError` when it is read.
  std::vector<std::string> CheckIntegrity() override { return {}; }

  std::optional<cloud::StoredDocument> GetDocument(std::string_view path) override;

  /// Each document's read goes with the next trip to the database, and is then known; one that is asked for before
  /// then goes at once, with the others, rather than read again beside them.
  void Prefetch(std::span<const std::string> paths) override;

  std::vector<cloud::StoredDocument> FindDocuments(const cloud::Selection& selection) override;
  std::vector<cloud::EncodedDocument> FindEncodedDocuments(const cloud::Selection& selection) override;
  /// Views into the rows that the database answered, which the holder keeps.
  EncodedDocumentViews FindEncodedDocumentViews(const cloud::Selection& selection) override;
  void ForEachDocumentBelow(std::string_view path, const std::function<void(cloud::StoredDocument)>& visit) override;
  std::optional<cloud::EncodedDocument> GetStoredEncodedDocument(std::string_view path) override;

  /// Goes to the database with the commit, or before that with a statement whose answer it may change.
  void PutDocument(std::string_view path, const std::optional<cloud::Map>& fields) override;

  cloud::SharedText GetEncodedDocument(std::string_view path) override;
  void PutEncodedDocument(std::string_view path, const cloud::EncodedMap& fields, cloud::SharedText encoded) override;
  std::int64_t Version(std::string_view path) override;
  void PrefetchVersion(std::string_view path) override;
  std::optional<std::string> GetFile(std::string_view path) override;
  void PutFile(std::string_view path, std::string_view content) override;
  std::vector<std::string> ListFiles(std::string_view folder) override;
  void EraseFile(std::string_view path) override;
  std::optional<StoredAccount> GetAccount(std::string_view id) override;
  std::optional<StoredAccount> FindAccountByEmail(std::string_view email) override;
  std::vector<StoredAccount> ListAccounts() override;
  void PutAccount(const StoredAccount& account) override;
  void EraseAccount(std::string_view id) override;

  /// With its account, which the transaction then knows.
  ///
  /// A session that this process read before is taken as it was then, and read again with the next trip to the
  /// database, so that a request is one trip fewer: when that trip finds it changed (ended, renewed, its account
  /// changed or erased, also by another server), the transaction is done again from its start, reading it first. A
  /// writer confirms it before its commit, and work that failed before it was confirmed is judged again.
  std::optional<StoredToken> GetToken(std::string_view hash) override;

  std::vector<StoredToken> ListTokens(std::string_view accountId) override;
  void PutToken(const StoredToken& token) override;
  void EraseToken(std::string_view hash) override;
  void EraseTokens(std::string_view accountId, TokenPurpose purpose) override;
  int CountMail(std::string_view accountId, DateTime now, DateTime since) override;
  std::optional<StoredFailures> GetFailures(std::string_view key) override;

  /// One statement, so that two servers that count at once both count.
  void CountFailure(std::string_view key, DateTime now, DateTime forgetBefore) override;

  void EraseFailures(std::string_view key) override;
  bool PutReceipt(std::string_view accountId, std::string_view deviceId, std::string_view writeId) override;

 private:
  /// A transaction that changes a session or an account reads each session from then on, and keeps none of them,
  /// as what it read may not be kept; the process forgets those changed, so that they are not guessed as they were.
  void ChangingSession(std::string_view hash);
  void ChangingSessionsOf(std::string_view accountId);

  /// What the transaction knew, at its end.
  void Forget();

  /// The document as the transaction knows it, unknown (as a missing one) until it is told.
  KnownDocument& Known(std::string_view path);

  /// The guessed session whose check waits, deferred, as the last statement to go, for the caller to do it in its own
  /// statement instead; none when it cannot be taken over.
  SharedSession TakeSessionCheck();

  /// The answer to a guessed session's check: throws `WrongGuess` when the session is no longer as guessed.
  void SessionChecked(const KnownSession& guess, bool isAsGuessed);

  /// What the committed transaction wrote, as the process's known texts. It was committed whatever happens here.
  void KeepWritten() noexcept;

  /// Of a transaction not kept, whose commit may have landed all the same.
  void ForgetWritten();

  /// A writer's prefetch, in one statement: a read of a missing document takes an id for it at once, which a write
  /// that makes it then uses.
  ///
  /// Where the process knows every document asked for (`StoredTexts`), it asks nothing: it takes each as the process
  /// committed it, and any it knows nothing of as missing, and defers in place of the prefetch a statement that makes
  /// sure of all that before the writes (and of the session guessed, and of the receipt stored, should one come in
  /// its place), failing the transaction with `kGuessesWrong` where anything is otherwise. That statement stays open,
  /// so that the writes' statement, where it comes next, makes sure of it all in its place (`DeferWrites`). So a write
  /// whose answer the process can tell is one trip: the locks, that statement, the writes and the commit. The
  /// transaction is then done again asking. A document known to be stored though the process keeps no text of it, or
  /// keeps one of which the database last said that another wrote it since (`UnkeptDocuments`), is asked for.
  void PrefetchToWrite(std::span<const std::string> paths);

  struct OpenPrefetch;
  /// Takes the documents of the prefetch as `found` has them, unless one is known to be stored otherwise, and defers
  /// the statement that makes sure of that in the prefetch's place; tells whether it did.
  bool TakeAsKnown(OpenPrefetch& prefetch, std::vector<std::optional<StoredText>>& found);

  /// The receipt, stored in the statement of the writer's prefetch that waits unsent as the last one deferred, in
  /// place of it; none, changing nothing, when there is no such prefetch. Tells whether it stored or changed the
  /// receipt, as `PutReceipt` does.
  std::optional<bool> PutReceiptWithPrefetch(std::string_view accountId, std::string_view deviceId,
                                             std::string_view writeId);

  /// Brings in the documents asked for ahead, when this is one of them.
  void AwaitPrefetch(std::string_view path);
  /// The reads of the versions asked for ahead, deferred to the trip about to be made.
  void DeferVersionReads();

  /// Notes a write of the document, or its deletion without `encoded`, which goes to the database together with the
  /// transaction's other writes: with the commit, or with the first statement before it that reads documents below a
  /// path or versions, which the writes change (a read of one document that the transaction has not written finds it
  /// as it was, and one that it has written is known); `encoded` is the known document's, and `fields` hold at least
  /// the indexed ones. A new document takes the id `reserved` for it, or else one that the database's answer tells; its
  /// id is also its sequence. A document that the transaction knows to be stored under the id `existing` is changed in
  /// place; its places in the index go in its row, whatever they were.
  void Write(std::string_view path, const cloud::SharedText& encoded, const cloud::Map& fields,
             std::int64_t reserved = 0, std::int64_t existing = 0, bool isKnownMissing = false);

  /// One statement changes a document once, so a second write of it goes after the first.
  void DeferWritesOf(std::string_view path);

  /// The writes noted since the last trip, as one statement.
  void DeferWrites();

  /// Each written document's id, count and writing transaction, as the database stored it.
  void NoteStored(const postgresql::Rows& rows);

  /// In a writer's transaction, takes the tree's lock unless it holds it already, and tells whether it took it. An
  /// account's lock is always its own; another tree's is shared among those that only read it. The lock is taken
  /// with the next statement that the database answers, before that statement.
  bool Hold(const TreeName& tree, bool toWrite);
  /// The key of the tree's lock; the last tree's is kept, as a transaction holds the tree of one account again for
  /// each of its paths.
  std::int64_t KeyOf(const TreeName& tree);

  /// `read` gets what the documents were read from, which views among them point into.
  template <class Document>
  std::vector<Document> Find(const cloud::Selection& selection, FoundIn& read);

  /// A reader that reads a selection whole with its collection's version keeps the answer in `KeptAnswers`, with the
  /// state of the collection that it read it at, and a later one asks the database whether the state is still that
  /// one, in the same statement, which reads the documents only where it is not.
  template <class Document>
  std::vector<Document> FindByIndex(const cloud::Selection& selection, const std::string& field, FoundIn& read);

  postgresql::Database database_;
  std::string schema_;
  bool isWriting_ = false;
  /// The keys of the trees' locks that the transaction holds, in their order; true if its own.
  std::vector<std::pair<std::int64_t, bool>> held_;
  struct KeyedTree {
    std::string kind, first, second;
    bool hasSecond = false;
    std::int64_t key = 0;
  } keyed_;
  /// The nodes of the containers below that the transaction before filled, for this one's to take again: one for each
  /// size of node.
  RecycledNodes documentNodes_, pathNodes_, viewNodes_;
  /// What the transaction has read or written, which a writer's locks keep as it is until the transaction ends, as
  /// a reader's snapshot does.
  RecycledMap<std::string, KnownDocument> documents_{FromRecycled<void>(documentNodes_)};
  /// Documents whose reads wait to go with the next trip.
  RecycledSet<std::string> prefetching_{FromRecycled<void>(pathNodes_)};
  /// The same of versions.
  std::set<std::string, std::less<>> prefetchingVersions_;
  /// A writer's prefetch deferred open, with what its statement takes, which a receipt may still do in its place.
  struct OpenPrefetch {
    std::uint64_t opening = 0;
    std::vector<char> pathBytes;  ///< Where `paths` lie; a vector keeps its items where they are as it moves.
    std::vector<std::string_view> paths;
    std::vector<std::int64_t> ids, versions, writers, servers;
    SharedSession guess;
    /// Whether it only makes sure of what was taken without asking.
    bool isTaken = false;
    /// The receipt that such a check stores, if any: account, device and write, which lie in `receiptBytes`, as the
    /// paths lie in `pathBytes`.
    std::optional<std::array<std::string_view, 3>> receipt;
    std::vector<char> receiptBytes;
    /// Reads the rows before the count given, the prefetch's own.
    std::shared_ptr<const std::function<void(const postgresql::Rows&, int)>> read;
  };
  std::optional<OpenPrefetch> openPrefetch_;
  /// Versions asked for ahead and not yet deferred: each goes with the next trip, in the statement of a query through
  /// the index of the collection at its path, or else on its own.
  std::set<std::string, std::less<>> versionsToRead_;
  std::map<std::string, std::int64_t, std::less<>> versions_;  ///< Of a reader's snapshot, as they were fetched.
  std::map<std::string, std::optional<StoredAccount>, std::less<>> accounts_;
  /// The writes that wait to be sent, in their order, and their paths, each at most once. The paths here and in
  /// `written_` are those of `documents_`, where every written document is known until the transaction ends.
  std::vector<PendingWrite> writing_;
  /// The known document of each of `writing_`, in its order.
  std::vector<KnownDocument*> writingKnown_;
  RecycledSet<std::string_view> writingPaths_{FromRecycled<void>(viewNodes_)};
  std::size_t writingBytes_ = 0;  ///< Of the documents that those writes store.
  /// Every document that the transaction wrote or deleted, sent or not.
  RecycledSet<std::string_view> written_{FromRecycled<void>(viewNodes_)};
  /// Those that the transaction found written by another since the process last did (in its asking read), so that its
  /// commit leaves them among `UnkeptDocuments`: a document that two servers take turns at is asked for by both until
  /// an asking read finds it again as this process wrote it.
  RecycledSet<std::string> contested_{FromRecycled<void>(pathNodes_)};
  /// This database's number among the process's known texts and sessions.
  std::uint32_t texts_ = 0;
  static constexpr std::size_t kWritingBytes = std::size_t{32} << 20;
  /// The accounts of tokens seen in any transaction, at most so many.
  static constexpr std::size_t kKnownTokens = 1 << 16;
  std::map<std::string, std::string, std::less<>> tokenAccounts_;
  bool mayGuessSessions_ = true;           ///< False when the transaction is done again after a wrong guess.
  bool hasChangedSessions_ = false;        ///< Whether the transaction changed a session or an account.
  int guessing_ = 0;                       ///< The guessed sessions of the transaction still to be confirmed.
  SharedSession sessionToCheck_;           ///< The last one guessed, whose check a later statement may do.
  std::uint64_t sessionCheckOpening_ = 0;  ///< That check's number among the statements deferred open.
  WriteAssumptions assumptions_;
  /// False when the transaction is done again after what it took without asking was not so.
  bool mayTakeKnown_ = true;
  /// The statements of the transaction that make sure of what it took without asking; and the guessed sessions that
  /// they check and that wait for their answer, which fail the transaction before its commit where a session is not
  /// as guessed.
  int taken_ = 0, guessesTaken_ = 0;
  /// Whether a statement that makes sure of what was taken stores the transaction's receipt.
  bool isReceiptTaken_ = false;
  /// The collections whose documents the transaction wrote and that count those writes: how many it counted there, and
  /// the state that its last statement to count there left the collection at, as the database answered.
  struct Counted {
    std::string_view collection;  ///< Of a path in `documents_`.
    std::int64_t own = 0;
    std::optional<CollectionState> after;
  };
  std::vector<Counted> counted_;
  /// Carries the process's kept answers of those collections forward, or drops them, once committed.
  void CarryKeptAnswersForward() noexcept;
  /// Answers to run once committed (`AnswerOnceStored`).
  std::vector<std::function<void()>> answers_;
  std::minstd_rand random_{std::random_device()()};
};

}  // namespace orvessa::backend
