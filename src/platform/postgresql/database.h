#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct pg_conn;
struct pg_result;

namespace orvessa::postgresql {

class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, std::string state, bool isConnectionLost)
      : std::runtime_error(message), state_(std::move(state)), isConnectionLost_(isConnectionLost) {}

  /// The server's five-character SQLSTATE; empty when the fault was the client's or the connection's.
  const std::string& State() const { return state_; }
  /// The connection broke, or could not be made. The next use of the database tries to connect again.
  bool IsConnectionLost() const { return isConnectionLost_; }

 private:
  std::string state_;
  bool isConnectionLost_;
};

/// Thrown where a transaction begun with `Database::BeginOneTrip` would need a second trip to the server. Nothing of
/// that second trip was sent: the caller does its work again in a transaction begun with `Begin`.
struct MoreThanOneTrip {};

/// SQL text. Only a literal converts to it, so outside input can reach a statement only as a parameter.
struct Sql {
  consteval Sql(const char* literal) : text(literal) {}
  const char* text;
};

/// Bytes that a statement takes as `bytea`, the type in which every text of ours is stored: any bytes, compared one by
/// one as unsigned values.
struct Bytes {
  std::string_view bytes;
};

/// Lists, sent as arrays of one dimension: `bytea[]`, `bigint[]` and `double precision[]`, so that one statement can
/// do for many rows (`unnest($1)`, `= ANY($1)`). The items stay the caller's until the call that takes them returns.
struct BytesList {
  std::span<const std::string_view> items;
};
struct IntList {
  std::span<const std::int64_t> items;
};
struct DoubleList {
  std::span<const double> items;
};
/// NULL as a list of that kind, for a list that a statement is given but has no use for in some of its forms: the
/// server reads nothing for it, where it reads even an empty list item by item.
enum class NullList { Bytes, Int, Double };

/// Parameters are sent as `bigint`, `double precision`, `bytea`, `boolean` or the arrays above; `$N` in a statement
/// names them.
using Parameter =
    std::variant<std::nullptr_t, std::int64_t, double, Bytes, bool, BytesList, IntList, DoubleList, NullList>;
using Parameters = std::initializer_list<Parameter>;

/// The trips to a server that this process's connections have made so far: each statement that waits for its answer,
/// or a batch of them sent at once.
std::uint64_t RoundTrips();
/// The statements that those trips took: each transaction's BEGIN and scripts are not among them.
std::uint64_t StatementsSent();

/// All rows of a statement, in the binary form of their types.
class Rows {
 public:
  Rows(Rows&& other) noexcept;
  Rows& operator=(Rows&&) = delete;
  ~Rows();

  int Count() const;
  bool IsNull(int row, int column) const;
  /// Of a `smallint`, `integer` or `bigint` column; 0 for NULL.
  std::int64_t Int(int row, int column) const;
  double Double(int row, int column) const;
  bool Bool(int row, int column) const;
  /// Of a `bytea` or `text` column, empty for NULL; valid while the rows are.
  std::string_view View(int row, int column) const;
  std::string Text(int row, int column) const { return std::string(View(row, column)); }

 private:
  friend class Database;
  explicit Rows(pg_result* result) : result_(result) {}

  pg_result* result_;
};

/// One connection to a PostgreSQL server, for one thread at a time. Statements are prepared on first use. A connection
/// that broke is made again at the next `Begin`, so a restarted server is used again without the caller's help.
///
/// Each answer is a trip to the server and back, so what need not be answered at once waits for the next statement
/// that must be: a transaction's `BEGIN` goes with its first statement, a deferred statement with the next one (or the
/// commit), all in one trip, run by the server in the order in which they were given.
class Database {
 public:
  /// Connects with a libpq connection string, such as "host=/run/postgresql dbname=orvessa", and runs `session` (such
  /// as settings of the session) on this and every later connection that it makes. Throws `DatabaseError`.
  explicit Database(std::string conninfo, std::optional<Sql> session = std::nullopt);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Runs statements without parameters.
  void ExecuteScript(Sql script);
  /// Runs one statement and gives the number of rows that it changed.
  std::int64_t Execute(Sql sql, Parameters parameters = {});
  /// Runs the statement with the next trip to the server, before what that trip was for; `read`, if given, then gets
  /// its rows. A failure shows as that trip's, and fails the transaction. Only within a transaction.
  void Defer(Sql sql, Parameters parameters = {}, std::function<void(const Rows&)> read = {});
  /// The same for parameters gathered as the caller goes, whose number may differ from one statement to the next.
  void Defer(Sql sql, std::span<const Parameter> parameters, std::function<void(const Rows&)> read = {});
  /// The same for a statement that a later one may do in its place (`TakeOver`), as long as nothing has been deferred
  /// after it: a statement fewer in the trip, in the same place among the others. Gives its number among those
  /// deferred so on this connection.
  std::uint64_t DeferOpen(Sql sql, Parameters parameters = {}, std::function<void(const Rows&)> read = {});
  /// Drops the statement of the last `DeferOpen` if it is still the last one deferred and unsent, and tells whether it
  /// did: the caller's next statement, deferred or run at once, then does its work.
  bool TakeOver();
  /// The same, only if that statement is the one that `DeferOpen` numbered so: not one that another caller deferred
  /// open since.
  bool TakeOver(std::uint64_t opening);
  /// Sends what was deferred, if anything, and waits for its answers.
  void Flush();
  /// Called before a commit, so that a caller that gathers statements (such as many writes that one statement does
  /// together) can defer them in time to go with it. Before another trip the caller defers them itself where that
  /// trip must find them done.
  void BeforeCommit(std::function<void()> gather) { gather_ = std::move(gather); }
  /// Called before each trip to the server, the commit's too, so that a caller can defer what it has gathered for
  /// whichever trip comes next, unless a statement of its own takes it up first.
  void BeforeTrip(std::function<void()> gather) { gatherForTrip_ = std::move(gather); }
  Rows Query(Sql sql, Parameters parameters = {});
  /// The first column of the first row, if there is a row and it is not NULL.
  std::optional<std::int64_t> QueryInt(Sql sql, Parameters parameters = {});
  std::optional<std::string> QueryText(Sql sql, Parameters parameters = {});

  /// Starts a transaction with this statement (such as "BEGIN ISOLATION LEVEL REPEATABLE READ"), which goes to the
  /// server with the transaction's first statement. Connects again when the connection broke, also when that shows
  /// only as that first trip fails, unless the trip was to commit.
  void Begin(Sql begin);
  /// Starts a transaction that is the next trip alone: its statements go without a BEGIN and run as one implicit
  /// transaction, of the kind that the session's defaults give (`default_transaction_isolation` and
  /// `default_transaction_read_only`), which ends as the trip does. Two statements and, for a reader, the message
  /// that ends it fewer than with `Begin`. Anything that would need another trip throws `MoreThanOneTrip`.
  void BeginOneTrip();
  /// For work that takes more trips than one, or that hands on what it reads as it comes and so cannot be done again
  /// unseen: throws `MoreThanOneTrip` in a transaction begun with `BeginOneTrip`, before anything more is sent.
  void LeaveOneTrip();
  /// Whether the transaction was begun with `BeginOneTrip` and its trip is still to come.
  bool IsOneTripDue() const { return oneTrip_ == OneTrip::Due; }
  /// Throws when the transaction was not committed, for instance because a statement of it failed. A transaction that
  /// sent nothing ends without a trip.
  void Commit();
  /// Ends a read-only transaction without waiting for the server's answer, which the next `Begin` reads: nothing of
  /// such a transaction is lost when its end fails. Commits as `Commit` does while statements still wait to be sent.
  void EndReadOnly();
  /// Ends the transaction under way, if any, without keeping it, and drops what was deferred. Never throws.
  void Rollback() noexcept;

 private:
  struct Statement;

  void Connect();
  /// Reads the answer to an `EndReadOnly`, if one is due, which the server has mostly given long before.
  void Drain() noexcept;
  [[noreturn]] void Fail(pg_result* result, std::string_view what);
  /// The deferred statements, then `last` if there is one, in one trip: last's result, or null without it.
  pg_result* Trip(Statement* last);
  pg_result* Send(const std::vector<Statement>& batch, const char* begin);
  const std::string& Prepared(const Statement& statement);
  pg_result* Run(Sql sql, Parameters parameters);

  std::string conninfo_;
  std::optional<Sql> session_;
  pg_conn* connection_ = nullptr;
  std::map<const char*, std::string> statements_;  ///< The names of the prepared ones, by the address of their literal.
  const char* begin_ = nullptr;                    ///< The transaction's BEGIN, until it is sent.
  enum class OneTrip { No, Due, Made } oneTrip_ = OneTrip::No;  ///< Of a transaction begun with `BeginOneTrip`.
  bool isEndUnread_ = false;                                    ///< An `EndReadOnly` whose answer is still to be read.
  std::vector<Statement> deferred_;
  std::vector<Statement> spare_;  ///< Room for the next statements deferred, kept from a trip's.
  /// What libpq takes of a statement's parameters as it is sent, kept from one statement to the next.
  std::vector<const char*> data_;
  std::vector<int> lengths_, formats_;
  bool isLastOpen_ = false;     ///< Whether the last of `deferred_` came of `DeferOpen`.
  std::uint64_t openings_ = 0;  ///< The statements deferred open so far.
  std::function<void()> gather_, gatherForTrip_;
};

}  // namespace orvessa::postgresql
