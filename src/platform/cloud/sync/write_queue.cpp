/*
 * Keeps an account's unsent writes both as rows of an SQLite table and as a deque in memory.
 * Construction fills the deque from the table, then `Push` adds at the back and `Pop` takes from
 * the front. Both change the table first, so a statement that throws leaves the deque as it was.
 */
#include "platform/cloud/sync/write_queue.h"

#include "platform/cloud/model/path.h"
#include "platform/core/log.h"
#include "platform/core/set_aside.h"

namespace orvessa::cloud {

WriteQueue::WriteQueue(const std::filesystem::path& file, std::string accountId) : accountId_(std::move(accountId)) {
  try {
    Load(file);
  } catch (const sqlite::DatabaseError& error) {
    if (!error.IsCorrupt()) throw;
    // Closes the file before it is set aside, and the next line drops writes that a load failing
    // midway had already added.
    database_.reset();
    writes_.clear();
    Log::Error("Cloud: the file of unsent changes is damaged and is kept as {}: {}", SetAside(file).string(),
               error.what());
    sqlite::Database::Remove(file);
    Load(file);
  }
}

void WriteQueue::Load(const std::filesystem::path& file) {
  database_.emplace(file, sqlite::Durability::Full);
  sqlite::Transaction transaction(*database_);
  database_->ExecuteScript(R"(
    CREATE TABLE IF NOT EXISTS device (id TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS writes (id TEXT NOT NULL UNIQUE, account TEXT NOT NULL, mutations TEXT NOT NULL);)");
  // Inserts only into an empty table, so later starts get the same id, whichever account opens the
  // file.
  database_->Execute("INSERT INTO device SELECT ? WHERE NOT EXISTS (SELECT 1 FROM device)", {NewDocumentId()});
  deviceId_ = database_->QueryText("SELECT id FROM device").value();
  transaction.Commit();

  auto rows = database_->Query("SELECT id, mutations FROM writes WHERE account = ? ORDER BY rowid", {accountId_});
  while (rows.Next()) {
    try {
      writes_.push_back({rows.Text(0), FromValue<std::vector<Mutation>>(Decode(rows.View(1)))});
    } catch (const ConversionError& error) {
      Log::Error("Cloud: the unsent change {} is damaged and is skipped: {}", rows.View(0), error.what());
    }
  }
}

std::string WriteQueue::Push(std::vector<Mutation> mutations) {
  std::string id = NewDocumentId();
  database_->Execute("INSERT INTO writes VALUES (?, ?, ?)", {id, accountId_, Encode(ToValue(mutations))});
  writes_.push_back({id, std::move(mutations)});
  return id;
}

void WriteQueue::Pop() {
  // The queue must not be empty, as `front()` of an empty deque is undefined.
  database_->Execute("DELETE FROM writes WHERE id = ?", {writes_.front().id});
  writes_.pop_front();
}

}  // namespace orvessa::cloud
