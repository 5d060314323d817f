#include "backend/store/postgresql_writes.h"

#include <map>

#include "backend/store/postgresql_index.h"
#include "backend/store/postgresql_trees.h"
#include "platform/cloud/model/field_index.h"
#include "platform/cloud/model/path.h"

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
  std::vector<std::string_view> paths, collections, fields, mayBeIndexed;
  std::vector<std::string_view> changedPaths, changedCollections, changedFields;
  std::vector<std::int64_t> ids, changedIds;
  IndexColumns index;
  std::map<std::string_view, std::int64_t> counts;
  for (const PendingWrite& write : writing) {
    if (!write.encoded) return false;
    const std::string_view collection = cloud::ParentPath(write.path);
    if (write.countsCollection) ++counts[collection];
    if (!write.isNew) mayBeIndexed.push_back(write.path);
    if (write.existing) {
      changedPaths.push_back(write.path);
      changedCollections.push_back(collection);
      changedFields.push_back(*write.encoded);
      changedIds.push_back(write.existing);
    } else {
      paths.push_back(write.path);
      collections.push_back(collection);
      fields.push_back(*write.encoded);
      ids.push_back(write.reserved);
    }
    index.Add(write);
  }
  if (changedIds.size() > kMost || counts.size() > kMost) return false;
  std::vector<std::string_view> countedPaths;
  std::vector<std::int64_t> countedWrites;
  for (const auto& [path, count] : counts) {
    countedPaths.push_back(path);
    countedWrites.push_back(count);
  }
  // An indexed value that a write keeps keeps its place, as one statement cannot both take it away and put it back.
  database.Defer(
      R"(
      WITH changed AS (
        UPDATE documents SET sequence = NULL, fields = ($6::bytea[])[array_position($5::bigint[], id)],
          version = version + 1
        WHERE id = ANY($5) RETURNING id, path, collection, version, xmin::text::bigint AS writer),
      stored AS (
        INSERT INTO documents (id, path, collection, sequence, fields, version)
        SELECT CASE WHEN id = 0 THEN nextval('documents_id_seq') ELSE id END, path, collection, NULL, fields, 1
        FROM (
          SELECT * FROM unnest($1::bytea[], $2::bytea[], $3::bytea[], $4::bigint[])
          UNION ALL
          SELECT path, collection, fields, 0 FROM unnest($7::bytea[], $8::bytea[], $6::bytea[], $5::bigint[])
            AS c(path, collection, fields, id)
          WHERE id NOT IN (SELECT id FROM changed)) AS w(path, collection, fields, id)
        ON CONFLICT (path) DO UPDATE SET sequence = NULL, fields = excluded.fields, version = documents.version + 1
        RETURNING id, path, collection, version, xmin::text::bigint AS writer),
      written AS (SELECT * FROM changed UNION ALL SELECT * FROM stored),
      places AS (
        SELECT w.collection, i.field, i.kind, i.number, i.text, w.id AS document
        FROM unnest($9::bytea[], $10::bytea[], $11::bigint[], $12::double precision[], $13::bytea[])
          AS i(path, field, kind, number, text)
        JOIN written w ON w.path = i.path),
      cleared AS (
        DELETE FROM field_index WHERE document = ANY(ARRAY(SELECT id FROM written WHERE path = ANY($14)))
          AND (collection, field, kind, number, text, document) NOT IN (SELECT * FROM places)),
      indexed AS (INSERT INTO field_index SELECT * FROM places ON CONFLICT DO NOTHING),
      bumped AS (
        UPDATE versions SET version = version + ($16::bigint[])[array_position($15::bytea[], path)]
        WHERE path = ANY($15) RETURNING path),
      counted AS (
        INSERT INTO versions SELECT path, n FROM unnest($15::bytea[], $16::bigint[]) AS c(path, n)
        WHERE path NOT IN (SELECT path FROM bumped)
        ON CONFLICT (path) DO UPDATE SET version = versions.version + excluded.version)
      SELECT path, id, version, writer, )" ORVESSA_POSTGRESQL_SERVER_START R"( FROM written)",
      {BytesList{paths}, BytesList{collections}, BytesList{fields}, IntList{ids}, IntList{changedIds},
       BytesList{changedFields}, BytesList{changedPaths}, BytesList{changedCollections}, BytesList{index.paths},
       BytesList{index.fields}, IntList{index.kinds}, DoubleList{index.numbers}, BytesList{index.texts},
       BytesList{mayBeIndexed}, BytesList{countedPaths}, IntList{countedWrites}},
      stored);
  return true;
}

/// Any writes, deletions among them.
void DeferAnyWrites(Database& database, std::span<const PendingWrite> writing, const ReadStored& stored) {
  std::vector<std::string_view> paths, collections, fields, removed, counted, mayBeIndexed;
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
    if (!write.isNew) mayBeIndexed.push_back(write.path);
    paths.push_back(write.path);
    collections.push_back(collection);
    fields.push_back(*write.encoded);
    ids.push_back(write.reserved);
    index.Add(write);
  }
  // An indexed value that a write keeps keeps its place, as one statement cannot both take it away and put it back.
  database.Defer(
      R"(
      WITH removed AS (DELETE FROM documents WHERE path = ANY($4) RETURNING path, version),
      written AS (
        INSERT INTO documents (id, path, collection, sequence, fields, version)
        SELECT CASE WHEN id = 0 THEN nextval('documents_id_seq') ELSE id END, path, collection, NULL, fields, 1
        FROM unnest($1::bytea[], $2::bytea[], $3::bytea[], $11::bigint[]) AS w(path, collection, fields, id)
        ON CONFLICT (path) DO UPDATE SET sequence = NULL, fields = excluded.fields, version = documents.version + 1
        RETURNING id, path, collection, version, xmin::text::bigint AS writer),
      places AS (
        SELECT w.collection, i.field, i.kind, i.number, i.text, w.id AS document
        FROM unnest($6::bytea[], $7::bytea[], $8::bigint[], $9::double precision[], $10::bytea[])
          AS i(path, field, kind, number, text)
        JOIN written w ON w.path = i.path),
      cleared AS (
        DELETE FROM field_index WHERE document = ANY(ARRAY(SELECT id FROM written WHERE path = ANY($12)))
          AND (collection, field, kind, number, text, document) NOT IN (SELECT * FROM places)),
      indexed AS (INSERT INTO field_index SELECT * FROM places ON CONFLICT DO NOTHING),
      counted AS (
        INSERT INTO versions SELECT path, sum(n)::bigint
        FROM (SELECT path, 1 FROM unnest($5::bytea[]) AS c(path) UNION ALL SELECT path, version FROM removed)
          AS c(path, n)
        GROUP BY path
        ON CONFLICT (path) DO UPDATE SET version = versions.version + excluded.version)
      SELECT path, id, version, writer, )" ORVESSA_POSTGRESQL_SERVER_START R"( FROM written)",
      {BytesList{paths}, BytesList{collections}, BytesList{fields}, BytesList{removed}, BytesList{counted},
       BytesList{index.paths}, BytesList{index.fields}, IntList{index.kinds}, DoubleList{index.numbers},
       BytesList{index.texts}, IntList{ids}, BytesList{mayBeIndexed}},
      stored);
}

}  // namespace

void IndexColumns::Add(const PendingWrite& write) {
  for (const PendingIndexEntry& entry : write.index) {
    paths.push_back(write.path);
    fields.push_back(entry.field);
    kinds.push_back(entry.kind);
    numbers.push_back(entry.number);
    texts.push_back(entry.text);
  }
}

PendingWrite MakePendingWrite(std::string_view path, const cloud::SharedText& encoded, const cloud::Map& fields,
                              std::int64_t reserved, bool isNew, std::int64_t existing) {
  PendingWrite write{std::string(path), encoded, CountsCollectionOf(path), reserved, isNew, existing};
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
