#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/postgresql/database.h"

/// The checks of what a PostgreSQL writer took for granted without asking (`PostgresqlStore::PrefetchToWrite`), as
/// statements of their own or as the first part of the statement that writes.

/// True where the session and its account are stored as the parameters `TEXTS` and `NUMBERS` of a `SessionCheck` have
/// them: what the statement of a session's own check compares, column by column. The token is found by its hash alone,
/// so that the check goes through its key whatever the plan, and the rest is compared in the row that it finds.
#define ORVESSA_SESSION_AS_GUESSED(TEXTS, NUMBERS)                                                              \
  "coalesce((SELECT t.account = (" TEXTS ")[2] AND t.family = (" TEXTS ")[3] AND t.predecessor = (" TEXTS       \
  ")[4] AND t.purpose = (" NUMBERS ")[1] AND t.issued_at = (" NUMBERS ")[2] AND CASE WHEN (" NUMBERS            \
  ")[3] = 0 THEN a.id IS NULL ELSE coalesce(a.email, ''::bytea) = (" TEXTS ")[5] AND a.password_hash = (" TEXTS \
  ")[6] AND a.verified = ((" NUMBERS ")[4] = 1) AND a.failed_sign_ins = (" NUMBERS                              \
  ")[5] AND a.locked_until = (" NUMBERS                                                                         \
  ")[6] END FROM tokens t LEFT JOIN accounts a ON a.id = t.account "                                            \
  "WHERE t.hash = (" TEXTS ")[1]), false)"

/// True where each document of the lists (path, and id, count of writes, writing transaction and server's start as
/// the writer took it, an id of 0 for one taken to be missing) is so. One taken to be stored is found by its id, as the
/// writes that follow find it, and must lie at its path: its entries of the ids' index are then read by the check and
/// again by the write, and this scan, a plain one, marks those of versions dead to all, which the write's then passes
/// over. One taken to be missing is looked for by its path, in a subquery run for it alone (a test of membership there
/// would be planned as a table of every path). The server's start is worked out in the row of each one taken to be
/// stored, rather than in a subquery that the server would set up at each run of the statement, whoever it takes.
#define ORVESSA_TAKEN_AS_KNOWN(PATHS, IDS, VERSIONS, WRITERS, SERVERS)                                     \
  "NOT EXISTS (SELECT FROM unnest(" PATHS "::bytea[], " IDS "::bigint[], " VERSIONS "::bigint[], " WRITERS \
  "::bigint[], " SERVERS                                                                                   \
  "::bigint[]) AS p(path, id, version, writer, server) "                                                   \
  "LEFT JOIN LATERAL (SELECT path, version, xmin::text::bigint AS writer FROM documents "                  \
  "WHERE id = p.id AND p.id <> 0 LIMIT 1) d ON true "                                                      \
  "WHERE CASE WHEN p.id = 0 THEN (SELECT true FROM documents WHERE path = p.path LIMIT 1) IS NOT NULL "    \
  "ELSE d.path IS DISTINCT FROM p.path OR d.version <> p.version OR d.writer <> p.writer "                 \
  "OR p.server <> " ORVESSA_POSTGRESQL_SERVER_START " END)"

/// The receipt of a write of the device, stored as `PutReceipt` stores it, as a part `receipt` of a statement that
/// returns a row where it stored or changed the receipt. The upsert meets the row that is stored now, whatever the
/// statement's snapshot, and the account's lock is held before it.
#define ORVESSA_RECEIPT_PART(ACCOUNT, DEVICE, WRITE)                         \
  "receipt AS (INSERT INTO receipts VALUES (" ACCOUNT ", " DEVICE ", " WRITE \
  ") ON CONFLICT (account, device) DO UPDATE SET write = " WRITE " WHERE receipts.write != " WRITE " RETURNING 1)"
/// Of a writer that took its receipt to be new, as most are: the receipt part stored or changed it (its one row, which
/// a test of its existence finds without an aggregate to set up at each run).
#define ORVESSA_RECEIPT_TAKEN " AND EXISTS (SELECT FROM receipt)"

namespace orvessa::backend {

/// What a writer took without asking, whose check waits as the last statement deferred open, for the statement of the
/// writes that follow to make sure of it in its place, before any row is changed: the documents as they were taken
/// (path, and id, count of writes, writing transaction and server's start; an id of 0 for one taken to be missing),
/// the guessed session's check if there is one, and the receipt if the check stores it. Views, valid until the call
/// that takes them returns.
struct TakenAsKnown {
  std::uint64_t opening;  ///< The check's own statement among those deferred open (`Database::TakeOver`).
  std::span<const std::string_view> paths;
  std::span<const std::int64_t> ids, versions, writers, servers;
  std::span<const std::string_view> sessionTexts;  ///< Those of a `SessionCheck`; none without a guessed session.
  std::span<const std::int64_t> sessionNumbers;
  std::optional<std::array<std::string_view, 3>> receipt;  ///< Account, device and write.
  /// What the check's own statement would get once answered, the count of its rows given as 0.
  std::shared_ptr<const std::function<void(const postgresql::Rows&, int)>> read;
};

}  // namespace orvessa::backend
