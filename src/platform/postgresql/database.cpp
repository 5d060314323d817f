#include "platform/postgresql/database.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace orvessa::postgresql {
namespace {

// The types' numbers, as the server's catalog has them.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kBigint = 20;
constexpr Oid kSmallint = 21;
constexpr Oid kInteger = 23;
constexpr Oid kDouble = 701;

constexpr int kBinary = 1;

constexpr Oid kByteaArray = 1001;
constexpr Oid kBigintArray = 1016;
constexpr Oid kDoubleArray = 1022;

template <class T>
T FromBigEndian(const char* data) {
  std::make_unsigned_t<T> value = 0;
  for (std::size_t i = 0; i < sizeof value; ++i) value = (value << 8) | static_cast<unsigned char>(data[i]);
  return static_cast<T>(value);
}

/// Writes a parameter's binary form into room laid out for it beforehand, with no check or growth at each number:
/// the arrays of a trip's writes hold hundreds of them.
class Cursor {
 public:
  explicit Cursor(char* at) : at_(at) {}

  char* At() const { return at_; }

  /// The low `kBytes` bytes of `value`, big-endian.
  template <int kBytes>
  void Put(std::uint64_t value) {
    const std::uint64_t big = std::endian::native == std::endian::big ? value : __builtin_bswap64(value);
    std::memcpy(at_, reinterpret_cast<const char*>(&big) + (8 - kBytes), kBytes);
    at_ += kBytes;
  }
  void Put(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }

 private:
  char* at_;
};

/// The room of an array's dimensions, before its items: 12 bytes, and 8 more for its one dimension unless empty.
std::size_t ArrayHead(std::size_t items) { return items == 0 ? 12 : 20; }

/// An array of one dimension, without NULLs: its dimensions, then each item after its length.
template <class T, class Put>
void PutArray(Cursor& out, std::span<const T> items, Oid itemType, Put put) {
  out.Put<4>(items.empty() ? 0 : 1);
  out.Put<4>(0);
  out.Put<4>(itemType);
  if (!items.empty()) {
    out.Put<4>(items.size());
    out.Put<4>(1);
  }
  for (const T& item : items) put(out, item);
}

/// The room that a parameter takes in its binary form, exactly, so that a statement's parameters are laid out at once.
struct ParameterBytes {
  bool isCopied;

  std::size_t operator()(std::nullptr_t) const { return 0; }
  std::size_t operator()(std::int64_t) const { return 8; }
  std::size_t operator()(double) const { return 8; }
  std::size_t operator()(Bytes value) const { return isCopied ? value.bytes.size() : 0; }
  std::size_t operator()(bool) const { return 1; }
  std::size_t operator()(BytesList list) const {
    std::size_t bytes = ArrayHead(list.items.size());
    for (const std::string_view item : list.items) bytes += 4 + item.size();
    return bytes;
  }
  std::size_t operator()(IntList list) const { return ArrayHead(list.items.size()) + 12 * list.items.size(); }
  std::size_t operator()(DoubleList list) const { return ArrayHead(list.items.size()) + 12 * list.items.size(); }
  std::size_t operator()(NullList) const { return 0; }
};

/// Writes a parameter's binary form, which is big-endian for numbers, and gives its type; 0 for an untyped NULL. Bytes
/// that are not copied stay where they are, and `view` then points at them.
struct Encoder {
  Cursor& out;
  bool isCopied;
  const char*& view;

  Oid operator()(std::nullptr_t) const { return 0; }
  Oid operator()(std::int64_t value) const {
    out.Put<8>(static_cast<std::uint64_t>(value));
    return kBigint;
  }
  Oid operator()(double value) const {
    out.Put<8>(std::bit_cast<std::uint64_t>(value));
    return kDouble;
  }
  Oid operator()(Bytes value) const {
    if (isCopied) {
      out.Put(value.bytes);
    } else {
      // Not null, as NULL is told by the type alone.
      view = value.bytes.data() ? value.bytes.data() : "";
    }
    return kBytea;
  }
  Oid operator()(bool value) const {
    out.Put<1>(value ? 1 : 0);
    return kBool;
  }
  Oid operator()(BytesList list) const {
    PutArray(out, list.items, kBytea, [](Cursor& to, std::string_view item) {
      to.Put<4>(item.size());
      to.Put(item);
    });
    return kByteaArray;
  }
  Oid operator()(IntList list) const {
    PutArray(out, list.items, kBigint, [](Cursor& to, std::int64_t item) {
      to.Put<4>(8);
      to.Put<8>(static_cast<std::uint64_t>(item));
    });
    return kBigintArray;
  }
  Oid operator()(DoubleList list) const {
    PutArray(out, list.items, kDouble, [](Cursor& to, double item) {
      to.Put<4>(8);
      to.Put<8>(std::bit_cast<std::uint64_t>(item));
    });
    return kDoubleArray;
  }
  Oid operator()(NullList list) const {
    switch (list) {
      case NullList::Bytes:
        return kByteaArray;
      case NullList::Int:
        return kBigintArray;
      case NullList::Double:
        return kDoubleArray;
    }
    return 0;
  }
};

void IgnoreNotice(void*, const PGresult*) {}

/// One literal, so that its prepared statement is found by its address wherever a transaction ends.
constexpr const char* kCommit = "COMMIT";

std::atomic<std::uint64_t> trips = 0, statements = 0;

bool Succeeded(const PGresult* result) {
  const ExecStatusType status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

/// libpq's messages span lines; a log line holds one.
std::string OneLine(std::string_view message) {
  std::string line;
  for (const char c : message) {
    const bool isSpace = c == '\n' || c == '\t' || c == ' ';
    if (!isSpace) {
      line.push_back(c);
    } else if (!line.empty() && line.back() != ' ') {
      line.push_back(' ');
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

/// A statement with its parameters in their binary form, kept until it is sent. Each is prepared on its connection at
/// its first use, BEGIN and COMMIT too, so that the server parses none of them again.
///
/// All parameters lie in one buffer, as a statement is made for every trip and many have a dozen parameters; those
/// that a statement sent at once takes as bytes stay where the caller has them, unless they are to be kept.
struct Database::Statement {
  /// A parameter: its type (0 for an untyped NULL), and where its bytes are: at `view`, or else at `offset` in
  /// `bytes`; none for NULL.
  struct Value {
    Oid type;
    int size;
    std::size_t offset;
    const char* view;
    bool isNull;
  };

  const char* sql;
  std::vector<Value> values = {};
  /// Laid out once at its size, and written without being cleared first.
  std::unique_ptr<char[]> bytes = {};
  std::function<void(const Rows&)> read = {};

  /// `isKept` when the statement outlives the call that gives its parameters, as a deferred one does.
  static Statement Of(Sql sql, std::span<const Parameter> parameters, bool isKept) {
    Statement statement{sql.text};
    std::size_t size = 0;
    for (const Parameter& parameter : parameters) size += std::visit(ParameterBytes{isKept}, parameter);
    if (size > 0) statement.bytes = std::make_unique_for_overwrite<char[]>(size);
    statement.values.reserve(parameters.size());
    Cursor out(statement.bytes.get());
    for (const Parameter& parameter : parameters) {
      const char* begin = out.At();
      const char* view = nullptr;
      const Oid type = std::visit(Encoder{out, isKept, view}, parameter);
      const std::size_t length =
          view ? std::get<Bytes>(parameter).bytes.size() : static_cast<std::size_t>(out.At() - begin);
      if (length > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw DatabaseError("PostgreSQL: a parameter is larger than a statement takes", {}, false);
      }
      const bool isNull = type == 0 || std::holds_alternative<NullList>(parameter);
      statement.values.push_back(
          {type, static_cast<int>(length), static_cast<std::size_t>(begin - statement.bytes.get()), view, isNull});
    }
    return statement;
  }

  const char* Data(const Value& value) const {
    if (value.isNull) return nullptr;
    return value.view ? value.view : bytes.get() + value.offset;
  }
};

Rows::Rows(Rows&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}

Rows::~Rows() { PQclear(result_); }

int Rows::Count() const { return PQntuples(result_); }

bool Rows::IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

std::int64_t Rows::Int(int row, int column) const {
  if (IsNull(row, column)) return 0;
  const char* data = PQgetvalue(result_, row, column);
  switch (PQftype(result_, column)) {
    case kSmallint:
      return FromBigEndian<std::int16_t>(data);
    case kInteger:
      return FromBigEndian<std::int32_t>(data);
    case kBigint:
      return FromBigEndian<std::int64_t>(data);
    default:
      throw DatabaseError(fmt::format("Column {} holds no integer", PQfname(result_, column)), {}, false);
  }
}

double Rows::Double(int row, int column) const {
  if (IsNull(row, column)) return 0;
  if (PQftype(result_, column) != kDouble) {
    throw DatabaseError(fmt::format("Column {} holds no double", PQfname(result_, column)), {}, false);
  }
  return std::bit_cast<double>(FromBigEndian<std::uint64_t>(PQgetvalue(result_, row, column)));
}

bool Rows::Bool(int row, int column) const {
  if (IsNull(row, column)) return false;
  if (PQftype(result_, column) != kBool) {
    throw DatabaseError(fmt::format("Column {} holds no truth value", PQfname(result_, column)), {}, false);
  }
  return *PQgetvalue(result_, row, column) != 0;
}

std::string_view Rows::View(int row, int column) const {
  // libpq gives a NULL as an empty value.
  return {PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column))};
}

Database::Database(std::string conninfo, std::optional<Sql> session)
    : conninfo_(std::move(conninfo)), session_(session) {
  Connect();
}

Database::~Database() { PQfinish(connection_); }

void Database::Connect() {
  PQfinish(std::exchange(connection_, nullptr));
  isEndUnread_ = false;
  statements_.clear();
  // The connection string's own settings come later, so they win over these defaults. Without a timeout, a server
  // that does not answer would hold the caller for ever.
  const std::array<const char*, 4> keywords{"connect_timeout", "application_name", "dbname", nullptr};
  const std::array<const char*, 4> values{"10", "orvessa", conninfo_.c_str(), nullptr};
  connection_ = PQconnectdbParams(keywords.data(), values.data(), 1);
  if (!connection_) throw DatabaseError("Out of memory for a database connection", {}, true);
  if (PQstatus(connection_) != CONNECTION_OK) {
    // libpq's message names the host and the reason, never the password.
    throw DatabaseError("Cannot connect to PostgreSQL: " + OneLine(PQerrorMessage(connection_)), {}, true);
  }
  PQsetNoticeReceiver(connection_, IgnoreNotice, nullptr);
  if (session_) {
    ++trips;
    PGresult* result = PQexec(connection_, session_->text);
    if (!Succeeded(result)) {
      try {
        Fail(result, "setting up the session");
      } catch (...) {
        // Made anew, and set up again, at the next `Begin`.
        PQfinish(std::exchange(connection_, nullptr));
        throw;
      }
    }
    PQclear(result);
  }
}

void Database::Fail(PGresult* result, std::string_view what) {
  std::string state;
  std::string message;
  if (result) {
    if (const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE)) state = code;
    if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) message = primary;
  }
  if (message.empty()) message = OneLine(PQerrorMessage(connection_));
  PQclear(result);
  const bool isLost = PQstatus(connection_) != CONNECTION_OK;
  throw DatabaseError(fmt::format("PostgreSQL: {} ({})", message, what), std::move(state), isLost);
}

std::uint64_t RoundTrips() { return trips.load(std::memory_order_relaxed); }

std::uint64_t StatementsSent() { return statements.load(std::memory_order_relaxed); }

const std::string& Database::Prepared(const Statement& statement) {
  // A parameter keeps the type of its first use; one that was NULL then takes the type that its place implies.
  auto [named, isNew] = statements_.try_emplace(statement.sql);
  if (isNew) {
    std::string name = fmt::format("s{}", statements_.size());
    std::vector<Oid> types;
    types.reserve(statement.values.size());
    for (const Statement::Value& value : statement.values) types.push_back(value.type);
    ++trips;
    PGresult* prepared =
        PQprepare(connection_, name.c_str(), statement.sql, static_cast<int>(types.size()), types.data());
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK) {
      statements_.erase(named);
      Fail(prepared, "preparing a statement");
    }
    PQclear(prepared);
    named->second = std::move(name);
  }
  return named->second;
}

PGresult* Database::Send(const std::vector<Statement>& batch, const char* begin) {
  if (PQstatus(connection_) != CONNECTION_OK) Fail(nullptr, "the connection was lost");
  for (const Statement& statement : batch) Prepared(statement);
  // Sends one statement, or in a pipeline queues it and gives null unless that failed.
  const auto send = [&](const Statement& statement, bool isPipelined) -> PGresult* {
    // The arrays that libpq takes are the connection's, made once, as libpq copies what it sends before it returns.
    const std::size_t count = statement.values.size();
    data_.clear();
    lengths_.clear();
    for (const Statement::Value& value : statement.values) {
      data_.push_back(statement.Data(value));
      lengths_.push_back(value.size);
    }
    if (formats_.size() < count) formats_.resize(count, kBinary);
    const std::string& name = statements_.at(statement.sql);
    const int number = static_cast<int>(count);
    if (!isPipelined) {
      return PQexecPrepared(connection_, name.c_str(), number, data_.data(), lengths_.data(), formats_.data(), kBinary);
    }
    return PQsendQueryPrepared(connection_, name.c_str(), number, data_.data(), lengths_.data(), formats_.data(),
                               kBinary) == 1
               ? nullptr
               : PQmakeEmptyPGresult(connection_, PGRES_FATAL_ERROR);
  };

  ++trips;
  statements.fetch_add(batch.size(), std::memory_order_relaxed);
  if (batch.size() == 1 && !begin && !batch.front().read) {
    PGresult* result = send(batch.front(), false);
    if (!Succeeded(result)) Fail(result, "running a statement");
    return result;
  }

  // In a pipeline: all are sent, then all answers read, up to the point where the server had them all.
  const Statement opening{begin};
  if (begin) Prepared(opening);
  std::vector<const Statement*> sent;
  sent.reserve(batch.size() + 1);
  if (begin) sent.push_back(&opening);
  for (const Statement& statement : batch) sent.push_back(&statement);
  if (PQenterPipelineMode(connection_) != 1) Fail(nullptr, "sending statements together");
  bool isSent = true;
  for (const Statement* statement : sent) {
    if (PGresult* refused = send(*statement, true)) {
      PQclear(refused);
      isSent = false;
      break;
    }
  }
  isSent = isSent && PQpipelineSync(connection_) == 1;
  using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
  std::vector<Result> results;
  results.reserve(sent.size());
  Result failure(nullptr, PQclear);
  const auto keep = [&](PGresult* result) {
    Result answer(result, PQclear);
    // The first failure is the one to report; after it the server skips the rest.
    if (!Succeeded(result) && !failure && PQresultStatus(result) != PGRES_PIPELINE_ABORTED) {
      failure = std::move(answer);
    }
    results.push_back(Succeeded(result) ? std::move(answer) : Result(nullptr, PQclear));
  };
  if (isSent) {
    for (std::size_t i = 0; i < sent.size() && PQstatus(connection_) == CONNECTION_OK; ++i) {
      PGresult* result = PQgetResult(connection_);
      if (!result) break;
      keep(result);
      // Each statement's answer ends with a null.
      while (PGresult* more = PQgetResult(connection_)) PQclear(more);
    }
    if (Result sync(PQgetResult(connection_), PQclear); sync) {
      if (PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC && !failure) failure = std::move(sync);
    }
  }
  const bool isWhole = isSent && results.size() == sent.size() && PQexitPipelineMode(connection_) == 1;
  if (!isWhole) {
    // Not every answer came, so the connection is in a state that this class never leaves it in: it is made anew at
    // the next `Begin`, and the transaction is lost with it.
    PQfinish(std::exchange(connection_, nullptr));
    if (!failure) throw DatabaseError("PostgreSQL: the connection was lost (running statements together)", {}, true);
  }
  if (failure) Fail(failure.release(), "running a statement");
  // The answers in the order of the statements; the last one's is the caller's, unless it reads its rows itself.
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (sent[i]->read) sent[i]->read(Rows(results[i].release()));
  }
  return sent.back()->read || sent.back() == &opening ? nullptr : results.back().release();
}

PGresult* Database::Trip(Statement* last) {
  Drain();
  if (gatherForTrip_) gatherForTrip_();
  const bool commits = last && last->sql == kCommit;
  if (oneTrip_ == OneTrip::Made && (last || !deferred_.empty())) {
    deferred_.clear();
    isLastOpen_ = false;
    throw MoreThanOneTrip();
  }
  // The batch takes over what was deferred, and the room that it had goes back to be deferred into again.
  std::vector<Statement> batch = std::exchange(deferred_, std::move(spare_));
  const auto giveBack = [&] {
    batch.clear();
    if (deferred_.capacity() < batch.capacity()) spare_ = std::move(batch);
  };
  isLastOpen_ = false;
  if (last) batch.push_back(std::move(*last));
  if (batch.empty() && !begin_) {
    giveBack();
    return nullptr;
  }
  const bool isFirst = begin_ || oneTrip_ == OneTrip::Due;
  if (oneTrip_ == OneTrip::Due) oneTrip_ = OneTrip::Made;
  const char* begin = std::exchange(begin_, nullptr);
  try {
    try {
      PGresult* result = Send(batch, begin);
      giveBack();
      return result;
    } catch (const DatabaseError& error) {
      // A server that went away since the last transaction shows only now. Nothing has been done yet, so the
      // transaction begins again on a new connection rather than fail.
      if (!isFirst || commits || !error.IsConnectionLost()) throw;
    }
    Connect();
    PGresult* result = Send(batch, begin);
    giveBack();
    return result;
  } catch (...) {
    giveBack();
    throw;
  }
}

PGresult* Database::Run(Sql sql, Parameters parameters) {
  // Sent before this call returns, so its bytes need not be copied.
  Statement statement = Statement::Of(sql, {parameters.begin(), parameters.size()}, false);
  return Trip(&statement);
}

void Database::Defer(Sql sql, Parameters parameters, std::function<void(const Rows&)> read) {
  Defer(sql, std::span<const Parameter>(parameters.begin(), parameters.size()), std::move(read));
}

void Database::Defer(Sql sql, std::span<const Parameter> parameters, std::function<void(const Rows&)> read) {
  deferred_.push_back(Statement::Of(sql, parameters, true));
  deferred_.back().read = std::move(read);
  isLastOpen_ = false;
}

std::uint64_t Database::DeferOpen(Sql sql, Parameters parameters, std::function<void(const Rows&)> read) {
  Defer(sql, parameters, std::move(read));
  isLastOpen_ = true;
  return ++openings_;
}

bool Database::TakeOver() {
  if (!std::exchange(isLastOpen_, false) || deferred_.empty()) return false;
  deferred_.pop_back();
  return true;
}

bool Database::TakeOver(std::uint64_t opening) { return isLastOpen_ && openings_ == opening && TakeOver(); }

void Database::ExecuteScript(Sql script) {
  // A script is a trip of its own.
  if (oneTrip_ != OneTrip::No) {
    deferred_.clear();
    isLastOpen_ = false;
    throw MoreThanOneTrip();
  }
  // A script may hold several statements, which only the simple protocol takes, so what waits goes first.
  Drain();
  PQclear(Trip(nullptr));
  ++trips;
  PGresult* result = PQexec(connection_, script.text);
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result, "running a script");
  PQclear(result);
}

std::int64_t Database::Execute(Sql sql, Parameters parameters) {
  PGresult* result = Run(sql, parameters);
  const char* changed = PQcmdTuples(result);
  const std::int64_t count = changed && *changed ? std::strtoll(changed, nullptr, 10) : 0;
  PQclear(result);
  return count;
}

void Database::Flush() { PQclear(Trip(nullptr)); }

Rows Database::Query(Sql sql, Parameters parameters) { return Rows(Run(sql, parameters)); }

std::optional<std::int64_t> Database::QueryInt(Sql sql, Parameters parameters) {
  const Rows rows = Query(sql, parameters);
  if (rows.Count() == 0 || rows.IsNull(0, 0)) return std::nullopt;
  return rows.Int(0, 0);
}

std::optional<std::string> Database::QueryText(Sql sql, Parameters parameters) {
  const Rows rows = Query(sql, parameters);
  if (rows.Count() == 0 || rows.IsNull(0, 0)) return std::nullopt;
  return rows.Text(0, 0);
}

void Database::Begin(Sql begin) {
  Drain();
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) Connect();
  if (begin_ || oneTrip_ != OneTrip::No || PQtransactionStatus(connection_) != PQTRANS_IDLE) Rollback();
  begin_ = begin.text;
}

void Database::BeginOneTrip() {
  Drain();
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) Connect();
  if (begin_ || oneTrip_ != OneTrip::No || PQtransactionStatus(connection_) != PQTRANS_IDLE) Rollback();
  oneTrip_ = OneTrip::Due;
}

void Database::LeaveOneTrip() {
  if (oneTrip_ == OneTrip::No) return;
  deferred_.clear();
  isLastOpen_ = false;
  throw MoreThanOneTrip();
}

void Database::Commit() {
  if (gather_) gather_();
  if (oneTrip_ != OneTrip::No) {
    // What waits is the one trip, or else one too many; the trip ended the transaction.
    PQclear(Trip(nullptr));
    oneTrip_ = OneTrip::No;
    return;
  }
  if (begin_ && deferred_.empty()) {
    begin_ = nullptr;
    return;
  }
  Statement commit{kCommit};
  PGresult* result = Trip(&commit);
  // A transaction in which a statement failed ends with ROLLBACK, as a success.
  const bool isCommitted = std::string_view(PQcmdStatus(result)) == "COMMIT";
  PQclear(result);
  if (!isCommitted) throw DatabaseError("PostgreSQL: the transaction was rolled back", "25P02", false);
}

void Database::EndReadOnly() {
  if (begin_ || oneTrip_ != OneTrip::No || !deferred_.empty() || !connection_ ||
      PQtransactionStatus(connection_) != PQTRANS_INTRANS) {
    Commit();
    return;
  }
  // The COMMIT goes out now, and its answer stays unread until the connection is next used.
  const auto prepared = statements_.find(kCommit);
  const auto send = [&] {
    if (prepared == statements_.end()) {
      return PQsendQueryParams(connection_, kCommit, 0, nullptr, nullptr, nullptr, nullptr, kBinary);
    }
    return PQsendQueryPrepared(connection_, prepared->second.c_str(), 0, nullptr, nullptr, nullptr, kBinary);
  };
  if (PQenterPipelineMode(connection_) == 1 && send() == 1 && PQpipelineSync(connection_) == 1) {
    isEndUnread_ = true;
    return;
  }
  // The connection cannot be used; a new one is made at the next `Begin`, and the server ends the transaction.
  PQfinish(std::exchange(connection_, nullptr));
}

void Database::Drain() noexcept {
  if (!std::exchange(isEndUnread_, false)) return;
  // The COMMIT's answer, the null after it, and the end of the pipeline.
  bool isSound = true;
  for (int answer = 0; answer < 3 && isSound; ++answer) {
    PGresult* result = PQgetResult(connection_);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_EMPTY_QUERY;
    isSound =
        answer == 1 ? !result : result && (answer == 0 ? status == PGRES_COMMAND_OK : status == PGRES_PIPELINE_SYNC);
    PQclear(result);
  }
  if (!isSound || PQexitPipelineMode(connection_) != 1) PQfinish(std::exchange(connection_, nullptr));
}

void Database::Rollback() noexcept {
  Drain();
  begin_ = nullptr;
  oneTrip_ = OneTrip::No;
  deferred_.clear();
  isLastOpen_ = false;
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) return;
  if (PQtransactionStatus(connection_) == PQTRANS_IDLE) return;
  ++trips;
  PQclear(PQexec(connection_, "ROLLBACK"));
}

}  // namespace orvessa::postgresql
