#include "backend/store/postgresql_writes.h"

#include <map>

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

namespace orvessa::backend {
namespace {

using postgresql::BytesList;
using postgresql::Database;
using postgresql::DoubleList;
using postgresql::IntList;
using postgresql::Rows;
using ReadStored = std::function<void(const Rows&)>;

/// The writes of a transaction that deletes nothing and changes a few documents that it knows to be stored, as most
/// do: those documents are changed in place through their ids, and the versions of the collections that exist
/// already likewise, which spares each the search for a conflict and the lock that taking its row over would cost.
/// A document that is not where it was thought to be is stored as any other write. False, sending nothing, for other
/// writes: a row found by its position among the values costs as many comparisons as there are values.
bool DeferChanges(Database& database, std::span<const PendingWrite> writing, const ReadStored& stored) {
  constexpr std::size_t kMost = 64;
  std::vector<std::string_view> paths, collections, fields;
  std::vector<std::string_view> changedPaths, changedCollections, changedFields;
  std::vector<std::int64_t> ids, changedIds;
  IndexColumns index, changedIndex;
  std::map<std::string_view, std::int64_t> counts;
  for (const PendingWrite& write : writing) {
    if (!write.encoded) return false;
    const std::string_view collection = cloud::ParentPath(write.path);
    if (write.countsCollection) ++counts[collection];
    if (write.existing) {
      changedPaths.push_back(write.path);
      changedCollections.push_back(collection);
      changedFields.push_back(*write.encoded);
      changedIds.push_back(write.existing);
      changedIndex.Add(write);
    } else {
      paths.push_back(write.path);
      collections.push_back(collection);
      fields.push_back(*write.encoded);
      ids.push_back(write.reserved);
      index.Add(write);
    }
  }
  if (changedIds.size() > kMost || counts.size() > kMost) return false;
  std::vector<std::string_view> countedPaths;
  std::vector<std::int64_t> countedWrites;
  for (const auto& [path, count] : counts) {
    countedPaths.push_back(path);
    countedWrites.push_back(count);
  }
  // Each document's places in the index go in its row: a kind of -1 is none, which leaves the kind null (the number
  // and text beside it mean nothing then).
  database.Defer(
      R"(
      WITH changed AS (
        UPDATE documents SET sequence = NULL, version = version + 1, (fields,
          created_at_kind, created_at_number, created_at_text, started_at_kind, started_at_number,
          started_at_text, status_kind, status_number, status_text, plan_id_kind, plan_id_number, plan_id_text) = (
          SELECT c.fields, nullif(k0, -1), n0, t0, nullif(k1, -1), n1, t1, nullif(k2, -1), n2, t2,
            nullif(k3, -1), n3, t3
          FROM unnest($5::bigint[], $6::bytea[],
            $9::bigint[], $10::float8[], $11::bytea[], $12::bigint[], $13::float8[], $14::bytea[], $15::bigint[],
            $16::float8[], $17::bytea[], $18::bigint[], $19::float8[], $20::bytea[])
            AS c(id, fields, k0, n0, t0, k1, n1, t1, k2, n2, t2, k3, n3, t3)
          WHERE c.id = documents.id)
        WHERE id = ANY($5) RETURNING id, path, collection, version, xmin::text::bigint AS writer),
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
        WHERE path = ANY($33) RETURNING path),
      counted AS (
        INSERT INTO versions SELECT path, n FROM unnest($33::bytea[], $34::bigint[]) AS c(path, n)
        WHERE path NOT IN (SELECT path FROM bumped)
        ON CONFLICT (path) DO UPDATE SET version = versions.version + excluded.version)
      SELECT path, id, version, writer, )" ORVESSA_POSTGRESQL_SERVER_START R"( FROM written)",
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
      stored);
  return true;
}

/// Any writes, deletions among them.
void DeferAnyWrites(Database& database, std::span<const PendingWrite> writing, const ReadStored& stored) {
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
        ON CONFLICT (path) DO UPDATE SET version = versions.version + excluded.version)
      SELECT path, id, version, writer, )" ORVESSA_POSTGRESQL_SERVER_START R"( FROM written)",
      {BytesList{paths}, BytesList{collections}, BytesList{fields}, BytesList{removed}, BytesList{counted},
       IntList{ids}, IntList{index.kinds[0]}, DoubleList{index.numbers[0]}, BytesList{index.texts[0]},
       IntList{index.kinds[1]}, DoubleList{index.numbers[1]}, BytesList{index.texts[1]}, IntList{index.kinds[2]},
       DoubleList{index.numbers[2]}, BytesList{index.texts[2]}, IntList{index.kinds[3]}, DoubleList{index.numbers[3]},
       BytesList{index.texts[3]}},
      stored);
}

}  // namespace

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

void DeferPendingWrites(Database& database, std::span<const PendingWrite> writes, ReadStored stored) {
  if (writes.empty()) return;
  if (!DeferChanges(database, writes, stored)) DeferAnyWrites(database, writes, stored);
}

}  // namespace orvessa::backend
