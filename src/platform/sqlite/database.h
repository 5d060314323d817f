#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvessa::sqlite {

class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, bool isCorrupt) : std::runtime_error(message), isCorrupt_(isCorrupt) {}

  /// The file is damaged. Otherwise the trouble (a full disk, a lock) may pass.
  bool IsCorrupt() const { return isCorrupt_; }

 private:
  bool isCorrupt_;
};

/// SQL text. Only a literal converts to it, so outside input can reach a statement only as a parameter.
struct Sql {
  consteval Sql(const char* literal) : text(literal) {}
  const char* text;
};

struct Blob {
  std::string_view bytes;
};

using Parameter = std::variant<std::nullptr_t, std::int64_t, double, std::string_view, Blob>;
using Parameters = std::initializer_list<Parameter>;

/// The result of a statement, read row by row. One statement has one open `Rows` at a time.
class Rows {
 public:
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;
  ~Rows();

  /// Moves to the first or next row; false past the last.
  bool Next();
  std::int64_t Int(int column) const;
  bool IsNull(int column) const;
  /// A text or blob, empty for NULL; valid until `Next`.
  std::string_view View(int column) const;
  std::string Text(int column) const { return std::string(View(column)); }

 private:
  friend class Database;
  explicit Rows(sqlite3_stmt* statement) : statement_(statement) {}

  sqlite3_stmt* statement_;
};

enum class Durability {
  Full,        ///< A commit survives a power cut.
  Rebuildable  ///< A commit survives a killed process; a power cut may lose the last ones.
};

/// The writers of one file in this process, served in the order in which they came. Each one that waits sleeps until
/// the one before it is done, rather than polling SQLite's lock, and only the next one is woken then: the others sleep
/// on, rather than waking to find that it is not yet their turn.
class WriterQueue {
 public:
  void Enter();
  void Leave();

 private:
  struct Waiter {
    std::condition_variable turn;
    bool isCalled = false;
  };

  std::mutex mutex_;
  bool isTaken_ = false;
  std::deque<Waiter*> waiting_;  ///< Oldest first.
};

/// One connection, for one thread at a time. Several connections and processes may share a file. Every failure is a
/// `DatabaseError`.
class Database {
 public:
  /// Opens or creates `file`, readable by its owner only; an empty path gives a database in memory. A file made here
  /// takes pages of `pageSize` bytes (a power of two from 512 to 65,536; SQLite's default when 0); a file that has
  /// content keeps the size it was made with.
  Database(const std::filesystem::path& file, Durability durability, int pageSize = 0);

  /// Runs several statements without parameters.
  void ExecuteScript(Sql script);
  /// Runs one statement to its end and gives the number of rows it changed.
  int Execute(Sql sql, Parameters parameters = {});
  Rows Query(Sql sql, Parameters parameters = {});
  /// The first column of the first row, if there is a row.
  std::optional<std::int64_t> QueryInt(Sql sql, Parameters parameters = {});
  std::optional<std::string> QueryText(Sql sql, Parameters parameters = {});
  /// The rowid of the row that this connection's latest insert added.
  std::int64_t LastInsertedRow();

  /// What SQLite's integrity check finds wrong; empty for a sound file.
  std::vector<std::string> CheckIntegrity();

  /// Deletes a closed database with its journal files.
  static void Remove(const std::filesystem::path& file);

 private:
  friend class Transaction;
  friend class Checkpoints;
  struct Close {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  std::unique_ptr<sqlite3, Close> connection_;
  std::map<const char*, std::unique_ptr<sqlite3_stmt, Close>> statements_;  ///< By the address of their literal.
  std::shared_ptr<WriterQueue> writers_;  ///< Shared by the connections of this process to the same file.
};

/// Copies what the commits of one connection, the only one of this process that writes the file, add to the file's log
/// into the file itself, on a thread and a connection of its own, so that no commit waits while most of that is done;
/// now and then it takes a turn among the writers to copy the last few pages and start the log over, waiting briefly
/// for the readers still on it. The copies are as durable as the connection's commits.
class Checkpoints {
 public:
  Checkpoints(const std::filesystem::path& file, Durability durability);
  Checkpoints(const Checkpoints&) = delete;
  Checkpoints& operator=(const Checkpoints&) = delete;
  /// Stops the thread; the connection handed over must be closed first.
  ~Checkpoints();

  /// From now on, `writer`'s commits leave the copying to this thread.
  void Take(Database& writer);

 private:
  static int OnCommit(void* self, sqlite3* connection, const char* name, int logPages);
  void Run(const std::stop_token& stop);

  Database connection_;
  std::mutex mutex_;
  std::condition_variable_any due_;
  bool isDue_ = false, isRestartDue_ = false;
  int copiedAt_ = 0;                                 ///< The log's length when the thread was last asked to copy it.
  std::chrono::steady_clock::time_point restartBy_;  ///< Until when the turn that starts the log over waits.
  /// The lengths of the log, in pages of the writer's file, at which it is copied (see `Take`).
  int checkpointPages_ = 0, pagesBetweenCopies_ = 0, restartPages_ = 0, mostLogPages_ = 0;
  int restartAt_ = 0;    ///< The log's length from which the thread next starts it over.
  std::jthread thread_;  ///< Last, so that it starts once the rest is made.
};

/// All or nothing: rolled back unless committed.
class Transaction {
 public:
  enum class Mode { Read, Write };

  explicit Transaction(Database& database, Mode mode = Mode::Write);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  void Commit();

 private:
  Database& database_;
  WriterQueue* queue_ = nullptr;  ///< Entered, while the transaction writes.
};

}  // namespace orvessa::sqlite
