#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend/backend.h"
#include "backend/embedded_transport.h"
#include "backend/store/postgresql_store.h"
#include "backend/store/sqlite_store.h"
#include "platform/cloud/client.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/sync/sync_engine.h"
#include "platform/core/files.h"
#include "platform/core/time.h"
#include "platform/postgresql/database.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"
#include "platform/sqlite/database.h"

namespace orvessa::cloud {
namespace {

constexpr int kResultsPerUser = 1000;
constexpr double kResultsPerDay = 5;
const DateTime kFirstDay = DateTime::FromUtc({2026, 1, 1});

/// About the size of a real one: 2.5 kB.
Map LevelResult(int index) {
  const Map metric{{"metricId", "climbing_movement_quality"},
                   {"score", 0.5},
                   {"rawScore", 12.25},
                   {"version", 1},
                   {"rawData", Map{{"values", Array(12, 0.125)}}}};
  return {{"startedAt", kFirstDay.AddDays(index / kResultsPerDay)},
          {"status", "Success"},
          {"stars", 3},
          {"level", Map{{"levelId", "climb_1"}}},
          {"metrics", Array(8, metric)},
          {"resultScreenConfiguration", Map{{"widgetConfigurations", Array(4, std::string(300, 'w'))}}}};
}

std::shared_ptr<backend::EmbeddedTransport> TransportTo(const std::filesystem::path& file) {
  return std::make_shared<backend::EmbeddedTransport>(
      [file] { return backend::Backend::Open(file, {.newAccountId = [] { return "u0"; }}); });
}

}  // namespace

/// A throw-away PostgreSQL cluster for the benchmarks of that store, started at the first and stopped at the exit.
/// It gets 1 GiB of shared buffers, as a database server for this load would be set up: with PostgreSQL's default of
/// 128 MiB the tables outgrow the buffers some 20 s into a run of 200 devices, and its backends then write out pages
/// themselves. Options in ORVESSA_POSTGRESQL_OPTIONS come after it and so override it.
const std::string& BenchCluster() {
  static const std::string conninfo = [] {
    const char* options = std::getenv("ORVESSA_POSTGRESQL_OPTIONS");
    ::setenv("ORVESSA_POSTGRESQL_OPTIONS", fmt::format("-c shared_buffers=1GB {}", options ? options : "").c_str(), 1);
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("orvessa-bench-{}", ::getpid());
    const std::string command = fmt::format("tools/postgresql-cluster start '{}'", folder.string());
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 512> line{};
    std::string output = pipe && std::fgets(line.data(), line.size(), pipe) ? line.data() : "";
    if (!pipe || ::pclose(pipe) != 0 || output.empty()) {
      throw std::runtime_error("tools/postgresql-cluster could not start PostgreSQL (run from the repository)");
    }
    std::atexit([] { std::system(fmt::format("tools/postgresql-cluster stop '{}'", folder.string()).c_str()); });
    output.pop_back();
    return output;
  }();
  return conninfo;
}

namespace {

enum class StoreKind { Sqlite, Postgresql };

/// So many results of `kResultsPerUser` each, interleaved as they would have arrived, in a store of the kind; made
/// once for each kind and count.
struct WeekStore {
  StoreKind kind;
  std::filesystem::path file;                        ///< Of SQLite.
  std::string conninfo;                              ///< Of PostgreSQL.
  mutable std::optional<protocol::Session> session;  ///< Of the account that reads it.

  std::unique_ptr<backend::Store> Open() const {
    return kind == StoreKind::Sqlite ? backend::OpenSqliteStore(file) : backend::OpenPostgresqlStore(conninfo);
  }
  std::shared_ptr<cloud::Transport> Transport() const {
    return std::make_shared<backend::EmbeddedTransport>([store = *this] {
      return backend::Backend::Open(store.Open(), std::make_shared<backend::Outbox>(""),
                                    {.newAccountId = [] { return "u0"; }});
    });
  }
};

const WeekStore& StoredResults(StoreKind kind, std::int64_t count) {
  static const TemporaryFolder folder;
  static std::map<std::pair<StoreKind, std::int64_t>, WeekStore> made;
  auto [place, isNew] = made.try_emplace({kind, count});
  if (!isNew) return place->second;
  WeekStore& stored = place->second;
  stored.kind = kind;
  const std::string name = fmt::format("week_{}", count);
  if (kind == StoreKind::Sqlite) {
    stored.file = folder.Path() / (name + ".db");
  } else {
    stored.conninfo = BenchCluster();
    stored.conninfo.replace(stored.conninfo.find("/postgres?"), 10, "/" + name + "?");
    std::system(fmt::format("psql -q '{}' -c 'CREATE DATABASE {}'", BenchCluster(), name).c_str());
  }
  const auto store = stored.Open();
  const std::int64_t users = count / kResultsPerUser;
  store->Transact(backend::Store::Mode::Write, [&] {
    for (int index = 0; index < kResultsPerUser; ++index) {
      const std::optional<Map> result = LevelResult(index);
      for (int user = 0; user < users; ++user)
        store->PutDocument(fmt::format("UserData/u{}/LevelResultLogs/r{}", user, index), result);
    }
  });
  return stored;
}

const DateTime kWeekStart = kFirstDay.AddDays(70);
const DateTime kWeekEnd = kFirstDay.AddDays(77);

const Selection kWeek{
    .collection = "UserData/u0/LevelResultLogs",
    .filters = {{"startedAt", Comparison::GreaterOrEqual, kWeekStart}, {"startedAt", Comparison::Less, kWeekEnd}},
    .limit = 500};

/// Signed in once for each store, as a repetition would find the account taken.
const protocol::Session& SessionOf(const WeekStore& stored, cloud::Transport& transport) {
  if (!stored.session) stored.session = Call(transport, "", protocol::SignInAnonymously{});
  return *stored.session;
}
const std::string& TokenOf(const WeekStore& stored, cloud::Transport& transport) {
  return SessionOf(stored, transport).token;
}

/// One user's week out of so many stored results, the request as the device sends it: from the request's text to the
/// answer's documents, checked and as they travelled, which the device keeps so and reads where it uses them.
void BackendWeekQuery(benchmark::State& state, StoreKind kind) {
  const WeekStore& stored = StoredResults(kind, state.range(0));
  const auto transport = stored.Transport();
  const std::string& token = TokenOf(stored, *transport);
  for (auto _ : state) {
    state.counters["results"] =
        static_cast<double>(CallEncoded(*transport, token, protocol::Read{{{kWeek}}}).at(0).documents.value().size());
  }
}
// Timed as long as the plain query below, so that both are measured warm.
BENCHMARK_CAPTURE(BackendWeekQuery, Sqlite, StoreKind::Sqlite)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BackendWeekQuery, Postgresql, StoreKind::Postgresql)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// The same, with every document's fields read into values on the way.
void BackendWeekQueryRead(benchmark::State& state, StoreKind kind) {
  const WeekStore& stored = StoredResults(kind, state.range(0));
  const auto transport = stored.Transport();
  const std::string& token = TokenOf(stored, *transport);
  for (auto _ : state) {
    state.counters["results"] =
        static_cast<double>(Call(*transport, token, protocol::Read{{{kWeek}}}).at(0).documents.value().size());
  }
}
BENCHMARK_CAPTURE(BackendWeekQueryRead, Sqlite, StoreKind::Sqlite)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BackendWeekQueryRead, Postgresql, StoreKind::Postgresql)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// The device's whole read of the week, as the app asks its client for it: the request, the answer kept in the
/// device's cache on disk, and its documents read into values.
void DeviceWeekRead(benchmark::State& state) {
  const WeekStore& stored = StoredResults(StoreKind::Sqlite, state.range(0));
  const auto transport = stored.Transport();
  const TemporaryFolder device;
  SyncEngine engine(device.Path(), *transport);
  engine.SignIn(SessionOf(stored, *transport));
  engine.Start({});
  for (auto _ : state) state.counters["results"] = static_cast<double>(engine.Read(kWeek, false).documents.size());
}
BENCHMARK(DeviceWeekRead)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// The yardstick for the above: the same stored bytes by a plain query on the same index, decoded by nobody.
void PlainWeekQuery(benchmark::State& state, StoreKind kind) {
  const WeekStore& stored = StoredResults(kind, state.range(0));
  const auto time = static_cast<std::int64_t>(ValueKind::Time);
  std::size_t bytes = 0;
  if (kind == StoreKind::Sqlite) {
    sqlite::Database database(stored.file, sqlite::Durability::Full);
    for (auto _ : state) {
      sqlite::Transaction transaction(database, sqlite::Transaction::Mode::Read);
      auto rows = database.Query(
          R"(
          SELECT fields FROM field_index i JOIN documents ON id = document
          WHERE i.collection = ? AND field = 'startedAt' AND kind = ? AND key >= ? AND key < ?)",
          {"UserData/u0/LevelResultLogs", time, kWeekStart.UnixMicroseconds(), kWeekEnd.UnixMicroseconds()});
      for (bytes = 0; rows.Next();) bytes += rows.View(0).size();
    }
  } else {
    postgresql::Database database(stored.conninfo);
    using postgresql::Bytes;
    for (auto _ : state) {
      database.Begin("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
      const auto rows = database.Query(
          R"(
          SELECT fields FROM documents
          WHERE collection = $1 AND started_at_kind = $2 AND started_at_number >= $3 AND started_at_number < $4)",
          {Bytes{"UserData/u0/LevelResultLogs"}, time, static_cast<double>(kWeekStart.UnixMicroseconds()),
           static_cast<double>(kWeekEnd.UnixMicroseconds())});
      bytes = 0;
      for (int row = 0; row < rows.Count(); ++row) bytes += rows.View(row, 0).size();
      database.Commit();
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(PlainWeekQuery, Sqlite, StoreKind::Sqlite)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWeekQuery, Postgresql, StoreKind::Postgresql)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// The encoded answer of a week's read: 35 results.
std::string WeekAnswer() {
  Array documents;
  for (int index = 0; index < 35; ++index) {
    documents.push_back(Map{{"path", fmt::format("UserData/u0/LevelResultLogs/r{}", index)},
                            {"sequence", index},
                            {"fields", LevelResult(index)}});
  }
  return Encode(Map{{"result", Array{Map{{"version", 1}, {"documents", std::move(documents)}}}}});
}

/// The device's share of the above: reading the answer's text of a week's results into values.
void DecodeWeekAnswer(benchmark::State& state) {
  const std::string answer = WeekAnswer();
  for (auto _ : state) benchmark::DoNotOptimize(Decode(answer));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(DecodeWeekAnswer)->Unit(benchmark::kMillisecond);

/// The parts of the above: checking the text alone, as the store checks what it passes on, and making and freeing
/// the values alone, by a copy.
void CheckWeekAnswer(benchmark::State& state) {
  const std::string answer = WeekAnswer();
  for (auto _ : state) benchmark::DoNotOptimize(DecodeSomeFields(answer, [](std::string_view) { return false; }));
}
BENCHMARK(CheckWeekAnswer)->Unit(benchmark::kMillisecond);
void CopyWeekAnswer(benchmark::State& state) {
  const Value answer = Decode(WeekAnswer());
  for (auto _ : state) benchmark::DoNotOptimize(Value(answer));
}
BENCHMARK(CopyWeekAnswer)->Unit(benchmark::kMillisecond);

/// The main thread's share of a frame in which the app stores a result, while the worker syncs to disk.
void FrameThatStoresAResult(benchmark::State& state) {
  const TemporaryFolder folder;
  {
    const Client client({folder.Path(), TransportTo(folder.Path() / "backend.db")});
    client.Auth().SignInAnonymously();
    const Subscription listener =
        client.Documents().Document("UserData/u0/Progress/BasicProgress").Listen([](const auto&) {});
    int index = 0;
    double longest = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      client.Documents().Collection("UserData/u0/LevelResultLogs").Document().Set(LevelResult(index++));
      FrameLoop::Step(1.0 / 60);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.SetIterationTime(seconds);
      longest = std::max(longest, seconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    state.counters["longest_ms"] = longest * 1000;
  }
  Application::Shutdown();
}
BENCHMARK(FrameThatStoresAResult)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

/// One write of the timed loop below, apart so that a profiler can count it alone
/// (`valgrind --tool=callgrind --toggle-collect='*TimedWrite*'`).
[[gnu::noinline]] void TimedWrite(backend::Backend& backend, const cloud::Mutation& mutation) {
  backend.Write(mutation);
}

/// Storing one more result of a user who has stored range(1) (none or `kResultsPerUser`), so many a day (range(0)) up
/// to today: the write with all its jobs, which count the result into its day, week and month and the user's insights
/// and alerts. At 15 a day, all of them lie in the ten weeks of the insights. With range(0) at 0, all are of one level
/// and finish on ten days in turn, as the devices of `ServerAndStraight` store them (1 March 2026 and the nine days
/// before, long before the insights' ten weeks), so that every result goes among the plays of its level in periods that
/// hold them all.
void ResultWithStatistics(benchmark::State& state, StoreKind kind) {
  const TemporaryFolder folder;
  std::unique_ptr<backend::Backend> backend;
  if (kind == StoreKind::Sqlite) {
    backend = backend::Backend::Open(folder.Path() / "backend.db");
  } else {
    // A database of its own for each run, as the results of one run would be counted into the next.
    static int runs = 0;
    const std::string name = fmt::format("results_{}", runs++);
    std::string conninfo = BenchCluster();
    conninfo.replace(conninfo.find("/postgres?"), 10, "/" + name + "?");
    std::system(fmt::format("psql -q '{}' -c 'CREATE DATABASE {}'", BenchCluster(), name).c_str());
    backend = backend::Backend::Open(backend::OpenPostgresqlStore(conninfo), std::make_shared<backend::Outbox>(""));
  }
  const DateTime now = Time::UtcNow();
  const auto result = [&](int index, DateTime finishedAt) {
    Map fields = LevelResult(index);
    fields["finishedAt"] = finishedAt;
    fields["status"] = index % 4 == 0 ? "Failed" : "Success";
    fields["playtime"] = 95.5;
    SetField(fields, "level.levelId", fmt::format("climb_{}", index % 12));
    SetField(fields, "level.modeId", "mode_climbing2");
    return fields;
  };
  const auto perDay = static_cast<double>(state.range(0));
  const auto stored = static_cast<int>(state.range(1));
  const double daysBack = stored / std::max(perDay, 1.0);
  // The stored ones up to now, and the timed ones at now.
  const auto storedResult = [&](int index) {
    if (perDay > 0) return result(index, index < stored ? now.AddDays(index / perDay - daysBack) : now);
    Map fields = result(index, DateTime::FromUtc({2026, 3, 1}).AddDays(-(index % 10)).AddSeconds(60));
    SetField(fields, "level.levelId", "climb_1");
    return fields;
  };
  for (int index = 0; index < stored; ++index) {
    backend->Write({.path = fmt::format("UserData/u0/LevelResultLogs/r{}", index), .fields = storedResult(index)});
  }
  int index = stored;
  const std::uint64_t tripsBefore = postgresql::RoundTrips();
  for (auto _ : state) {
    TimedWrite(*backend,
               {.path = fmt::format("UserData/u0/LevelResultLogs/r{}", index), .fields = storedResult(index)});
    ++index;
  }
  // Of PostgreSQL: each a wait for the database's answer, the commit's included.
  if (kind == StoreKind::Postgresql) {
    state.counters["trips"] = static_cast<double>(postgresql::RoundTrips() - tripsBefore) /
                              static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  }
}
BENCHMARK_CAPTURE(ResultWithStatistics, Sqlite, StoreKind::Sqlite)
    ->Args({15, 0})
    ->Args({5, kResultsPerUser})
    ->Args({15, kResultsPerUser})
    ->Args({0, 0})
    ->Args({0, kResultsPerUser})
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResultWithStatistics, Postgresql, StoreKind::Postgresql)
    ->Args({15, 0})
    ->Args({5, kResultsPerUser})
    ->Args({15, kResultsPerUser})
    ->Args({0, 0})
    ->Args({0, kResultsPerUser})
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvessa::cloud
