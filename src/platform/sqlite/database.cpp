#include "platform/sqlite/database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

namespace orvessa::sqlite {
namespace {

constexpr int kLockWaitMilliseconds = 10'000;
/// The log's length from which the thread of `Checkpoints` copies it into the file, as SQLite does by default (1,000
/// pages of 4 KiB), each time that some more has come. While commits come, the log cannot start over from its
/// beginning, as the last pages of each are not yet copied when the next begins; so at twice that length the thread
/// copies those between two commits, and a commit that finds the log longer still, as the thread has not had its
/// turn, copies them itself. In bytes, so that a file of smaller pages is copied as seldom.
constexpr std::int64_t kCheckpointBytes = 1000 * 4096, kBytesBetweenCopies = kCheckpointBytes / 4,
                       kRestartBytes = 2 * kCheckpointBytes, kMostLogBytes = 3 * kCheckpointBytes;

/// How long the turn that starts the log over waits for the readers still on it (see `Checkpoints::Run`): a few reads.
constexpr std::chrono::milliseconds kRestartWait{20};

/// Another process holds the file's lock: it is asked for again every millisecond, up to the limit, so that a writer
/// goes on soon after the lock is free.
int WaitBriefly(void*, int attempts) {
  if (attempts >= kLockWaitMilliseconds) return 0;
  sqlite3_sleep(1);
  return 1;
}

/// The same for no longer than until the deadline that `deadline` points at.
int WaitUntil(void* deadline, int) {
  if (std::chrono::steady_clock::now() >= *static_cast<std::chrono::steady_clock::time_point*>(deadline)) return 0;
  sqlite3_sleep(1);
  return 1;
}

/// The queue of a file's writers in this process, made by its first connection. It holds no state beyond the
/// connections that share it.
std::shared_ptr<WriterQueue> WritersOf(const std::filesystem::path& file) {
  if (file.empty()) return std::make_shared<WriterQueue>();
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<WriterQueue>> queues;
  std::error_code unresolved;
  std::filesystem::path key = std::filesystem::weakly_canonical(file, unresolved);
  if (unresolved) key = std::filesystem::absolute(file);
  const std::scoped_lock lock(mutex);
  std::erase_if(queues, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<WriterQueue>& known = queues[key.string()];
  std::shared_ptr<WriterQueue> queue = known.lock();
  if (!queue) known = queue = std::make_shared<WriterQueue>();
  return queue;
}

[[noreturn]] void Fail(sqlite3* connection) {
  const int code = sqlite3_errcode(connection);
  const char* file = sqlite3_db_filename(connection, "main");
  // A full disk met while SQLite sets up a file's shared-memory index comes as a mere I/O error.
  const bool isDiskFull =
      (code == SQLITE_IOERR || code == SQLITE_CANTOPEN) && sqlite3_system_errno(connection) == ENOSPC;
  throw DatabaseError(fmt::format("{} ({})", isDiskFull ? sqlite3_errstr(SQLITE_FULL) : sqlite3_errmsg(connection),
                                  file && *file ? file : "in memory"),
                      code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}

struct Binder {
  sqlite3_stmt* statement;
  int index;

  // A null pointer would bind NULL instead of an empty value.
  static const char* Data(std::string_view text) { return text.empty() ? "" : text.data(); }

  int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, index); }
  int operator()(std::int64_t value) const { return sqlite3_bind_int64(statement, index, value); }
  int operator()(double value) const { return sqlite3_bind_double(statement, index, value); }
  int operator()(std::string_view text) const {
    return sqlite3_bind_text64(statement, index, Data(text), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  int operator()(Blob blob) const {
    return sqlite3_bind_blob64(statement, index, Data(blob.bytes), blob.bytes.size(), SQLITE_TRANSIENT);
  }
};

/// The statement that sets a new file's page size: only a literal may become SQL.
Sql PageSizeOf(int bytes) {
  switch (bytes) {
    case 512:
      return "PRAGMA page_size = 512";
    case 1024:
      return "PRAGMA page_size = 1024";
    case 2048:
      return "PRAGMA page_size = 2048";
    case 4096:
      return "PRAGMA page_size = 4096";
    case 8192:
      return "PRAGMA page_size = 8192";
    case 16384:
      return "PRAGMA page_size = 16384";
    case 32768:
      return "PRAGMA page_size = 32768";
    case 65536:
      return "PRAGMA page_size = 65536";
    default:
      throw DatabaseError(fmt::format("{} bytes is not a page size", bytes), false);
  }
}

/// SQLite gives its journal files the permissions of the database, so those are set before it first sees the file.
void CreateOwnerOnly(const std::filesystem::path& file) {
  std::error_code reportedByOpening;
  std::filesystem::create_directories(file.parent_path(), reportedByOpening);
  const int descriptor = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (descriptor >= 0) ::close(descriptor);
}

}  // namespace

Rows::~Rows() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool Rows::Next() {
  const int status = sqlite3_step(statement_);
  if (status != SQLITE_ROW && status != SQLITE_DONE) Fail(sqlite3_db_handle(statement_));
  return status == SQLITE_ROW;
}

std::int64_t Rows::Int(int column) const { return sqlite3_column_int64(statement_, column); }

bool Rows::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::string_view Rows::View(int column) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  return {data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

void Database::Close::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

void Database::Close::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Database::Database(const std::filesystem::path& file, Durability durability, int pageSize) {
  // SQLite's count of the memory it holds takes one lock of the process for each allocation, for which the connections
  // of all threads would wait on each other. Only possible before SQLite's first use; afterwards it stays as it is.
  static const int kUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  (void)kUncounted;
  if (!file.empty()) CreateOwnerOnly(file);
  sqlite3* connection = nullptr;
  const int status = sqlite3_open_v2(file.empty() ? ":memory:" : std::filesystem::absolute(file).c_str(), &connection,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  connection_.reset(connection);
  if (status != SQLITE_OK) throw DatabaseError(fmt::format("{} ({})", sqlite3_errstr(status), file.string()), false);
  sqlite3_busy_handler(connection, WaitBriefly, nullptr);
  writers_ = WritersOf(file);

  // Only before the log is chosen: SQLite keeps a file's page size once it is in WAL mode.
  if (pageSize > 0) ExecuteScript(PageSizeOf(pageSize));
  // Switching a new file's journal mode does not wait for a lock by itself.
  constexpr int kRetryMilliseconds = 10;
  for (int waited = 0; sqlite3_exec(connection, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK;
       waited += sqlite3_sleep(kRetryMilliseconds)) {
    if (sqlite3_errcode(connection) != SQLITE_BUSY || waited > kLockWaitMilliseconds) Fail(connection);
  }
  ExecuteScript("PRAGMA foreign_keys = ON");
  ExecuteScript(durability == Durability::Full ? Sql("PRAGMA synchronous = FULL") : Sql("PRAGMA synchronous = NORMAL"));
}

void Database::ExecuteScript(Sql script) {
  if (sqlite3_exec(connection_.get(), script.text, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(connection_.get());
}

int Database::Execute(Sql sql, Parameters parameters) {
  for (Rows rows = Query(sql, parameters); rows.Next();) {
  }
  return sqlite3_changes(connection_.get());
}

Rows Database::Query(Sql sql, Parameters parameters) {
  auto& statement = statements_[sql.text];
  if (!statement) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v3(connection_.get(), sql.text, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) !=
        SQLITE_OK) {
      Fail(connection_.get());
    }
    statement.reset(prepared);
  }
  int index = 0;
  for (const Parameter& parameter : parameters) {
    if (std::visit(Binder{statement.get(), ++index}, parameter) != SQLITE_OK) Fail(connection_.get());
  }
  return Rows(statement.get());
}

std::optional<std::int64_t> Database::QueryInt(Sql sql, Parameters parameters) {
  Rows rows = Query(sql, parameters);
  return rows.Next() ? std::optional(rows.Int(0)) : std::nullopt;
}

std::optional<std::string> Database::QueryText(Sql sql, Parameters parameters) {
  Rows rows = Query(sql, parameters);
  return rows.Next() ? std::optional(rows.Text(0)) : std::nullopt;
}

std::int64_t Database::LastInsertedRow() { return sqlite3_last_insert_rowid(connection_.get()); }

std::vector<std::string> Database::CheckIntegrity() {
  std::vector<std::string> problems;
  for (Rows rows = Query("PRAGMA integrity_check"); rows.Next();) {
    if (rows.View(0) != "ok") problems.push_back(rows.Text(0));
  }
  return problems;
}

void Database::Remove(const std::filesystem::path& file) {
  for (const char* suffix : {"-wal", "-shm", ""}) std::filesystem::remove(file.string() + suffix);
}

void WriterQueue::Enter() {
  std::unique_lock lock(mutex_);
  if (!std::exchange(isTaken_, true)) return;
  Waiter self;
  waiting_.push_back(&self);
  self.turn.wait(lock, [&] { return self.isCalled; });
}

void WriterQueue::Leave() {
  const std::scoped_lock lock(mutex_);
  if (waiting_.empty()) {
    isTaken_ = false;
    return;
  }
  // The turn passes straight to the next, which may be woken only under the lock: its condition lives while it waits.
  Waiter* next = waiting_.front();
  waiting_.pop_front();
  next->isCalled = true;
  next->turn.notify_one();
}

Checkpoints::Checkpoints(const std::filesystem::path& file, Durability durability)
    : connection_(file, durability), thread_([this](const std::stop_token& stop) { Run(stop); }) {}

Checkpoints::~Checkpoints() {
  thread_.request_stop();
  due_.notify_all();
}

void Checkpoints::Take(Database& writer) {
  const auto pages = [bytes = writer.QueryInt("PRAGMA page_size").value_or(4096)](std::int64_t length) {
    return static_cast<int>(length / std::max<std::int64_t>(bytes, 1));
  };
  checkpointPages_ = pages(kCheckpointBytes), pagesBetweenCopies_ = pages(kBytesBetweenCopies);
  restartPages_ = restartAt_ = pages(kRestartBytes), mostLogPages_ = pages(kMostLogBytes);
  // In place of SQLite's own checkpoint after each commit that leaves the log long.
  sqlite3_wal_hook(writer.connection_.get(), &Checkpoints::OnCommit, this);
}

int Checkpoints::OnCommit(void* self, sqlite3* connection, const char* name, int logPages) {
  auto& checkpoints = *static_cast<Checkpoints*>(self);
  // What it fails to copy is copied by a later one; the commit itself has landed. The thread is still asked to start
  // the log over.
  if (logPages >= checkpoints.mostLogPages_) {
    sqlite3_wal_checkpoint_v2(connection, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  {
    const std::scoped_lock lock(checkpoints.mutex_);
    // A log that started over is copied anew.
    if (logPages < checkpoints.copiedAt_) checkpoints.copiedAt_ = 0, checkpoints.restartAt_ = checkpoints.restartPages_;
    if (logPages < checkpoints.checkpointPages_ || logPages < checkpoints.copiedAt_ + checkpoints.pagesBetweenCopies_) {
      return SQLITE_OK;
    }
    checkpoints.copiedAt_ = logPages;
    checkpoints.isDue_ = true;
    checkpoints.isRestartDue_ = logPages >= checkpoints.restartAt_;
  }
  checkpoints.due_.notify_one();
  return SQLITE_OK;
}

void Checkpoints::Run(const std::stop_token& stop) {
  const auto copy = [this] {
    sqlite3_wal_checkpoint_v2(connection_.connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  };
  while (true) {
    bool isRestartDue = false;
    {
      std::unique_lock lock(mutex_);
      if (!due_.wait(lock, stop, [this] { return isDue_; })) return;
      isDue_ = false;
      isRestartDue = std::exchange(isRestartDue_, false);
    }
    // Waits for no reader or writer: pages that a reader still needs from the log are copied by a later one. A failure,
    // such as a full disk, leaves the log as it is, to be copied then.
    copy();
    if (isRestartDue) {
      // What came meanwhile, and then, between two of the writers' transactions, what the last ones added, and the log
      // starts over; the fewer pages are left for that turn, the shorter it is. The log can start over only once no
      // reader reads from it: readers that never pause (a server's backends under load) always leave one that does,
      // so the log would grow on and on, each commit copying it itself from `kMostLogBytes` on. So the turn waits
      // briefly for the readers that began on the log's pages, while those that begin meanwhile read the file alone,
      // as nothing is left to copy. Should one of them take longer, such as a reader of the whole file, the log is
      // started over once it has grown as much again, so that the writers wait so only now and then meanwhile.
      copy();
      connection_.writers_->Enter();
      restartBy_ = std::chrono::steady_clock::now() + kRestartWait;
      sqlite3_busy_handler(connection_.connection_.get(), WaitUntil, &restartBy_);
      const int restarted = sqlite3_wal_checkpoint_v2(connection_.connection_.get(), nullptr, SQLITE_CHECKPOINT_RESTART,
                                                      nullptr, nullptr);
      sqlite3_busy_handler(connection_.connection_.get(), WaitBriefly, nullptr);
      connection_.writers_->Leave();
      if (restarted != SQLITE_OK) {
        const std::scoped_lock lock(mutex_);
        restartAt_ = copiedAt_ + restartPages_;
      }
    }
  }
}

Transaction::Transaction(Database& database, Mode mode) : database_(database) {
  if (mode == Mode::Read) {
    database_.Execute("BEGIN");
    return;
  }
  // The writers of this process queue here, so that only one at a time waits for SQLite's lock, which only another
  // process can then hold.
  database_.writers_->Enter();
  queue_ = database_.writers_.get();
  try {
    database_.Execute("BEGIN IMMEDIATE");
  } catch (...) {
    std::exchange(queue_, nullptr)->Leave();
    throw;
  }
}

Transaction::~Transaction() {
  sqlite3* connection = database_.connection_.get();
  if (sqlite3_get_autocommit(connection) == 0) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
  if (queue_) queue_->Leave();
}

void Transaction::Commit() {
  database_.Execute("COMMIT");
  if (queue_) std::exchange(queue_, nullptr)->Leave();
}

}  // namespace orvessa::sqlite
