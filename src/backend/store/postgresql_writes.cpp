#include "backend/store/postgresql_writes.h"

#include <algorithm>
#include <map>
#include <optional>

#include "backend/store/postgresql_index.h"
#include "backend/store/postgresql_trees.h"
#include "platform/cloud/model/field_index.h"
#include "platform/cloud/model/path.h"

/// A document written where one is stored already takes its place: the stored row gets the new fields and their
/// places in the index, and counts one more write; its id stays.
#define ORVESSA_TAKE_OVER_DOCUMENT \
  R"(ON CONFLICT (path) DO UPDATE SET sequence = NULL, fields = excluded.fields, version = documents.version + 1,
          created_at_kind = excluded.created_at_kind, created_at_number = excluded.created_at_number,
          created_at_text = excluded.created_at_text, started_at_kind = excluded.started_at_kind,
          started_at_number = excluded.started_at_number, started_at_text = excluded.started_at_text,
          status_kind = excluded.status_kind, status_number = excluded.status_number,
          status_text = excluded.status_text, plan_id_kind = excluded.plan_id_kind,
          plan_id_number = excluded.plan_id_number, plan_id_text = excluded.plan_id_text)"

/// A stored row changed in place, from the row `c` of the values that a statement is given for it, joined by its id:
/// the new fields and their places in the index (a kind of -1 is none, which leaves the kind null, the number and text
/// beside it meaning nothing then), and one more write; its id stays.
#define ORVESSA_CHANGE_DOCUMENT                                                                              \
  "sequence = NULL, version = version + 1, fields = c.fields, created_at_kind = nullif(k0, -1), "            \
  "created_at_number = n0, created_at_text = t0, started_at_kind = nullif(k1, -1), started_at_number = n1, " \
  "started_at_text = t1, status_kind = nullif(k2, -1), status_number = n2, status_text = t2, "               \
  "plan_id_kind = nullif(k3, -1), plan_id_number = n3, plan_id_text = t3"

namespace orvessa::backend {
namespace {

using postgresql::Bytes;
using postgresql::BytesList;
using postgresql::Database;
using postgresql::DoubleList;
using postgresql::IntList;
using postgresql::NullList;
using postgresql::Parameter;
using postgresql::Rows;
using postgresql::Sql;
using ReadStored = std::function<void(const Rows&)>;

/// The most rows that a statement should find by their positions among its values: each costs as many steps as the
/// rows before it, as a list of texts is walked from its start.
constexpr std::size_t kMostByPosition = 64;

/// The writes of a transaction that deletes nothing, by kind: the documents that it knows to be stored under an id, the
/// others, and the counts of writes that they add to their collections.
struct Changes {
  std::vector<std::string_view> paths, collections, fields;
  std::vector<std::int64_t> ids;
  IndexColumns index;
  std::vector<std::string_view> changedPaths, changedCollections, changedFields;
  std::vector<std::int64_t> changedIds;
  IndexColumns changedIndex;
  std::vector<std::string_view> countedPaths;
  std::vector<std::int64_t> countedWrites;
  /// Whether each new document has an id taken for it, as one does that the transaction found missing.
  bool areNewReserved = true;
  /// Whether no changed document has a place in the field index, as aggregates and ledgers have none.
  bool areChangedUnindexed = true;
};

/// None for writes that delete, or that change more documents or collections than a statement that finds each row by
/// its position among the values should take: it costs as many comparisons as there are values.
std::optional<Changes> ChangesOf(std::span<const PendingWrite> writing) {
  constexpr std::size_t kMost = kMostByPosition;
  Changes changes;
  // Each write is one row of one kind or the other, so room for the rows of both is made once.
  const std::size_t changed = static_cast<std::size_t>(
      std::ranges::count_if(writing, [](const PendingWrite& write) { return write.existing != 0; }));
  const std::size_t made = writing.size() - changed;
  for (auto* list : {&changes.paths, &changes.collections, &changes.fields}) list->reserve(made);
  changes.ids.reserve(made);
  changes.index.Reserve(made);
  for (auto* list : {&changes.changedPaths, &changes.changedCollections, &changes.changedFields}) {
    list->reserve(changed);
  }
  changes.changedIds.reserve(changed);
  changes.changedIndex.Reserve(changed);
  std::map<std::string_view, std::int64_t> counts;
  for (const PendingWrite& write : writing) {
    if (!write.encoded) return std::nullopt;
    const std::string_view collection = cloud::ParentPath(write.path);
    if (write.countsCollection) ++counts[collection];
    if (write.existing) {
      changes.changedPaths.push_back(write.path);
      changes.changedCollections.push_back(collection);
      changes.changedFields.push_back(*write.encoded);
      changes.changedIds.push_back(write.existing);
      changes.changedIndex.Add(write);
      changes.areChangedUnindexed = changes.areChangedUnindexed && write.index.empty();
    } else {
      changes.paths.push_back(write.path);
      changes.collections.push_back(collection);
      changes.fields.push_back(*write.encoded);
      changes.ids.push_back(write.reserved);
      changes.index.Add(write);
      // Or is known to be missing otherwise, and takes the next id.
      changes.areNewReserved = changes.areNewReserved && (write.reserved != 0 || write.isKnownMissing);
    }
  }
  if (changes.changedIds.size() > kMost || counts.size() > kMost) return std::nullopt;
  changes.countedPaths.reserve(counts.size());
  changes.countedWrites.reserve(counts.size());
  for (const auto& [path, count] : counts) {
    changes.countedPaths.push_back(path);
    changes.countedWrites.push_back(count);
  }
  return changes;
}

/// Once the statement has been answered, its counted paths have rows in `versions`.
ReadStored LearningCounted(std::span<const std::string_view> paths, WriteAssumptions& assumptions,
                           const ReadStored& stored) {
  return [paths = std::vector<std::string>(paths.begin(), paths.end()), &assumptions, stored](const Rows& rows) {
    if (assumptions.counted.size() + paths.size() > WriteAssumptions::kMostCounted) assumptions.counted.clear();
    assumptions.counted.insert(paths.begin(), paths.end());
    stored(rows);
  };
}

/// Most writes, those of a result and its jobs among them: documents that the transaction read, changed through their
/// ids, and documents that it found missing, which no other writer can have made since, as it holds their trees'
/// locks; so the new ones are inserted without a search for a conflict (with the id taken for each, or the next), and
/// the counts of collections known to have rows are changed in place. The statement fails with `kWritesNotAsAssumed`,
/// changing nothing, should a document not be where it was read or a count have no row (as after a restore of the
/// database to an earlier point). With `taken`, it makes sure of that first, in the place of its own statement where
/// that is still the last one deferred, and tells whether it did; a document taken to be missing that is stored so
/// fails it with `kGuessesWrong`, as that statement would, not as a key inserted twice.
bool DeferKnownChanges(Database& database, const Changes& changes, WriteAssumptions& assumptions,
                       const ReadStored& stored, const TakenAsKnown* taken) {
  const bool areCountsKnown = std::ranges::all_of(
      changes.countedPaths, [&](std::string_view path) { return assumptions.counted.contains(path); });
  const auto expected =
      static_cast<std::int64_t>(changes.changedIds.size() + (areCountsKnown ? changes.countedPaths.size() : 0));
  // Its values: the changed documents ($1 to $14), the new ones ($15 to $30), the counts ($31, $32), and how many rows
  // the documents changed and the counts changed in place must reach ($33). The changed rows take their values by
  // their position in the lists: one function to run, where unnesting fourteen lists builds and fills fourteen; so do
  // the new rows, but for many of them, as a list's element is found by walking it from its start.
  //
  // Where the statement also makes sure of what the writer took without asking (`TakenAsKnown`), its documents come
  // after those ($34 to $38), then what it took of the documents that it changes ($39 to $42, below), then the
  // guessed session's check (two more) and the receipt (three more), each where there is one. `CHECK` is then its
  // first parts: the receipt's, where the check stores it, and `held`, the check itself, which `guesses_held` fails
  // unless all that holds (called only then, as a function's call costs more than the check). Each part that changes a
  // row (`K` of `Checked`) takes a row only once `held` is found true, and the last part reads it too: so whatever
  // order the server runs the parts in, the check is made once, before the first row is changed or inserted, and a
  // check that fails fails the statement as the check's own statement would, not as a key inserted twice or rows found
  // short.
  //
  // A document taken as stored that the statement changes is not looked up by `held`, which would find it by its id
  // once more than the change does: the change itself takes its row only where it is as taken (count of writes,
  // writing transaction and path; a count of -1 where the transaction read it rather than took it, which checks
  // nothing), which the server tests again on the row's newest version where a writer committed one meanwhile; `held`
  // makes sure of the server's start that they were taken at ($42, 0 for none). A row not found so falls short of the
  // rows that the statement must reach, which fails it with the guesses' state, as `held` would have, where any
  // document that it changes was taken (should the short row be another, the write done again asking falls short
  // again, as rows found short), and otherwise as rows found short: the statement fails before its end either way, and
  // with it the transaction, so that nothing that it wrote is kept. Neither check is a part of the statement of its
  // own (a subquery), which the server would set up at each run, short or not.
#define ORVESSA_AND_Unchecked ""
#define ORVESSA_AND_Checked "(SELECT held FROM held) AND "
#define ORVESSA_WHERE_Unchecked ""
#define ORVESSA_WHERE_Checked " WHERE (SELECT held FROM held)"
#define ORVESSA_HELD_Unchecked ""
#define ORVESSA_HELD_Checked " UNION ALL SELECT NULL, NULL, NULL, NULL, NULL WHERE NOT (SELECT held FROM held)"
#define ORVESSA_AS_TAKEN_Unchecked(POSITION) ""
#define ORVESSA_AS_TAKEN_Checked(POSITION)                                                                           \
  " AND (($39::bigint[])[" POSITION "] = -1 OR (documents.version = ($39::bigint[])[" POSITION                       \
  "] AND documents.xmin::text::bigint = ($40::bigint[])[" POSITION "] AND documents.path = ($41::bytea[])[" POSITION \
  "]))"
#define ORVESSA_POSITION_OF_ID "array_position($1::bigint[], documents.id)"
#define ORVESSA_SHORT_Unchecked "NOT writes_found_their_rows(reached, $33)"
#define ORVESSA_SHORT_Checked \
  "CASE WHEN $42::bigint = 0 THEN NOT writes_found_their_rows(reached, $33) ELSE NOT guesses_held(false) END"
#define ORVESSA_CHANGE_INDEXED(CHECK, K) \
  R"(
      WITH )" CHECK R"(changed AS (
        UPDATE documents SET sequence = NULL, version = version + 1, fields = ($2::bytea[])[i],
          created_at_kind = nullif(($3::bigint[])[i], -1), created_at_number = ($4::float8[])[i],
          created_at_text = ($5::bytea[])[i], started_at_kind = nullif(($6::bigint[])[i], -1),
          started_at_number = ($7::float8[])[i], started_at_text = ($8::bytea[])[i],
          status_kind = nullif(($9::bigint[])[i], -1), status_number = ($10::float8[])[i],
          status_text = ($11::bytea[])[i], plan_id_kind = nullif(($12::bigint[])[i], -1),
          plan_id_number = ($13::float8[])[i], plan_id_text = ($14::bytea[])[i]
        FROM generate_subscripts($1::bigint[], 1) AS i
        WHERE )" ORVESSA_AND_##K R"(documents.id = ANY($1)
          AND documents.id = ($1::bigint[])[i])" ORVESSA_AS_TAKEN_##K("i") R"(
        RETURNING documents.id, path, version, documents.xmin::text::bigint AS writer),)"
  // Where no changed document has a place in the index, as most that a result's jobs write have none, the changed rows
  // are found through their ids alone, each taking its fields by the position of its id, and lose any places that
  // they had (the number and text beside a kind that is none mean nothing, and a null one is read past at once where
  // a write checks which indexed columns it changed); the lists of their places ($3 to $14) go as NULLs. The join of
  // the rows with the positions of their ids takes a hash table and a bitmap of rows, which cost more to set up at each
  // run than these few rows cost to find.
#define ORVESSA_CHANGE_UNINDEXED(CHECK, K) \
  R"(
      WITH )" CHECK R"(changed AS (
        UPDATE documents SET sequence = NULL, version = version + 1,
          fields = ($2::bytea[])[array_position($1::bigint[], documents.id)],
          created_at_kind = NULL, created_at_number = NULL, created_at_text = NULL, started_at_kind = NULL,
          started_at_number = NULL, started_at_text = NULL, status_kind = NULL, status_number = NULL,
          status_text = NULL, plan_id_kind = NULL, plan_id_number = NULL, plan_id_text = NULL
        WHERE )" ORVESSA_AND_##K R"(documents.id = ANY($1))" ORVESSA_AS_TAKEN_##K(ORVESSA_POSITION_OF_ID) R"(
        RETURNING documents.id, path, version, documents.xmin::text::bigint AS writer),)"
#define ORVESSA_KNOWN_CHANGES(CHANGED, STORING, K) \
  CHANGED STORING R"(
      bumped AS (
        UPDATE versions SET version = version + ($32::bigint[])[array_position($31::bytea[], path)]
        WHERE )" ORVESSA_AND_##K R"(path = ANY($31) RETURNING path, version, xmin::text::bigint AS writer))"
#define ORVESSA_STORING(NEW_ROWS) \
  R"(
      stored AS (
        INSERT INTO documents (id, path, collection, sequence, fields, version,
          created_at_kind, created_at_number, created_at_text, started_at_kind, started_at_number,
          started_at_text, status_kind, status_number, status_text, plan_id_kind, plan_id_number, plan_id_text)
        )" NEW_ROWS R"(
        RETURNING id, path, version, xmin::text::bigint AS writer),)"
  // A single new row, as a result is, takes its values one by one ($15 to $30 are not lists then): neither a list to
  // read in for each, nor a row source and a subscript of a list for each column.
#define ORVESSA_ONE_NEW_ROW_VALUES                                                                            \
  "coalesce(nullif($18::bigint, 0), nextval('documents_id_seq')), $15::bytea, $16::bytea, NULL, $17::bytea, " \
  "1, nullif($19::bigint, -1), $20::float8, "                                                                 \
  "$21::bytea, nullif($22::bigint, -1), $23::float8, $24::bytea, nullif($25::bigint, -1), $26::float8, "      \
  "$27::bytea, nullif($28::bigint, -1), $29::float8, $30::bytea"
#define ORVESSA_ONE_NEW_ROW_Unchecked "VALUES (" ORVESSA_ONE_NEW_ROW_VALUES ")"
#define ORVESSA_ONE_NEW_ROW_Checked "SELECT " ORVESSA_ONE_NEW_ROW_VALUES ORVESSA_WHERE_Checked
#define ORVESSA_ONE_NEW_ROW(K) ORVESSA_ONE_NEW_ROW_##K
#define ORVESSA_FEW_NEW_ROWS(K)                                                                                      \
  "SELECT coalesce(nullif(($18::bigint[])[i], 0), nextval('documents_id_seq')), ($15::bytea[])[i], "                 \
  "($16::bytea[])[i], NULL, ($17::bytea[])[i], 1, "                                                                  \
  "nullif(($19::bigint[])[i], -1), ($20::float8[])[i], ($21::bytea[])[i], nullif(($22::bigint[])[i], -1), "          \
  "($23::float8[])[i], ($24::bytea[])[i], nullif(($25::bigint[])[i], -1), ($26::float8[])[i], ($27::bytea[])[i], "   \
  "nullif(($28::bigint[])[i], -1), ($29::float8[])[i], ($30::bytea[])[i] FROM generate_subscripts($15::bytea[], 1) " \
  "AS i" ORVESSA_WHERE_##K
#define ORVESSA_MANY_NEW_ROWS(K) \
  R"(SELECT CASE WHEN id = 0 THEN nextval('documents_id_seq') ELSE id END, path, collection, NULL, fields, 1,
          nullif(k0, -1), n0, t0, nullif(k1, -1), n1, t1, nullif(k2, -1), n2, t2, nullif(k3, -1), n3, t3
        FROM unnest($15::bytea[], $16::bytea[], $17::bytea[], $18::bigint[],
            $19::bigint[], $20::float8[], $21::bytea[], $22::bigint[], $23::float8[], $24::bytea[], $25::bigint[],
            $26::float8[], $27::bytea[], $28::bigint[], $29::float8[], $30::bytea[])
          AS w(path, collection, fields, id, k0, n0, t0, k1, n1, t1, k2, n2, t2, k3, n3, t3))" ORVESSA_WHERE_##K
  // The server's start is found once for the statement, over the rows of all its parts, rather than once for each row
  // or each part. The check of the rows reached is a function's call only when they fall short, as a call costs the
  // statement more than the rest of its last part.
#define ORVESSA_FROM_STORED \
  R"(
        UNION ALL SELECT path, id, version, writer FROM stored)"
  // Then each count's row as it left it, without an id.
#define ORVESSA_KNOWN_CHANGES_STORED(FROM_STORED, COUNTS, REACHED, K) \
  R"(
      SELECT w.*, (SELECT )" ORVESSA_POSTGRESQL_SERVER_START R"() FROM (
        SELECT path, id, version, writer FROM changed)" FROM_STORED R"(
        UNION ALL SELECT path, NULL, version, writer FROM )" COUNTS R"() AS w
      UNION ALL SELECT NULL, NULL, NULL, NULL, NULL FROM (SELECT )" REACHED R"( OFFSET 0) AS r(reached)
      WHERE CASE WHEN reached = $33 THEN false ELSE )" ORVESSA_SHORT_##K " END" ORVESSA_HELD_##K
  // Each count without a row gets one.
#define ORVESSA_COUNT_ANEW(K) \
  R"(,
      counted AS (
        INSERT INTO versions SELECT path, n FROM unnest($31::bytea[], $32::bigint[]) AS c(path, n)
        WHERE )" ORVESSA_AND_##K R"(path NOT IN (SELECT path FROM bumped)
        ON CONFLICT (path) DO UPDATE SET version = versions.version + excluded.version
        RETURNING path, version, xmin::text::bigint AS writer))"
#define ORVESSA_ANEW_COUNTS "(SELECT * FROM bumped UNION ALL SELECT * FROM counted) AS c"
#define ORVESSA_ANEW_REACHED "(SELECT count(*) FROM changed)"
#define ORVESSA_IN_PLACE_REACHED "(SELECT count(*) FROM changed) + (SELECT count(*) FROM bumped)"
#define ORVESSA_KNOWN_CHANGES_COUNTED(CHANGED, STORING, FROM_STORED, K)                             \
  Sql(ORVESSA_KNOWN_CHANGES(CHANGED, STORING, K) ORVESSA_COUNT_ANEW(K)                              \
          ORVESSA_KNOWN_CHANGES_STORED(FROM_STORED, ORVESSA_ANEW_COUNTS, ORVESSA_ANEW_REACHED, K)), \
      Sql(ORVESSA_KNOWN_CHANGES(CHANGED, STORING, K)                                                \
              ORVESSA_KNOWN_CHANGES_STORED(FROM_STORED, "bumped", ORVESSA_IN_PLACE_REACHED, K))
  // A write without new documents leaves the insertion out, and the lists of new rows go unread.
#define ORVESSA_KNOWN_CHANGES_OF(CHANGED, K)                                                                    \
  ORVESSA_KNOWN_CHANGES_COUNTED(CHANGED, "", "", K),                                                            \
      ORVESSA_KNOWN_CHANGES_COUNTED(CHANGED, ORVESSA_STORING(ORVESSA_ONE_NEW_ROW(K)), ORVESSA_FROM_STORED, K),  \
      ORVESSA_KNOWN_CHANGES_COUNTED(CHANGED, ORVESSA_STORING(ORVESSA_FEW_NEW_ROWS(K)), ORVESSA_FROM_STORED, K), \
      ORVESSA_KNOWN_CHANGES_COUNTED(CHANGED, ORVESSA_STORING(ORVESSA_MANY_NEW_ROWS(K)), ORVESSA_FROM_STORED, K)
  // By the changed documents' places (indexed or not), the number of new ones (none, one, few or many) and the counts
  // (anew or in place), in that order of significance.
#define ORVESSA_KNOWN_CHANGES_CHECKING(CHECK, K)                        \
  std::array<Sql, 16> {                                                 \
    ORVESSA_KNOWN_CHANGES_OF(ORVESSA_CHANGE_INDEXED(CHECK, K), K),      \
        ORVESSA_KNOWN_CHANGES_OF(ORVESSA_CHANGE_UNINDEXED(CHECK, K), K) \
  }
#define ORVESSA_TAKEN ORVESSA_TAKEN_AS_KNOWN("$34", "$35", "$36", "$37", "$38")
#define ORVESSA_HELD(HOLDS)                                                                                            \
  "held AS (SELECT CASE WHEN " ORVESSA_TAKEN " AND ($42::bigint = 0 OR $42::bigint = " ORVESSA_POSTGRESQL_SERVER_START \
  ")" HOLDS " THEN true ELSE guesses_held(false) END AS held),"
  // Those that check nothing; and those that make sure of what was taken, with the guessed session, with the receipt,
  // and with both.
  static constexpr std::array<std::array<Sql, 16>, 5> kStatements{
      ORVESSA_KNOWN_CHANGES_CHECKING("", Unchecked), ORVESSA_KNOWN_CHANGES_CHECKING(ORVESSA_HELD(""), Checked),
      ORVESSA_KNOWN_CHANGES_CHECKING(ORVESSA_HELD(" AND " ORVESSA_SESSION_AS_GUESSED("$43", "$44")), Checked),
      ORVESSA_KNOWN_CHANGES_CHECKING(ORVESSA_RECEIPT_PART("$43", "$44", "$45") ", " ORVESSA_HELD(ORVESSA_RECEIPT_TAKEN),
                                     Checked),
      ORVESSA_KNOWN_CHANGES_CHECKING(ORVESSA_RECEIPT_PART("$45", "$46", "$47") ", " ORVESSA_HELD(
                                         " AND " ORVESSA_SESSION_AS_GUESSED("$43", "$44") ORVESSA_RECEIPT_TAKEN),
                                     Checked)};
#undef ORVESSA_HELD
#undef ORVESSA_TAKEN
#undef ORVESSA_KNOWN_CHANGES_CHECKING
#undef ORVESSA_KNOWN_CHANGES_OF
#undef ORVESSA_KNOWN_CHANGES_COUNTED
#undef ORVESSA_IN_PLACE_REACHED
#undef ORVESSA_ANEW_REACHED
#undef ORVESSA_ANEW_COUNTS
#undef ORVESSA_COUNT_ANEW
#undef ORVESSA_KNOWN_CHANGES_STORED
#undef ORVESSA_FROM_STORED
#undef ORVESSA_MANY_NEW_ROWS
#undef ORVESSA_FEW_NEW_ROWS
#undef ORVESSA_ONE_NEW_ROW
#undef ORVESSA_ONE_NEW_ROW_Checked
#undef ORVESSA_ONE_NEW_ROW_Unchecked
#undef ORVESSA_ONE_NEW_ROW_VALUES
#undef ORVESSA_STORING
#undef ORVESSA_KNOWN_CHANGES
#undef ORVESSA_CHANGE_UNINDEXED
#undef ORVESSA_CHANGE_INDEXED
#undef ORVESSA_HELD_Checked
#undef ORVESSA_AS_TAKEN_Unchecked
#undef ORVESSA_AS_TAKEN_Checked
#undef ORVESSA_POSITION_OF_ID
#undef ORVESSA_SHORT_Unchecked
#undef ORVESSA_SHORT_Checked
#undef ORVESSA_HELD_Unchecked
#undef ORVESSA_WHERE_Checked
#undef ORVESSA_WHERE_Unchecked
#undef ORVESSA_AND_Checked
#undef ORVESSA_AND_Unchecked
  const std::size_t made = changes.paths.size();
  const int newKind = made == 0 ? 0 : made == 1 ? 1 : made <= kMostByPosition ? 2 : 3;
  const bool isUnindexed = changes.areChangedUnindexed;
  // In the place of the statement that would check what was taken, as the last one deferred.
  const bool isChecking = taken && database.TakeOver(taken->opening);
  const bool isSessionChecked = isChecking && !taken->sessionTexts.empty();
  const bool isReceiptStored = isChecking && taken->receipt;
  const int checkKind = !isChecking ? 0 : isReceiptStored ? (isSessionChecked ? 4 : 3) : (isSessionChecked ? 2 : 1);
  const Sql statement = kStatements[checkKind][(isUnindexed ? 8 : 0) + 2 * newKind + (areCountsKnown ? 1 : 0)];
  constexpr std::size_t kMostParameters = 47;
  std::array<Parameter, kMostParameters> parameters;
  std::size_t count = 0;
  const auto add = [&](Parameter parameter) { parameters[count++] = parameter; };
  // The changed rows' places, or NULLs where the statement takes none, which the server reads nothing for.
  const IndexColumns& changed = changes.changedIndex;
  add(IntList{changes.changedIds});
  add(BytesList{changes.changedFields});
  for (std::size_t field = 0; field < kIndexColumns.size(); ++field) {
    add(isUnindexed ? Parameter(NullList::Int) : IntList{changed.kinds[field]});
    add(isUnindexed ? Parameter(NullList::Double) : DoubleList{changed.numbers[field]});
    add(isUnindexed ? Parameter(NullList::Bytes) : BytesList{changed.texts[field]});
  }
  const IndexColumns& index = changes.index;
  if (made == 1) {
    add(Bytes{changes.paths[0]});
    add(Bytes{changes.collections[0]});
    add(Bytes{changes.fields[0]});
    add(changes.ids[0]);
    for (std::size_t field = 0; field < kIndexColumns.size(); ++field) {
      add(index.kinds[field][0]);
      add(index.numbers[field][0]);
      add(Bytes{index.texts[field][0]});
    }
  } else {
    add(BytesList{changes.paths});
    add(BytesList{changes.collections});
    add(BytesList{changes.fields});
    add(IntList{changes.ids});
    for (std::size_t field = 0; field < kIndexColumns.size(); ++field) {
      add(IntList{index.kinds[field]});
      add(DoubleList{index.numbers[field]});
      add(BytesList{index.texts[field]});
    }
  }
  add(BytesList{changes.countedPaths});
  add(IntList{changes.countedWrites});
  add(expected);
  std::function<void(const Rows&)> read =
      areCountsKnown ? stored : LearningCounted(changes.countedPaths, assumptions, stored);
  // Of what was taken, the documents that the statement changes are made sure of by the change (see above), those
  // taken at one server's start; the rest by `held`.
  std::vector<std::string_view> heldPaths, asTakenPaths;
  std::vector<std::int64_t> heldIds, heldVersions, heldWriters, heldServers, asTakenVersions, asTakenWriters;
  std::int64_t asTakenServer = 0;
  if (isChecking) {
    const std::size_t changedCount = changes.changedIds.size(), takenCount = taken->paths.size();
    asTakenVersions.assign(changedCount, -1);
    asTakenWriters.assign(changedCount, 0);
    asTakenPaths.assign(changedCount, std::string_view());
    for (auto* list : {&heldIds, &heldVersions, &heldWriters, &heldServers}) list->reserve(takenCount);
    heldPaths.reserve(takenCount);
    for (std::size_t i = 0; i < takenCount; ++i) {
      const std::int64_t id = taken->ids[i], server = taken->servers[i];
      const auto changedAt = id == 0 || server == 0 || (asTakenServer != 0 && server != asTakenServer)
                                 ? changes.changedIds.end()
                                 : std::ranges::find(changes.changedIds, id);
      if (changedAt != changes.changedIds.end()) {
        const auto position = static_cast<std::size_t>(changedAt - changes.changedIds.begin());
        asTakenVersions[position] = taken->versions[i];
        asTakenWriters[position] = taken->writers[i];
        asTakenPaths[position] = taken->paths[i];
        asTakenServer = server;
        continue;
      }
      heldPaths.push_back(taken->paths[i]);
      heldIds.push_back(id);
      heldVersions.push_back(taken->versions[i]);
      heldWriters.push_back(taken->writers[i]);
      heldServers.push_back(server);
    }
    add(BytesList{heldPaths});
    add(IntList{heldIds});
    add(IntList{heldVersions});
    add(IntList{heldWriters});
    add(IntList{heldServers});
    add(IntList{asTakenVersions});
    add(IntList{asTakenWriters});
    add(BytesList{asTakenPaths});
    add(asTakenServer);
    if (isSessionChecked) {
      add(BytesList{taken->sessionTexts});
      add(IntList{taken->sessionNumbers});
    }
    if (isReceiptStored) {
      for (const std::string_view part : *taken->receipt) add(Bytes{part});
    }
    read = [read = std::move(read), held = taken->read](const Rows& rows) {
      (*held)(rows, 0);
      read(rows);
    };
  }
  database.Defer(statement, std::span<const Parameter>(parameters.data(), count), std::move(read));
  return isChecking;
}

/// The writes of a transaction that deletes nothing, assuming nothing: the documents that it knows to be stored are
/// changed in place through their ids, and the versions of the collections that exist already likewise, which spares
/// each the search for a conflict and the lock that taking its row over would cost. A document that is not where it
/// was thought to be is stored as any other write.
void DeferChanges(Database& database, const Changes& changes, WriteAssumptions& assumptions, const ReadStored& stored) {
  const auto& [paths, collections, fields, ids, index, changedPaths, changedCollections, changedFields, changedIds,
               changedIndex, countedPaths, countedWrites, areNewReserved, areChangedUnindexed] = changes;
  database.Defer(
      R"(
      WITH changed AS (
        UPDATE documents SET )" ORVESSA_CHANGE_DOCUMENT R"(
        FROM unnest($5::bigint[], $6::bytea[],
            $9::bigint[], $10::float8[], $11::bytea[], $12::bigint[], $13::float8[], $14::bytea[], $15::bigint[],
            $16::float8[], $17::bytea[], $18::bigint[], $19::float8[], $20::bytea[])
          AS c(id, fields, k0, n0, t0, k1, n1, t1, k2, n2, t2, k3, n3, t3)
        WHERE documents.id = ANY($5) AND documents.id = c.id
        RETURNING documents.id, path, collection, version, documents.xmin::text::bigint AS writer),
      stored AS (
        INSERT INTO documents (id, path, collection, sequence, fields, version,
          created_at_kind, created_at_number, created_at_text, started_at_kind, started_at_number,
          started_at_text, status_kind, status_number, status_text, plan_id_kind, plan_id_number, plan_id_text)
        SELECT CASE WHEN id = 0 THEN nextval('documents_id_seq') ELSE id END, path, collection, NULL, fields, 1,
          nullif(k0, -1), n0, t0, nullif(k1, -1), n1, t1, nullif(k2, -1), n2, t2, nullif(k3, -1), n3, t3
        FROM (
          SELECT * FROM unnest($1::bytea[], $2::bytea[], $3::bytea[], $4::bigint[],
            $21::bigint[], $22::float8[], $23::bytea[], $24::bigint[], $25::float8[], $26::bytea[], $27::bigint[],
            $28::float8[], $29::bytea[], $30::bigint[], $31::float8[], $32::bytea[])
          UNION ALL
          SELECT path, collection, fields, 0, k0, n0, t0, k1, n1, t1, k2, n2, t2, k3, n3, t3
          FROM unnest($7::bytea[], $8::bytea[], $6::bytea[], $5::bigint[],
            $9::bigint[], $10::float8[], $11::bytea[], $12::bigint[], $13::float8[], $14::bytea[], $15::bigint[],
            $16::float8[], $17::bytea[], $18::bigint[], $19::float8[], $20::bytea[])
            AS c(path, collection, fields, id, k0, n0, t0, k1, n1, t1, k2, n2, t2, k3, n3, t3)
          WHERE id NOT IN (SELECT id FROM changed))
          AS w(path, collection, fields, id, k0, n0, t0, k1, n1, t1, k2, n2, t2, k3, n3, t3)
        )" ORVESSA_TAKE_OVER_DOCUMENT R"(
        RETURNING id, path, collection, version, xmin::text::bigint AS writer),
      written AS (SELECT * FROM changed UNION ALL SELECT * FROM stored),
      bumped AS (
        UPDATE versions SET version = version + ($34::bigint[])[array_position($33::bytea[], path)]
        WHERE path = ANY($33) RETURNING path, NULL::bigint, version, xmin::text::bigint),
      counted AS (
        INSERT INTO versions SELECT path, n FROM unnest($33::bytea[], $34::bigint[]) AS c(path, n)
        WHERE path NOT IN (SELECT path FROM bumped)
        ON CONFLICT (path) DO UPDATE SET version = versions.version + excluded.version
        RETURNING path, NULL::bigint, version, xmin::text::bigint)
      SELECT w.*, (SELECT )" ORVESSA_POSTGRESQL_SERVER_START R"()
      FROM (SELECT path, id, version, writer FROM written UNION ALL SELECT * FROM bumped UNION ALL SELECT * FROM counted)
        AS w)",
      {BytesList{paths},
       BytesList{collections},
       BytesList{fields},
       IntList{ids},
       IntList{changedIds},
       BytesList{changedFields},
       BytesList{changedPaths},
       BytesList{changedCollections},
       IntList{changedIndex.kinds[0]},
       DoubleList{changedIndex.numbers[0]},
       BytesList{changedIndex.texts[0]},
       IntList{changedIndex.kinds[1]},
       DoubleList{changedIndex.numbers[1]},
       BytesList{changedIndex.texts[1]},
       IntList{changedIndex.kinds[2]},
       DoubleList{changedIndex.numbers[2]},
       BytesList{changedIndex.texts[2]},
       IntList{changedIndex.kinds[3]},
       DoubleList{changedIndex.numbers[3]},
       BytesList{changedIndex.texts[3]},
       IntList{index.kinds[0]},
       DoubleList{index.numbers[0]},
       BytesList{index.texts[0]},
       IntList{index.kinds[1]},
       DoubleList{index.numbers[1]},
       BytesList{index.texts[1]},
       IntList{index.kinds[2]},
       DoubleList{index.numbers[2]},
       BytesList{index.texts[2]},
       IntList{index.kinds[3]},
       DoubleList{index.numbers[3]},
       BytesList{index.texts[3]},
       BytesList{countedPaths},
       IntList{countedWrites}},
      LearningCounted(countedPaths, assumptions, stored));
}

/// Any writes, deletions among them.
void DeferAnyWrites(Database& database, std::span<const PendingWrite> writing, WriteAssumptions& assumptions,
                    const ReadStored& stored) {
  std::vector<std::string_view> paths, collections, fields, removed, counted;
  std::vector<std::int64_t> ids;
  IndexColumns index;
  for (const PendingWrite& write : writing) {
    const std::string_view collection = cloud::ParentPath(write.path);
    if (write.countsCollection) counted.push_back(collection);
    if (!write.encoded) {
      counted.push_back(write.path);
      removed.push_back(write.path);
      continue;
    }
    paths.push_back(write.path);
    collections.push_back(collection);
    fields.push_back(*write.encoded);
    ids.push_back(write.reserved);
    index.Add(write);
  }
  database.Defer(
      R"(
      WITH removed AS (DELETE FROM documents WHERE path = ANY($4) RETURNING path, version),
      written AS (
        INSERT INTO documents (id, path, collection, sequence, fields, version,
          created_at_kind, created_at_number, created_at_text, started_at_kind, started_at_number,
          started_at_text, status_kind, status_number, status_text, plan_id_kind, plan_id_number, plan_id_text)
        SELECT CASE WHEN id = 0 THEN nextval('documents_id_seq') ELSE id END, path, collection, NULL, fields, 1,
          nullif(k0, -1), n0, t0, nullif(k1, -1), n1, t1, nullif(k2, -1), n2, t2, nullif(k3, -1), n3, t3
        FROM unnest($1::bytea[], $2::bytea[], $3::bytea[], $6::bigint[],
          $7::bigint[], $8::float8[], $9::bytea[], $10::bigint[], $11::float8[], $12::bytea[], $13::bigint[],
          $14::float8[], $15::bytea[], $16::bigint[], $17::float8[], $18::bytea[])
          AS w(path, collection, fields, id, k0, n0, t0, k1, n1, t1, k2, n2, t2, k3, n3, t3)
        )" ORVESSA_TAKE_OVER_DOCUMENT R"(
        RETURNING id, path, collection, version, xmin::text::bigint AS writer),
      counted AS (
        INSERT INTO versions SELECT path, sum(n)::bigint
        FROM (SELECT path, 1 FROM unnest($5::bytea[]) AS c(path) UNION ALL SELECT path, version FROM removed)
          AS c(path, n)
        GROUP BY path
        ON CONFLICT (path) DO UPDATE SET version = versions.version + excluded.version
        RETURNING path, NULL::bigint, version, xmin::text::bigint)
      SELECT w.*, (SELECT )" ORVESSA_POSTGRESQL_SERVER_START R"()
      FROM (SELECT path, id, version, writer FROM written UNION ALL SELECT * FROM counted) AS w)",
      {BytesList{paths}, BytesList{collections}, BytesList{fields}, BytesList{removed}, BytesList{counted},
       IntList{ids}, IntList{index.kinds[0]}, DoubleList{index.numbers[0]}, BytesList{index.texts[0]},
       IntList{index.kinds[1]}, DoubleList{index.numbers[1]}, BytesList{index.texts[1]}, IntList{index.kinds[2]},
       DoubleList{index.numbers[2]}, BytesList{index.texts[2]}, IntList{index.kinds[3]}, DoubleList{index.numbers[3]},
       BytesList{index.texts[3]}},
      LearningCounted(counted, assumptions, stored));
}

}  // namespace

void IndexColumns::Reserve(std::size_t rows) {
  for (std::size_t field = 0; field < kIndexColumns.size(); ++field) {
    kinds[field].reserve(rows);
    numbers[field].reserve(rows);
    texts[field].reserve(rows);
  }
}

void IndexColumns::Add(const PendingWrite& write) {
  for (std::size_t field = 0; field < kIndexColumns.size(); ++field) {
    kinds[field].push_back(-1);
    numbers[field].push_back(0);
    texts[field].emplace_back();
  }
  for (const PendingIndexEntry& entry : write.index) {
    const std::size_t field = IndexedFieldNumber(entry.field);
    kinds[field].back() = entry.kind;
    numbers[field].back() = entry.number;
    texts[field].back() = entry.text;
  }
}

PendingWrite MakePendingWrite(std::string_view path, const cloud::SharedText& encoded, const cloud::Map& fields,
                              std::int64_t reserved, std::int64_t existing) {
  PendingWrite write{std::string(path), encoded, CountsCollectionOf(path), reserved, existing};
  if (!encoded) return write;
  for (const std::string_view field : cloud::kIndexedFields) {
    if (const cloud::Value* value = cloud::FindField(fields, field)) {
      const IndexKey key = KeyOf(*value);
      write.index.push_back({std::string(field), key.kind, key.number, std::string(key.text)});
    }
  }
  return write;
}

bool DeferPendingWrites(Database& database, std::span<const PendingWrite> writes, WriteAssumptions& assumptions,
                        ReadStored stored, const TakenAsKnown* taken) {
  if (writes.empty()) return false;
  if (const std::optional<Changes> changes = ChangesOf(writes); !changes) {
    DeferAnyWrites(database, writes, assumptions, stored);
  } else if (assumptions.mayAssume && changes->areNewReserved) {
    return DeferKnownChanges(database, *changes, assumptions, stored, taken);
  } else {
    DeferChanges(database, *changes, assumptions, stored);
  }
  return false;
}

}  // namespace orvessa::backend
