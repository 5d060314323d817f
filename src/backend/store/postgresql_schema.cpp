#include "backend/store/postgresql_schema.h"

#include <cstdint>

#include "backend/store/store.h"
#include "platform/postgresql/database.h"

namespace orvessa::backend {
namespace {

using postgresql::Sql;

constexpr std::int64_t kSchemaVersion = 10;

/// Every text is `bytea`: it may hold any bytes, and sorts byte by byte, as the SQLite store's texts do.
constexpr Sql kFirstSchema = R"(
  CREATE TABLE documents (
    id bigserial PRIMARY KEY, path bytea NOT NULL UNIQUE, collection bytea NOT NULL, sequence bigint,
    fields bytea NOT NULL);
  CREATE INDEX documents_by_collection ON documents (collection);
  CREATE TABLE field_index (
    collection bytea NOT NULL, field bytea NOT NULL, kind bigint NOT NULL, number double precision NOT NULL,
    text bytea NOT NULL, document bigint NOT NULL REFERENCES documents ON DELETE CASCADE,
    PRIMARY KEY (collection, field, kind, number, text, document));
  CREATE INDEX field_index_by_document ON field_index (document);
  CREATE TABLE versions (path bytea PRIMARY KEY, version bigint NOT NULL);
  CREATE TABLE files (path bytea PRIMARY KEY, content bytea NOT NULL);
  CREATE TABLE accounts (
    id bytea PRIMARY KEY, email bytea UNIQUE, password_hash bytea NOT NULL, verified boolean NOT NULL,
    failed_sign_ins bigint NOT NULL, locked_until bigint NOT NULL, created bigserial NOT NULL);
  CREATE TABLE tokens (
    hash bytea PRIMARY KEY, purpose bigint NOT NULL, account bytea NOT NULL REFERENCES accounts ON DELETE CASCADE,
    issued_at bigint NOT NULL, family bytea NOT NULL, predecessor bytea NOT NULL);
  CREATE INDEX tokens_by_account ON tokens (account);
  CREATE TABLE mails (account bytea NOT NULL REFERENCES accounts ON DELETE CASCADE, sent_at bigint NOT NULL);
  CREATE INDEX mails_by_account ON mails (account);
  CREATE TABLE receipts (
    account bytea REFERENCES accounts ON DELETE CASCADE, device bytea, write bytea NOT NULL,
    PRIMARY KEY (account, device));
  UPDATE schema_version SET version = 1;
)";

/// The failed sign-ins, which all servers on the database share.
constexpr Sql kSecondSchema = R"(
  CREATE TABLE failures (key bytea PRIMARY KEY, count bigint NOT NULL, last bigint NOT NULL);
  CREATE INDEX failures_by_last ON failures (last);
  UPDATE schema_version SET version = 2;
)";

/// Documents compressed with LZ4 where the server has it, in place of its default: each write of a large document
/// compresses it whole, which LZ4 does in a third of the time, into less. Documents stored before stay as they were
/// until they are next written; both read alike.
constexpr Sql kThirdSchema = R"(
  DO $$ BEGIN
    EXECUTE 'ALTER TABLE documents ALTER COLUMN fields SET COMPRESSION lz4';
  EXCEPTION WHEN feature_not_supported OR syntax_error THEN NULL;
  END $$;
  UPDATE schema_version SET version = 3;
)";

/// A document counts its own writes in its row, which each write changes anyway, so that a write of a document no
/// longer changes a row of `versions` for it; `versions` keeps the count of the writes below a path, of documents
/// deleted since, and of documents before this version, to which the row's count adds. A column with a default is
/// added without rewriting the table.
constexpr Sql kFourthSchema = R"(
  ALTER TABLE documents ADD COLUMN version bigint NOT NULL DEFAULT 0;
  UPDATE schema_version SET version = 4;
)";

/// The field index keeps no foreign key to its documents: the writes that change a document change its rows, and take
/// them away with it, and a read joins them to their documents, so that a row whose document is gone is never read.
/// The key checked every new row with a query of its own, which locked the document's row and logged that lock.
constexpr Sql kFifthSchema = R"(
  ALTER TABLE field_index DROP CONSTRAINT IF EXISTS field_index_document_fkey;
  UPDATE schema_version SET version = 5;
)";

/// A document's places in the field index lie in its own row, a kind, a number and a text for each indexed field (see
/// `kIndexColumns`), each field with an index of the documents that have it: a query through the index then finds and
/// reads each document in one visit of its row, where it took a row of the index, its visit, and a search of the
/// documents' ids. The places are moved over from the table that held them, in one pass over the documents, which may
/// read the tables whole.
constexpr Sql kSixthSchema = R"(
  SET LOCAL enable_seqscan = on;
  ALTER TABLE documents
    ADD COLUMN created_at_kind bigint, ADD COLUMN created_at_number float8, ADD COLUMN created_at_text bytea,
    ADD COLUMN started_at_kind bigint, ADD COLUMN started_at_number float8, ADD COLUMN started_at_text bytea,
    ADD COLUMN status_kind bigint, ADD COLUMN status_number float8, ADD COLUMN status_text bytea,
    ADD COLUMN plan_id_kind bigint, ADD COLUMN plan_id_number float8, ADD COLUMN plan_id_text bytea;
  UPDATE documents SET
    created_at_kind = created_at.kind, created_at_number = created_at.number, created_at_text = created_at.text,
    started_at_kind = started_at.kind, started_at_number = started_at.number, started_at_text = started_at.text,
    status_kind = status.kind, status_number = status.number, status_text = status.text,
    plan_id_kind = plan_id.kind, plan_id_number = plan_id.number, plan_id_text = plan_id.text
  FROM documents d
    LEFT JOIN field_index created_at
      ON created_at.document = d.id AND created_at.field = convert_to('createdAt', 'UTF8')
    LEFT JOIN field_index started_at
      ON started_at.document = d.id AND started_at.field = convert_to('startedAt', 'UTF8')
    LEFT JOIN field_index status
      ON status.document = d.id AND status.field = convert_to('status', 'UTF8')
    LEFT JOIN field_index plan_id
      ON plan_id.document = d.id AND plan_id.field = convert_to('trainingPlanReference.planId', 'UTF8')
  WHERE documents.id = d.id AND d.id IN (SELECT document FROM field_index);
  DROP TABLE field_index;
  CREATE INDEX documents_by_created_at
    ON documents (collection, created_at_kind, created_at_number, created_at_text, id)
    WHERE created_at_kind IS NOT NULL;
  CREATE INDEX documents_by_started_at
    ON documents (collection, started_at_kind, started_at_number, started_at_text, id)
    WHERE started_at_kind IS NOT NULL;
  CREATE INDEX documents_by_status
    ON documents (collection, status_kind, status_number, status_text, id)
    WHERE status_kind IS NOT NULL;
  CREATE INDEX documents_by_plan_id
    ON documents (collection, plan_id_kind, plan_id_number, plan_id_text, id)
    WHERE plan_id_kind IS NOT NULL;
  UPDATE schema_version SET version = 6;
)";

/// The documents' pages keep room for new versions of the rows on them: a document is written over again and again (the
/// statistics at each result), and a new version that fits on its row's page is one that no index needs to learn of.
/// Pages written from now on keep it; those written before fill as they were.
constexpr Sql kSeventhSchema = R"(
  ALTER TABLE documents SET (fillfactor = 85);
  UPDATE schema_version SET version = 7;
)";

/// A check that a write statement found every row that it was sure of (see `WriteAssumptions`): it fails the statement,
/// and with it the transaction, with a state of its own, before anything is committed.
constexpr Sql kEighthSchema = R"(
  CREATE OR REPLACE FUNCTION writes_found_their_rows(reached bigint, expected bigint) RETURNS boolean LANGUAGE plpgsql
  AS $$
  BEGIN
    IF reached IS DISTINCT FROM expected THEN
      RAISE EXCEPTION 'A write found % of the % rows that it was sure of', reached, expected USING ERRCODE = 'OV001';
    END IF;
    RETURN true;
  END $$;
  UPDATE schema_version SET version = 8;
)";

/// A check that what a writer took for granted of the rows it did not read (see `PostgresqlStore::PrefetchToWrite`) is
/// so: it fails the statement, and with it the transaction, with a state of its own, before anything is committed.
constexpr Sql kNinthSchema = R"(
  CREATE OR REPLACE FUNCTION guesses_held(held boolean) RETURNS boolean LANGUAGE plpgsql AS $$
  BEGIN
    IF held IS NOT TRUE THEN
      RAISE EXCEPTION 'A write found its documents, its session or its receipt not as it took them' USING ERRCODE = 'OV002';
    END IF;
    RETURN true;
  END $$;
  UPDATE schema_version SET version = 9;
)";

/// The counts' pages keep half their room. A count's row is written over many times a second by its account's writers,
/// each time as a new version on its page, and the server clears a page of the versions that nobody can see any longer
/// only once its free room falls below what the table keeps free, and a tenth of the page at least. While they cannot
/// be cleared (as while an analysis of the documents holds a snapshot), new versions go to other pages, each with an
/// entry in the index; with pages that filled so far, each read of a count went through several entries of the index
/// from then on, where with half their room kept it goes through one. Pages written before are cleared so early too.
constexpr Sql kTenthSchema = R"(
  ALTER TABLE versions SET (fillfactor = 50);
  UPDATE schema_version SET version = 10;
)";

/// Any number, so that two servers that start at once on an empty database do not both create the tables.
constexpr std::int64_t kSchemaLock = 0x6f72'7665'7373'6101;

}  // namespace

void CreateOrUpgradePostgresqlSchema(postgresql::Database& database) {
  database.Begin("BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE");
  // The version is a table of one row, which has no index: with the store's connections' plans, which read a table
  // whole only where nothing else can, each statement on it was costed so high that it was compiled, in a tenth of
  // a second, at every opening.
  database.ExecuteScript("SET LOCAL enable_seqscan = on");
  database.Execute("SELECT pg_advisory_xact_lock($1)", {kSchemaLock});
  database.ExecuteScript("CREATE TABLE IF NOT EXISTS schema_version (version bigint NOT NULL)");
  const std::optional<std::int64_t> stored = database.QueryInt("SELECT max(version) FROM schema_version");
  if (!stored) database.ExecuteScript("INSERT INTO schema_version VALUES (0)");
  const std::int64_t version = stored.value_or(0);
  if (version > kSchemaVersion) throw StoreError("The backend's database was written by a newer version");
  if (version < 1) database.ExecuteScript(kFirstSchema);
  if (version < 2) database.ExecuteScript(kSecondSchema);
  if (version < 3) database.ExecuteScript(kThirdSchema);
  if (version < 4) database.ExecuteScript(kFourthSchema);
  if (version < 5) database.ExecuteScript(kFifthSchema);
  if (version < 6) database.ExecuteScript(kSixthSchema);
  if (version < 7) database.ExecuteScript(kSeventhSchema);
  if (version < 8) database.ExecuteScript(kEighthSchema);
  if (version < 9) database.ExecuteScript(kNinthSchema);
  if (version < 10) database.ExecuteScript(kTenthSchema);
  database.Commit();
}

}  // namespace orvessa::backend
