#include "backend/store/postgresql_store_internal.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "backend/store/postgresql_stored_texts.h"
#include "backend/store/postgresql_trees.h"
#include "backend/store/postgresql_unkept_documents.h"

/// What a writer reads ahead of its writes: the documents it will read, in one statement that takes the ids of new
/// ones and may store the device's receipt beside, or, where the process knows them all, nothing but a check that what
/// it took for granted still holds, which rides along with the write.

namespace orvessa::backend {
namespace {

using postgresql::BytesList;
using postgresql::IntList;
using postgresql::Rows;
using postgresql::Sql;

/// The rows of several paths that a writer will read, with a row also where a document is missing: its sequence NULL,
/// and a new id for it. A document whose row is still the one that this process wrote (its id, count of writes, writing
/// transaction and the start of the server that it ran on, as given beside its path, 0 for none) comes without its
/// fields, and says so. Its one plan, made without the values (`plan_cache_mode`), holds for every number of paths: a
/// probe of the index for each path, as the query below each path is its own. The server's start is worked out once a
/// statement, not for each row.
#define ORVESSA_SELECT_DOCUMENTS_RESERVING \
  R"(
    SELECT p.path, CASE WHEN d.known THEN NULL ELSE d.fields END, coalesce(d.sequence, d.id),
      coalesce(d.id, nextval('documents_id_seq')), d.known
    FROM unnest($1::bytea[], $2::bigint[], $3::bigint[], $4::bigint[], $5::bigint[]) AS p(path, id, version, writer, server)
    LEFT JOIN LATERAL (
      SELECT fields, sequence, id, id = p.id AND version = p.version AND xmin::text::bigint = p.writer
        AND p.server = (SELECT )" ORVESSA_POSTGRESQL_SERVER_START R"() AS known
      FROM documents WHERE path = p.path LIMIT 1) d ON true)"
constexpr Sql kSelectDocumentsReserving = ORVESSA_SELECT_DOCUMENTS_RESERVING;
/// The same, and after the documents a row without a path whose last column tells whether the guessed session of
/// `$6` and `$7` is as guessed: a statement fewer than its own check.
constexpr Sql kSelectDocumentsReservingChecking = ORVESSA_SELECT_DOCUMENTS_RESERVING
    " UNION ALL SELECT NULL, NULL, NULL, NULL, " ORVESSA_SESSION_AS_GUESSED("$6", "$7");
/// Either of those, with the receipt of a write of the device (account, device, write: the three parameters after the
/// prefetch's) stored first, as `PutReceipt` stores it, and a last row without a path whose fourth column counts the
/// receipts that it stored or changed: a statement fewer than the receipt's own.
#define ORVESSA_RECEIPT_STORED " UNION ALL SELECT NULL, NULL, NULL, (SELECT count(*) FROM receipt), NULL"
constexpr Sql kSelectDocumentsReservingReceiving =
    "WITH " ORVESSA_RECEIPT_PART("$6", "$7", "$8") ORVESSA_SELECT_DOCUMENTS_RESERVING ORVESSA_RECEIPT_STORED;
constexpr Sql kSelectDocumentsReservingCheckingReceiving =
    "WITH " ORVESSA_RECEIPT_PART("$8", "$9", "$10") ORVESSA_SELECT_DOCUMENTS_RESERVING
    " UNION ALL SELECT NULL, NULL, NULL, NULL, " ORVESSA_SESSION_AS_GUESSED("$6", "$7") ORVESSA_RECEIPT_STORED;
/// What a writer took without asking, made sure of (`PostgresqlStore::PrefetchToWrite`) in a statement of its own,
/// where the writes do not make sure of it in theirs (`TakenAsKnown`): each document of `$1` to `$5` is as given to
/// the prefetch, or else `guesses_held` fails the statement. The variants check the guessed session of `$6` and `$7`
/// too, and store the receipt (the three parameters after those before) as the prefetch does, which must store or
/// change it.
#define ORVESSA_TAKEN ORVESSA_TAKEN_AS_KNOWN("$1", "$2", "$3", "$4", "$5")
constexpr std::array<Sql, 4> kTakenAsKnown{
    Sql("SELECT guesses_held(" ORVESSA_TAKEN ")"),
    Sql("SELECT guesses_held(" ORVESSA_TAKEN " AND " ORVESSA_SESSION_AS_GUESSED("$6", "$7") ")"),
    Sql("WITH " ORVESSA_RECEIPT_PART("$6", "$7", "$8") " SELECT guesses_held(" ORVESSA_TAKEN ORVESSA_RECEIPT_TAKEN ")"),
    Sql("WITH " ORVESSA_RECEIPT_PART("$8", "$9", "$10") " SELECT guesses_held(" ORVESSA_TAKEN
                                                        " AND " ORVESSA_SESSION_AS_GUESSED("$6", "$7")
                                                            ORVESSA_RECEIPT_TAKEN ")")};
#undef ORVESSA_TAKEN
#undef ORVESSA_RECEIPT_STORED
#undef ORVESSA_SELECT_DOCUMENTS_RESERVING

}  // namespace

void PostgresqlStore::PrefetchToWrite(std::span<const std::string> paths) {
  OpenPrefetch prefetch;
  // The texts as they were written, taken where the database says that their rows are still those.
  std::map<std::string, cloud::SharedText, std::less<>> written;
  std::vector<const std::string*> picked;
  picked.reserve(paths.size());
  // Each once: a few compared one by one, more through a set.
  constexpr std::size_t kComparedAlone = 16;
  std::unordered_set<std::string_view> pickedSet;
  const auto isPicked = [&](std::string_view path) {
    if (paths.size() > kComparedAlone) return !pickedSet.insert(path).second;
    return std::ranges::any_of(picked, [&](const std::string* other) { return *other == path; });
  };
  std::size_t size = 0;
  for (const std::string& path : paths) {
    // Marked as asked for only once the read goes, as most are taken as known at once.
    if (documents_.contains(path) || prefetching_.contains(path) || isPicked(path)) continue;
    Hold(DocumentTreeName(path), false);
    picked.push_back(&path);
    size += path.size();
  }
  if (picked.empty()) return;
  // The paths outlive the caller's, for a receipt that may do this statement in its place: in one buffer.
  prefetch.pathBytes.reserve(size);
  prefetch.paths.reserve(picked.size());
  for (const std::string* path : picked) {
    prefetch.paths.emplace_back(prefetch.pathBytes.data() + prefetch.pathBytes.size(), path->size());
    prefetch.pathBytes.insert(prefetch.pathBytes.end(), path->begin(), path->end());
  }
  const std::vector<std::string_view>& asked = prefetch.paths;
  prefetch.guess = TakeSessionCheck();
  for (auto* list : {&prefetch.ids, &prefetch.versions, &prefetch.writers, &prefetch.servers}) {
    list->reserve(asked.size());
  }
  std::vector<std::optional<StoredText>> found = StoredTexts::OfProcess().Find(texts_, asked);
  for (const std::optional<StoredText>& stored : found) {
    prefetch.ids.push_back(stored ? stored->id : 0);
    prefetch.versions.push_back(stored ? stored->version : 0);
    prefetch.writers.push_back(stored ? stored->writer : 0);
    prefetch.servers.push_back(stored ? stored->server : 0);
  }
  if (mayTakeKnown_ && TakeAsKnown(prefetch, found)) return;
  for (const std::string* path : picked) prefetching_.insert(*path);
  for (std::size_t i = 0; i < asked.size(); ++i) {
    if (found[i]) written.emplace(asked[i], std::move(found[i]->text));
  }
  // Of the rows before `count`; the session's check comes last among them, and counts before anything that came
  // with it.
  prefetch.read = std::make_shared<const std::function<void(const Rows&, int)>>(
      [this, guess = prefetch.guess, written = std::move(written)](const Rows& rows, int count) {
        if (guess) {
          if (count == 0 || !rows.IsNull(count - 1, 0)) {
            throw StoreError("The answer to a prefetch lacks the check of its session");
          }
          SessionChecked(*guess, rows.Bool(--count, 4));
        }
        // Those stored of which the process keeps no text, or one no longer stored, so that they are not taken to be
        // missing, or as they were, without asking; and those missing, or stored as the process wrote them, which
        // later writers may take so.
        std::vector<std::string_view> unkept, settled;
        for (int row = 0; row < count; ++row) {
          const auto asked = prefetching_.find(rows.View(row, 0));
          // Asked twice, or written or read again since, which the database did after this read.
          if (asked == prefetching_.end()) continue;
          const std::string path = *asked;
          prefetching_.erase(asked);
          if (documents_.contains(path)) continue;
          if (rows.IsNull(row, 2)) {
            if (written.contains(path)) StoredTexts::OfProcess().Forget(texts_, path);
            settled.push_back(documents_.emplace(path, KnownDocument{.reserved = rows.Int(row, 3)}).first->first);
            continue;
          }
          const auto known = !rows.IsNull(row, 4) && rows.Bool(row, 4) ? written.find(path) : written.end();
          if (known == written.end() && written.contains(path)) {
            StoredTexts::OfProcess().Forget(texts_, path);
            contested_.insert(path);
          }
          const auto made = documents_.emplace(
              path, KnownDocument{known != written.end() ? known->second : cloud::SharedText(rows.Text(row, 1)),
                                  rows.Int(row, 2), rows.Int(row, 3)});
          (known == written.end() ? unkept : settled).push_back(made.first->first);
        }
        UnkeptDocuments::OfProcess().Erase(texts_, settled);
        UnkeptDocuments::OfProcess().Add(texts_, unkept);
      });
  auto read = [read = prefetch.read](const Rows& rows) { (*read)(rows, rows.Count()); };
  // Open, so that a receipt that follows at once goes in its statement (`PutReceipt`).
  if (prefetch.guess) {
    const SessionCheck check = CheckOf(*prefetch.guess);
    prefetch.opening = database_.DeferOpen(
        kSelectDocumentsReservingChecking,
        {BytesList{asked}, IntList{prefetch.ids}, IntList{prefetch.versions}, IntList{prefetch.writers},
         IntList{prefetch.servers}, BytesList{check.texts}, IntList{check.numbers}},
        std::move(read));
  } else {
    prefetch.opening = database_.DeferOpen(kSelectDocumentsReserving,
                                           {BytesList{asked}, IntList{prefetch.ids}, IntList{prefetch.versions},
                                            IntList{prefetch.writers}, IntList{prefetch.servers}},
                                           std::move(read));
  }
  openPrefetch_ = std::move(prefetch);
}

bool PostgresqlStore::TakeAsKnown(OpenPrefetch& prefetch, std::vector<std::optional<StoredText>>& found) {
  const std::vector<std::string_view>& asked = prefetch.paths;
  // Those it keeps no text of, and those it keeps one of that another wrote over last time it asked.
  if (UnkeptDocuments::OfProcess().ContainsAny(texts_, asked)) return false;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    // Each was picked as neither known nor asked for.
    std::string path(asked[i]);
    // Stored as the process wrote it, whose sequence is then its id; or missing.
    if (std::optional<StoredText>& stored = found[i]) {
      documents_.emplace(std::move(path), KnownDocument{std::move(stored->text), stored->id, stored->id});
    } else {
      documents_.emplace(std::move(path), KnownDocument{.isMissing = true});
    }
  }
  prefetch.isTaken = true;
  ++taken_;
  if (prefetch.guess) ++guessesTaken_;
  prefetch.read =
      std::make_shared<const std::function<void(const Rows&, int)>>([this, guess = prefetch.guess](const Rows&, int) {
        if (!guess) return;
        --guessesTaken_;
        SessionChecked(*guess, true);
      });
  auto read = [read = prefetch.read](const Rows& rows) { (*read)(rows, rows.Count()); };
  if (prefetch.guess) {
    const SessionCheck check = CheckOf(*prefetch.guess);
    prefetch.opening = database_.DeferOpen(
        kTakenAsKnown[1],
        {BytesList{asked}, IntList{prefetch.ids}, IntList{prefetch.versions}, IntList{prefetch.writers},
         IntList{prefetch.servers}, BytesList{check.texts}, IntList{check.numbers}},
        std::move(read));
  } else {
    prefetch.opening = database_.DeferOpen(kTakenAsKnown[0],
                                           {BytesList{asked}, IntList{prefetch.ids}, IntList{prefetch.versions},
                                            IntList{prefetch.writers}, IntList{prefetch.servers}},
                                           std::move(read));
  }
  openPrefetch_ = std::move(prefetch);
  return true;
}

std::optional<bool> PostgresqlStore::PutReceiptWithPrefetch(std::string_view accountId, std::string_view deviceId,
                                                            std::string_view writeId) {
  std::optional<OpenPrefetch> prefetch = std::exchange(openPrefetch_, std::nullopt);
  // A second receipt in one transaction goes on its own.
  if (!prefetch || prefetch->receipt || !database_.TakeOver(prefetch->opening)) return std::nullopt;
  const std::vector<std::string_view>& asked = prefetch->paths;
  if (prefetch->isTaken) {
    // Taken to be new, as most are; a repeat fails the statement, and is then told as such when done again. Open
    // still, so that the writes that follow make sure of it all in their statement (`DeferWrites`).
    auto read = [read = prefetch->read](const Rows& rows) { (*read)(rows, rows.Count()); };
    std::vector<char>& kept = prefetch->receiptBytes;
    kept.reserve(accountId.size() + deviceId.size() + writeId.size());
    for (const std::string_view part : {accountId, deviceId, writeId})
      kept.insert(kept.end(), part.begin(), part.end());
    const std::string_view bytes(kept.data(), kept.size());
    prefetch->receipt = std::array{bytes.substr(0, accountId.size()), bytes.substr(accountId.size(), deviceId.size()),
                                   bytes.substr(accountId.size() + deviceId.size())};
    const auto& [account, device, write] = *prefetch->receipt;
    if (!prefetch->guess) {
      prefetch->opening =
          database_.DeferOpen(kTakenAsKnown[2],
                              {BytesList{asked}, IntList{prefetch->ids}, IntList{prefetch->versions},
                               IntList{prefetch->writers}, IntList{prefetch->servers}, B(account), B(device), B(write)},
                              std::move(read));
    } else {
      const SessionCheck check = CheckOf(*prefetch->guess);
      prefetch->opening = database_.DeferOpen(
          kTakenAsKnown[3],
          {BytesList{asked}, IntList{prefetch->ids}, IntList{prefetch->versions}, IntList{prefetch->writers},
           IntList{prefetch->servers}, BytesList{check.texts}, IntList{check.numbers}, B(account), B(device), B(write)},
          std::move(read));
    }
    isReceiptTaken_ = true;
    openPrefetch_ = std::move(prefetch);
    return true;
  }
  const Rows rows = [&] {
    if (!prefetch->guess) {
      return database_.Query(
          kSelectDocumentsReservingReceiving,
          {BytesList{asked}, IntList{prefetch->ids}, IntList{prefetch->versions}, IntList{prefetch->writers},
           IntList{prefetch->servers}, B(accountId), B(deviceId), B(writeId)});
    }
    const SessionCheck check = CheckOf(*prefetch->guess);
    return database_.Query(kSelectDocumentsReservingCheckingReceiving,
                           {BytesList{asked}, IntList{prefetch->ids}, IntList{prefetch->versions},
                            IntList{prefetch->writers}, IntList{prefetch->servers}, BytesList{check.texts},
                            IntList{check.numbers}, B(accountId), B(deviceId), B(writeId)});
  }();
  const int count = rows.Count();
  if (count == 0 || !rows.IsNull(count - 1, 0)) throw StoreError("The answer to a prefetch lacks its receipt");
  (*prefetch->read)(rows, count - 1);
  return rows.Int(count - 1, 3) > 0;
}

void PostgresqlStore::AwaitPrefetch(std::string_view path) {
  if (prefetching_.contains(path)) database_.Flush();
}

}  // namespace orvessa::backend
