#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/store/postgresql_taken_as_known.h"
#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/value.h"
#include "platform/postgresql/database.h"

/// The database server's start, in microseconds: with it a transaction's number tells one write from every other, as a
/// server started from a copy of its files (a restore to an earlier point) numbers its transactions from there again.
#define ORVESSA_POSTGRESQL_SERVER_START "(extract(epoch FROM pg_postmaster_start_time()) * 1000000)::bigint"

namespace orvessa::backend {

/// A document's place in the field index under one of its fields, as a write sends it.
struct PendingIndexEntry {
  std::string field;
  std::int64_t kind;
  double number;
  std::string text;
};

/// A write that waits to be sent, with the places in the index of the document that it stores.
struct PendingWrite {
  std::string path;
  cloud::SharedText encoded;  ///< The known document's fields; none for a deletion.
  bool countsCollection;
  std::int64_t reserved;  ///< The id that it takes if it is new; 0 for the database's next.
  std::int64_t existing;  ///< The id under which it is known to be stored; 0 when that is not known.
  std::vector<PendingIndexEntry> index = {};
  /// Of a new document: known to be missing, as one is that the writer found missing or that an earlier statement of
  /// the transaction made sure of, though it has no id taken for it.
  bool isKnownMissing = false;
};

/// The places of pending writes in the field index, as the write statements take them: for each indexed field (in the
/// order of `kIndexColumns`) a column of kinds, of numbers and of texts, with a row for each written document; a kind
/// of -1 where it lacks the field.
struct IndexColumns {
  std::array<std::vector<std::int64_t>, 4> kinds;
  std::array<std::vector<double>, 4> numbers;
  std::array<std::vector<std::string_view>, 4> texts;

  void Add(const PendingWrite& write);
  /// Room for so many rows, so that adding them allocates nothing more.
  void Reserve(std::size_t rows);
};

/// What a store's write statements take for granted, so that they leave out what would only handle the rest. A
/// statement that finds it otherwise fails with `kWritesNotAsAssumed`, and its transaction changes nothing: done again,
/// it assumes nothing.
struct WriteAssumptions {
  static constexpr std::size_t kMostCounted = std::size_t{1} << 12;

  bool mayAssume = true;
  /// Paths whose counts have rows in `versions`, as statements answered earlier told (rows are never taken away, but
  /// for a restore of the database to an earlier point); at most `kMostCounted`.
  std::set<std::string, std::less<>> counted;
};

/// The state of the error of a statement that did not find what its writes assumed.
inline constexpr std::string_view kWritesNotAsAssumed = "OV001";
/// The state of the error of a statement that did not find the documents, the session or the receipt as a writer took
/// them without asking (`guesses_held`).
inline constexpr std::string_view kGuessesWrong = "OV002";

/// A write of the document at `path`, or its deletion without `encoded` (the stored text); `fields` hold at least the
/// indexed ones, whose places it takes. A new document takes the id `reserved`, or the database's next without it; one
/// known to be stored under the id `existing` is changed in place.
PendingWrite MakePendingWrite(std::string_view path, const cloud::SharedText& encoded, const cloud::Map& fields,
                              std::int64_t reserved, std::int64_t existing);

/// The writes, in their order and each document at most once, as one statement: the documents, their deletions, their
/// places in the index and their versions, with what `assumptions` allow taken for granted. `stored` then gets a row
/// for each document stored: its path, id, count of writes, writing transaction and the start of the server that ran
/// it; and one for each count of `versions` that the writes added to, likewise, with no id. Each row is found through
/// its index whatever the tables held when the statement was planned: a plan kept from a small table would otherwise
/// read the whole of it, each time, once it is large.
///
/// A document counts its own writes in its row, which the write changes anyway; `versions` counts those of the
/// documents of a collection, and takes over the count of a document that is deleted, with one for the deletion.
///
/// With `taken`, whose check waits as the last statement deferred open, the statement makes sure of that where it can
/// (one that takes the writes' assumptions for granted), failing as that check would before it changes any row or in
/// the changes of the documents taken (the statement fails, and nothing that it wrote is kept), and does it in the
/// check's place; it tells whether it did.
bool DeferPendingWrites(postgresql::Database& database, std::span<const PendingWrite> writes,
                        WriteAssumptions& assumptions, std::function<void(const postgresql::Rows&)> stored,
                        const TakenAsKnown* taken = nullptr);

}  // namespace orvessa::backend
