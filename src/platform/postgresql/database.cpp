#include "platform/postgresql/database.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <array>
#include <bit>
#include <cstring>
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

/// A parameter in the binary form of its type, which is big-endian for numbers.
struct Encoded {
  Oid type = 0;
  std::array<char, 8> number{};
  std::string_view bytes;
};

template <class T>
T FromBigEndian(const char* data) {
  std::make_unsigned_t<T> value = 0;
  for (std::size_t i = 0; i < sizeof value; ++i) value = (value << 8) | static_cast<unsigned char>(data[i]);
  return static_cast<T>(value);
}

void ToBigEndian(std::uint64_t value, char* data) {
  for (int i = 7; i >= 0; --i, value >>= 8) data[i] = static_cast<char>(value & 0xFF);
}

struct Encoder {
  Encoded& out;

  void operator()(std::nullptr_t) const {}
  void operator()(std::int64_t value) const {
    out.type = kBigint;
    ToBigEndian(static_cast<std::uint64_t>(value), out.number.data());
    out.bytes = {out.number.data(), 8};
  }
  void operator()(double value) const {
    out.type = kDouble;
    ToBigEndian(std::bit_cast<std::uint64_t>(value), out.number.data());
    out.bytes = {out.number.data(), 8};
  }
  void operator()(Bytes value) const {
    out.type = kBytea;
    // A null pointer would send NULL instead of an empty value.
    out.bytes = value.bytes.empty() ? std::string_view("", 0) : value.bytes;
  }
  void operator()(bool value) const {
    out.type = kBool;
    out.number[0] = value ? 1 : 0;
    out.bytes = {out.number.data(), 1};
  }
};

void IgnoreNotice(void*, const PGresult*) {}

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
  if (IsNull(row, column)) return {};
  return {PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column))};
}

Database::Database(std::string conninfo) : conninfo_(std::move(conninfo)) { Connect(); }

Database::~Database() { PQfinish(connection_); }

void Database::Connect() {
  PQfinish(std::exchange(connection_, nullptr));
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

PGresult* Database::Run(Sql sql, Parameters parameters) {
  if (PQstatus(connection_) != CONNECTION_OK) Fail(nullptr, "the connection was lost");
  std::vector<Encoded> encoded(parameters.size());
  std::vector<Oid> types;
  std::vector<const char*> data;
  std::vector<int> lengths;
  std::vector<int> formats(parameters.size(), kBinary);
  std::size_t index = 0;
  for (const Parameter& parameter : parameters) {
    Encoded& out = encoded[index++];
    std::visit(Encoder{out}, parameter);
    types.push_back(out.type);
    data.push_back(out.type == 0 ? nullptr : out.bytes.data());
    lengths.push_back(static_cast<int>(out.bytes.size()));
  }

  // A parameter keeps the type of its first use; one that was NULL then takes the type that its place implies.
  auto [named, isNew] = statements_.try_emplace(sql.text);
  if (isNew) {
    std::string name = fmt::format("s{}", statements_.size());
    PGresult* prepared = PQprepare(connection_, name.c_str(), sql.text, static_cast<int>(types.size()), types.data());
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK) {
      statements_.erase(named);
      Fail(prepared, "preparing a statement");
    }
    PQclear(prepared);
    named->second = std::move(name);
  }
  PGresult* result = PQexecPrepared(connection_, named->second.c_str(), static_cast<int>(data.size()), data.data(),
                                    lengths.data(), formats.data(), kBinary);
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result, "running a statement");
  return result;
}

void Database::ExecuteScript(Sql script) {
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
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) Connect();
  if (PQtransactionStatus(connection_) != PQTRANS_IDLE) Rollback();
  try {
    ExecuteScript(begin);
  } catch (const DatabaseError& error) {
    // A server that went away since the last transaction shows only now. Nothing has been done yet, so the
    // transaction begins again on a new connection rather than fail.
    if (!error.IsConnectionLost()) throw;
    Connect();
    ExecuteScript(begin);
  }
}

void Database::Commit() {
  PGresult* result = PQexec(connection_, "COMMIT");
  if (PQresultStatus(result) != PGRES_COMMAND_OK) Fail(result, "committing");
  // A transaction in which a statement failed ends with ROLLBACK, as a success.
  const bool isCommitted = std::string_view(PQcmdStatus(result)) == "COMMIT";
  PQclear(result);
  if (!isCommitted) throw DatabaseError("PostgreSQL: the transaction was rolled back", "25P02", false);
}

void Database::Rollback() noexcept {
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) return;
  if (PQtransactionStatus(connection_) == PQTRANS_IDLE) return;
  PQclear(PQexec(connection_, "ROLLBACK"));
}

}  // namespace orvessa::postgresql
