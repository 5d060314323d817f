// Many devices at once, each storing results and reading its week of them for a while, through the embedded transport
// on one shared SQLite file (the reference), and through the HTTPS server on SQLite and on PostgreSQL; and the server
// beside the same rows written straight into its store, where the devices run apart from the server, which is
// `orvessa-server` in a process of its own.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "backend/backend.h"
#include "backend/embedded_transport.h"
#include "backend/service.h"
#include "backend/store/postgresql_store.h"
#include "backend/store/sqlite_store.h"
#include "device_result.h"
#include "platform/cloud/error.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/model/protocol.h"
#include "platform/cloud/network_transport.h"
#include "platform/core/files.h"
#include "platform/net/certificate.h"
#include "platform/postgresql/database.h"
#include "support/server_process.h"

namespace orvessa::cloud {

const std::string& BenchCluster();  // backend_bench.cpp

namespace {

using Clock = std::chrono::steady_clock;

enum class Route { Embedded, ServerOnSqlite, ServerOnPostgresql };

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0;
  const auto place = samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), place, samples.end());
  return *place;
}

/// What one run measured.
struct Load {
  std::vector<double> writeMs, readMs;
  std::vector<double> acknowledgedAt;  ///< Seconds from the start, of each write that was answered.
  int lost = 0;                        ///< Acknowledged writes that the last read did not find.
  int failures = 0;
  std::uint64_t trips = 0;  ///< To PostgreSQL, by this process or a server apart, while the devices or clients ran.
  /// Of the server's PostgreSQL writers, meanwhile; and the reads that its readers answered as kept, and what those
  /// kept held at the end.
  backend::WritesTakenAsKnown taken;
  backend::KeptAnswersHeld kept;
  /// Processor seconds of all that runs (the devices or clients, a server, PostgreSQL), and of what serves alone (a
  /// server that runs apart, and PostgreSQL), at the start and every ten seconds after it, and at the end; of what
  /// serves, apart: the servers apart, PostgreSQL's backends, and its other processes (the writers of its log and of
  /// its pages, autovacuum).
  std::vector<double> processor, serving, servers, backends, background;
  std::vector<double> moments;  ///< Those moments, in seconds from the start.

  /// The number of writes acknowledged from `fromSeconds` to `toSeconds`.
  double WritesBetween(double fromSeconds, double toSeconds) const {
    return static_cast<double>(
        std::ranges::count_if(acknowledgedAt, [&](double at) { return at >= fromSeconds && at < toSeconds; }));
  }
  /// Processor milliseconds a write, between two of those moments.
  double ProcessorMsPerWrite(std::size_t from, std::size_t to, double fromSeconds, double toSeconds,
                             bool servingOnly = false) const {
    return MsPerWrite(servingOnly ? serving : processor, from, to, fromSeconds, toSeconds);
  }
  double MsPerWrite(const std::vector<double>& seconds, std::size_t from, std::size_t to, double fromSeconds,
                    double toSeconds) const {
    const double writes = WritesBetween(fromSeconds, toSeconds);
    return writes > 0 && from < to && to < seconds.size() ? (seconds[to] - seconds[from]) * 1e3 / writes : 0;
  }
};

/// Processor seconds that a process has used, from its /proc/PID/stat; 0 when it is gone.
double ProcessSeconds(long pid) {
  std::ifstream file(fmt::format("/proc/{}/stat", pid));
  std::string line;
  if (!std::getline(file, line) || line.rfind(')') == std::string::npos) return 0;
  // After the name: state, parent, ... and the 12th and 13th are user and system ticks.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skipped;
  for (int i = 0; i < 11; ++i) fields >> skipped;
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// Page faults of a process that needed no reading from disk, from its /proc/PID/stat.
double PageFaults(long pid) {
  std::ifstream file(fmt::format("/proc/{}/stat", pid));
  std::string line;
  if (!std::getline(file, line) || line.rfind(')') == std::string::npos) return 0;
  // After the name: state, parent, ... and the 8th is the count of minor faults.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skipped;
  for (int i = 0; i < 7; ++i) fields >> skipped;
  double faults = 0;
  fields >> faults;
  return faults;
}

/// Processor seconds that a process's children have used and that it has waited for, from its /proc/PID/stat.
double EndedChildrenSeconds(long pid) {
  std::ifstream file(fmt::format("/proc/{}/stat", pid));
  std::string line;
  if (!std::getline(file, line) || line.rfind(')') == std::string::npos) return 0;
  // After the name, the 14th and 15th are the children's user and system ticks.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skipped;
  for (int i = 0; i < 13; ++i) fields >> skipped;
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// Processor seconds used so far by the benchmarks' PostgreSQL cluster, if it runs: by its backends, those of the
/// clients that are connected, and by all else, its own processes and the backends that ended, for which the server
/// waited (an autovacuum worker lives for one pass over a database).
struct ClusterTime {
  double backends = 0, background = 0;
};
/// The process of the benchmarks' PostgreSQL cluster that started the others, or 0 when it does not run.
long Postmaster() {
  const std::string& cluster = BenchCluster();
  const std::string folder = cluster.substr(cluster.find("host=") + 5);
  std::ifstream pidFile(std::filesystem::path(folder) / "data" / "postmaster.pid");
  long postmaster = 0;
  return pidFile >> postmaster ? postmaster : 0;
}

/// Calls `visit(pid, title)` for the postmaster and each of its children. A client's backend takes the title
/// "postgres: USER DATABASE ...", and the clients connect as orvessa.
template <class Visit>
void ForEachClusterProcess(long postmaster, Visit visit) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream file(entry.path() / "stat");
    std::string line;
    if (!std::getline(file, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state;
    long parent = 0;
    fields >> state >> parent;
    const long pid = std::atol(entry.path().filename().c_str());
    if (parent != postmaster && pid != postmaster) continue;
    std::ifstream titleFile(entry.path() / "cmdline");
    std::string title;
    std::getline(titleFile, title, '\0');
    visit(pid, std::string_view(title));
  }
}

ClusterTime ClusterSeconds() {
  const long postmaster = Postmaster();
  if (postmaster == 0) return {};
  ClusterTime time{.background = EndedChildrenSeconds(postmaster)};
  ForEachClusterProcess(postmaster, [&](long pid, std::string_view title) {
    (pid != postmaster && title.starts_with("postgres: orvessa ") ? time.backends : time.background) +=
        ProcessSeconds(pid);
  });
  return time;
}

/// Waits, for a few seconds at most, until no client's backend is connected to the database.
void AwaitBackendsEnded(std::string_view database) {
  const long postmaster = Postmaster();
  const std::string prefix = fmt::format("postgres: orvessa {} ", database);
  for (int tries = 0; postmaster != 0 && tries < 500; ++tries) {
    bool connected = false;
    ForEachClusterProcess(postmaster,
                          [&](long, std::string_view title) { connected = connected || title.starts_with(prefix); });
    if (!connected) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

/// Notes the processor seconds at the moments of `Load::processor` while it lives. With `clientsEnd`, the clients'
/// backends in that database end with the run, and the last moment is taken once they have ended, rather than at the
/// end, while they end, where one that is ending may count neither as a backend nor among those ended.
class ProcessorWatch {
 public:
  ProcessorWatch(Load& load, std::chrono::steady_clock::time_point began, std::chrono::seconds duration, bool cluster,
                 std::vector<pid_t> servers = {}, std::string clientsEnd = {})
      : thread_([&load, began, duration, cluster, servers = std::move(servers),
                 clientsEnd = std::move(clientsEnd)](std::stop_token stop) {
          // Every ten seconds, and ten seconds before the end.
          std::vector<std::chrono::steady_clock::time_point> moments;
          for (auto moment = began; moment < began + duration - std::chrono::seconds(10);
               moment += std::chrono::seconds(10)) {
            moments.push_back(moment);
          }
          moments.push_back(std::max(began, began + duration - std::chrono::seconds(10)));
          moments.push_back(began + duration);
          for (std::size_t i = 0; i < moments.size() && !stop.stop_requested(); ++i) {
            std::this_thread::sleep_until(moments[i]);
            if (i + 1 == moments.size() && !clientsEnd.empty()) AwaitBackendsEnded(clientsEnd);
            rusage usage{};
            ::getrusage(RUSAGE_SELF, &usage);
            const auto seconds = [](const timeval& time) {
              return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
            };
            double apart = 0;
            for (const pid_t server : servers) apart += ProcessSeconds(server);
            const ClusterTime database = cluster ? ClusterSeconds() : ClusterTime{};
            load.servers.push_back(apart);
            load.backends.push_back(database.backends);
            load.background.push_back(database.background);
            load.serving.push_back(apart + database.backends + database.background);
            load.processor.push_back(load.serving.back() + seconds(usage.ru_utime) + seconds(usage.ru_stime));
            load.moments.push_back(std::chrono::duration<double>(moments[i] - began).count());
          }
        }) {}

 private:
  std::jthread thread_;
};

/// The rate of acknowledged writes from `from` to `to` seconds.
double RateBetween(const std::vector<double>& times, double from, double to) {
  return static_cast<double>(std::ranges::count_if(times, [&](double at) { return at >= from && at < to; })) /
         (to - from);
}

/// A database of its own in the benchmarks' cluster.
std::string NewBenchDatabase() {
  const std::string name = fmt::format("load_{}", Clock::now().time_since_epoch().count());
  std::system(fmt::format("psql -q '{}' -c 'CREATE DATABASE {}'", BenchCluster(), name).c_str());
  std::string conninfo = BenchCluster();
  return conninfo.replace(conninfo.find("/postgres?"), 10, "/" + name + "?");
}

/// A run's database, dropped at the end of the run, once all that used it has gone, with a checkpoint after it; so the
/// next run shares the cluster with no other's autovacuum, and begins where the writing out of pages begins, not
/// partway through that of the rows that a run before it wrote.
class RunDatabase {
 public:
  explicit RunDatabase(bool made) : conninfo_(made ? NewBenchDatabase() : "") {}
  RunDatabase(const RunDatabase&) = delete;
  RunDatabase& operator=(const RunDatabase&) = delete;
  ~RunDatabase() {
    if (conninfo_.empty()) return;
    const std::string name = Name();
    std::system(
        fmt::format("psql -q '{}' -c 'DROP DATABASE IF EXISTS {} WITH (FORCE)' -c CHECKPOINT", BenchCluster(), name)
            .c_str());
  }
  const std::string& Conninfo() const { return conninfo_; }
  std::string Name() const {
    const std::size_t from = conninfo_.rfind('/', conninfo_.find('?')) + 1;
    return conninfo_.substr(from, conninfo_.find('?') - from);
  }

 private:
  std::string conninfo_;
};

/// How the devices of a run behave, and where the server runs.
struct DeviceRun {
  int devices = 200;
  std::chrono::seconds duration{60};
  int backends = 0;  ///< The server's, or as many as it has by default for its store with 0.
  /// With it, each device goes on as a new account after so long, which has stored nothing yet.
  std::optional<std::chrono::seconds> renewAfter = std::nullopt;
  /// With 0, each device stores its results on the last ten days in turn, so that its week holds 7 in 10 of all that
  /// it stored; otherwise so many on each day, day after day, and its week is the last seven days of a history that
  /// grows.
  int resultsPerDay = 0;
  /// The server as `orvessa-server`, in a process of its own, rather than inside this one, where the devices' own
  /// encryption and reading would compete with it for the same threads and allocator.
  bool serverApart = false;
  /// So many `orvessa-server` processes apart on the one store, each in a session of its own and with its share of
  /// the backends, the devices spread over them in turn, as servers behind a balancer that keeps each connection to
  /// one server would serve them.
  int servers = 1;
};

/// The devices of `run`; each stores a result, then reads the week's, again and again.
Load RunDevices(Route route, const DeviceRun& run) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  const RunDatabase database(route == Route::ServerOnPostgresql);
  const std::string& conninfo = database.Conninfo();
  const std::function<std::unique_ptr<backend::Store>()> openStore = [&]() -> std::unique_ptr<backend::Store> {
    if (route == Route::ServerOnPostgresql) return backend::OpenPostgresqlStore(conninfo);
    return backend::OpenSqliteStore(file);
  };
  const auto openBackend = [&] {
    return std::shared_ptr<backend::Backend>(
        backend::Backend::Open(openStore(), std::make_shared<backend::Outbox>(folder.Path() / "outbox")));
  };

  std::unique_ptr<backend::Service> service;
  std::vector<std::unique_ptr<test::ServerProcess>> processes;
  std::string trusted;
  std::vector<std::uint16_t> ports;
  if (route == Route::Embedded) {
    openBackend();
  } else {
    const auto certificate = net::GenerateSelfSignedCertificate("localhost", {"localhost", "127.0.0.1"}, "bench", 2);
    trusted = net::CertificatePem(certificate);
    const int backends = run.backends > 0 ? run.backends : backend::DefaultBackends(route == Route::ServerOnPostgresql);
    if (run.serverApart) {
      WriteFileAtomically(folder.Path() / "server.crt", trusted);
      WriteFileAtomically(folder.Path() / "server.key", net::PrivateKeyPem(certificate), FileAccess::OwnerOnly);
      // In a session of its own, as a service manager starts it: where the kernel shares the processors out by
      // session (as with automatic groups), the devices' hundreds of threads would otherwise share the server's part,
      // while PostgreSQL's processes, each in a session of its own, and the straight run's clients, alone in this
      // process then, do not.
      const int servers = std::max(1, run.servers);
      for (int server = 0; server < servers; ++server) {
        processes.push_back(std::make_unique<test::ServerProcess>(
            std::vector<std::string>{
                "--store", route == Route::ServerOnPostgresql ? "postgresql:" + conninfo : "sqlite:" + file.string(),
                "--outbox", (folder.Path() / "outbox").string(), "--certificate",
                (folder.Path() / "server.crt").string(), "--key", (folder.Path() / "server.key").string(), "--backends",
                std::to_string(std::max(servers == 1 ? 1 : 8, backends / servers))},
            0, true));
        ports.push_back(processes.back()->Port());
      }
    } else {
      openBackend();
      service = std::make_unique<backend::Service>(net::HttpsServerOptions{.certificate = certificate}, openBackend,
                                                   backends);
      ports.push_back(service->Port());
    }
  }
  const auto connect = [&](int device) -> std::shared_ptr<Transport> {
    if (route == Route::Embedded) return std::make_shared<backend::EmbeddedTransport>(openBackend);
    const std::uint16_t port = ports[static_cast<std::size_t>(device) % ports.size()];
    return std::make_shared<NetworkTransport>(NetworkTransportOptions{.url = fmt::format("https://127.0.0.1:{}", port),
                                                                      .trustedCertificatePem = trusted,
                                                                      .trustSystem = false,
                                                                      .timeoutSeconds = 60});
  };

  std::vector<Load> results(run.devices);
  std::barrier start(run.devices + 1);
  Clock::time_point began;
  std::vector<std::thread> threads;
  for (int index = 0; index < run.devices; ++index) {
    threads.emplace_back([&, index] {
      Load& device = results[index];
      const auto transport = connect(index);
      const auto signIn = [&] {
        try {
          return Call(*transport, "", protocol::SignInAnonymously{});
        } catch (const Error&) {
          ++device.failures;
          return protocol::Session();
        }
      };
      protocol::Session session = signIn();
      const DateTime today = DateTime::FromUtc({2026, 3, 1});
      // Day after day, from far enough back that a minute's results stay in the past.
      const DateTime firstDay = today.AddDays(-365);
      start.arrive_and_wait();
      const auto end = began + run.duration;
      for (int account = 0; account < 2 && !session.token.empty(); ++account) {
        const auto until = account == 0 && run.renewAfter ? began + *run.renewAfter : end;
        const std::string collection = "UserData/" + session.account.id + "/LevelResultLogs";
        std::vector<int> acknowledged;
        for (int write = 0; Clock::now() < until; ++write) {
          const DateTime day = run.resultsPerDay > 0 ? firstDay.AddDays(write / run.resultsPerDay) : today;
          const DateTime at =
              run.resultsPerDay > 0 ? day.AddSeconds(60 * (write % run.resultsPerDay)) : today.AddDays(-(write % 10));
          std::vector<Filter> week{{"startedAt", Comparison::GreaterOrEqual, day.AddDays(-6)}};
          if (run.resultsPerDay > 0) week.push_back({"startedAt", Comparison::Less, day.AddDays(1)});
          try {
            // Moved into the request as it is made, as a list of mutations in braces would copy each.
            std::vector<Mutation> mutations;
            mutations.push_back({MutationKind::Set, fmt::format("{}/r{}", collection, write), Result(write, at)});
            auto sent = Clock::now();
            Call(*transport, session.token, protocol::Commit{"d", fmt::format("w{}", write), std::move(mutations)});
            device.writeMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            device.acknowledgedAt.push_back(std::chrono::duration<double>(Clock::now() - began).count());
            acknowledged.push_back(write);
            sent = Clock::now();
            // As the app reads: each document checked, and kept as it came.
            CallEncoded(*transport, session.token,
                        protocol::Read{{{Selection{.collection = collection, .filters = std::move(week)}}}});
            device.readMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
          } catch (const Error&) {
            ++device.failures;
          }
        }
        try {
          const auto answers = Call(*transport, session.token, protocol::Read{{{Selection{collection}}}});
          std::set<std::string> stored;
          for (const StoredDocument& document : answers.at(0).documents.value()) stored.insert(document.path);
          for (const int write : acknowledged) {
            device.lost += stored.contains(fmt::format("{}/r{}", collection, write)) ? 0 : 1;
          }
        } catch (const Error&) {
          ++device.failures;
          device.lost += static_cast<int>(acknowledged.size());
        }
        if (until == end) break;
        session = signIn();
      }
    });
  }
  Load all;
  began = Clock::now();
  std::optional<ProcessorWatch> watch;
  if (route == Route::ServerOnPostgresql || !processes.empty()) {
    std::vector<pid_t> servers;
    for (const auto& process : processes) servers.push_back(process->Pid());
    watch.emplace(all, began, run.duration, route == Route::ServerOnPostgresql, std::move(servers));
  }
  start.arrive_and_wait();
  const std::uint64_t tripsBefore = postgresql::RoundTrips();
  const backend::WritesTakenAsKnown takenBefore = backend::CountWritesTakenAsKnown();
  const backend::KeptAnswersHeld keptBefore = backend::CountKeptAnswers();
  for (std::thread& thread : threads) thread.join();
  watch.reset();
  if (service) service->Stop();
  all.trips = postgresql::RoundTrips() - tripsBefore;
  const backend::WritesTakenAsKnown takenAfter = backend::CountWritesTakenAsKnown();
  all.taken = {takenAfter.committed - takenBefore.committed, takenAfter.wrong - takenBefore.wrong};
  const backend::KeptAnswersHeld keptAfter = backend::CountKeptAnswers();
  all.kept = {keptAfter.taken - keptBefore.taken, keptAfter.bytes, keptAfter.answers};
  if (!processes.empty()) {
    all.trips = 0;
    all.taken = {};
    all.kept = {};
  }
  for (const auto& process : processes) {
    // Answers the requests under way, then ends, telling its own figures for its whole run: the devices' signing in
    // among them, a few hundred writes beside the run's many thousands.
    process->End(SIGTERM);
    const std::string said = process->RestOfOutput();
    unsigned long long trips = 0, committed = 0, wrong = 0, keptReads = 0, keptKib = 0, keptAnswers = 0;
    if (const auto at = said.find("Stopped after ");
        at != std::string::npos &&
        std::sscanf(said.c_str() + at,
                    "Stopped after %llu trips to the database; %llu writes in one trip, %llu done again asking; %llu "
                    "reads answered as kept, %llu KiB kept in %llu answers",
                    &trips, &committed, &wrong, &keptReads, &keptKib, &keptAnswers) >= 3) {
      all.trips += trips;
      all.taken.committed += committed;
      all.taken.wrong += wrong;
      all.kept.taken += keptReads;
      all.kept.bytes += keptKib << 10;
      all.kept.answers += keptAnswers;
    }
  }
  for (const Load& device : results) {
    all.writeMs.insert(all.writeMs.end(), device.writeMs.begin(), device.writeMs.end());
    all.readMs.insert(all.readMs.end(), device.readMs.begin(), device.readMs.end());
    all.acknowledgedAt.insert(all.acknowledgedAt.end(), device.acknowledgedAt.begin(), device.acknowledgedAt.end());
    all.failures += device.failures;
    all.lost += device.lost;
  }
  return all;
}

/// The same rows as the devices store, written straight into the store by as many clients, each on a connection of
/// its own and a transaction a row: what the store alone can take.
Load RunStraight(Route route, int clients, std::chrono::seconds duration) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  const RunDatabase database(route == Route::ServerOnPostgresql);
  const std::string& conninfo = database.Conninfo();
  const auto openStore = [&]() -> std::unique_ptr<backend::Store> {
    if (route == Route::ServerOnPostgresql) return backend::OpenPostgresqlStore(conninfo);
    return backend::OpenSqliteStore(file);
  };
  openStore();
  std::vector<Load> results(clients);
  std::barrier start(clients + 1);
  Clock::time_point began;
  std::vector<std::thread> threads;
  for (int index = 0; index < clients; ++index) {
    threads.emplace_back([&, index] {
      Load& client = results[index];
      const auto store = openStore();
      const DateTime today = DateTime::FromUtc({2026, 3, 1});
      start.arrive_and_wait();
      for (int write = 0; Clock::now() < began + duration; ++write) {
        const auto sent = Clock::now();
        const std::optional<Map> fields = Result(write, today.AddDays(-(write % 10)));
        try {
          store->Transact(backend::Store::Mode::Write, [&] {
            store->PutDocument(fmt::format("UserData/s{}/LevelResultLogs/r{}", index, write), fields);
          });
        } catch (const backend::StoreError&) {
          ++client.failures;
          continue;
        }
        client.writeMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        client.acknowledgedAt.push_back(std::chrono::duration<double>(Clock::now() - began).count());
      }
    });
  }
  Load all;
  began = Clock::now();
  std::optional<ProcessorWatch> watch;
  if (route == Route::ServerOnPostgresql)
    watch.emplace(all, began, duration, true, std::vector<pid_t>{}, database.Name());
  start.arrive_and_wait();
  const std::uint64_t tripsBefore = postgresql::RoundTrips();
  for (std::thread& thread : threads) thread.join();
  watch.reset();
  all.trips = postgresql::RoundTrips() - tripsBefore;
  for (const Load& client : results) {
    all.writeMs.insert(all.writeMs.end(), client.writeMs.begin(), client.writeMs.end());
    all.acknowledgedAt.insert(all.acknowledgedAt.end(), client.acknowledgedAt.begin(), client.acknowledgedAt.end());
    all.failures += client.failures;
  }
  return all;
}

/// range(0) devices for range(1) seconds; each stores a result, then reads the week's, again and again.
void ManyDevices(benchmark::State& state, Route route) {
  Load load;
  for (auto _ : state) {
    load = RunDevices(
        route,
        {.devices = static_cast<int>(state.range(0)), .duration = std::chrono::seconds(state.range(1)), .backends = 8});
  }
  const double seconds = static_cast<double>(state.range(1));
  state.counters["writes_per_s"] = static_cast<double>(load.acknowledgedAt.size()) / seconds;
  state.counters["reads_per_s"] = static_cast<double>(load.readMs.size()) / seconds;
  state.counters["write_p50_ms"] = Percentile(load.writeMs, 0.5);
  state.counters["write_p99_ms"] = Percentile(load.writeMs, 0.99);
  state.counters["read_p50_ms"] = Percentile(load.readMs, 0.5);
  state.counters["read_p99_ms"] = Percentile(load.readMs, 0.99);
  state.counters["failed"] = load.failures;
  state.counters["lost"] = load.lost;
}

/// Where a cost grows through a run, and in which part of what serves: for each ten seconds of the run, its writes
/// a second and the processor a write of what serves, on one line.
void TellWindows(std::string_view run, const Load& load) {
  if (load.moments.size() < 2) return;  // Not watched.
  std::string windows = fmt::format(
      "{} by ten seconds: writes/s, serving processor ms a write = servers apart + PostgreSQL's backends + its other "
      "processes;",
      run);
  for (std::size_t i = 0; i + 1 < load.moments.size(); ++i) {
    const double from = load.moments[i], to = load.moments[i + 1];
    windows += fmt::format(
        " {:.0f}-{:.0f} s: {:.0f}/s {:.3f} = {:.3f} + {:.3f} + {:.3f};", from, to,
        load.WritesBetween(from, to) / std::max(1.0, to - from), load.MsPerWrite(load.serving, i, i + 1, from, to),
        load.MsPerWrite(load.servers, i, i + 1, from, to), load.MsPerWrite(load.backends, i, i + 1, from, to),
        load.MsPerWrite(load.background, i, i + 1, from, to));
  }
  std::fprintf(stderr, "%s\n", windows.c_str());
}

/// The server beside the store alone, in one run: range(0) devices through a server of range(2) backends (0: as many
/// as it has by default) for range(1) seconds, between two runs of the same rows straight into the store by as many
/// clients for as long; the ratio of the server's rate to theirs, the server's latencies, and the rates of the first
/// and the last ten seconds, which differ when a write's cost grows with what came before. The two straight runs tell
/// how much the machine's own load moved meanwhile. With range(3) above 0, the devices go on as new accounts after so
/// many seconds, which tells a cost that grows with an account's results from one that grows with the whole store.
/// range(4) is `DeviceRun::resultsPerDay`; with range(5) above 0 the server runs apart from the devices, as so many
/// `orvessa-server` processes that share its backends, and tells its trips to the database and its writes' when it
/// ends.
void ServerAndStraight(benchmark::State& state, Route route) {
  const int devices = static_cast<int>(state.range(0));
  const auto duration = std::chrono::seconds(state.range(1));
  const double seconds = static_cast<double>(state.range(1));
  const auto renewAfter = state.range(3) > 0 ? std::optional(std::chrono::seconds(state.range(3))) : std::nullopt;
  const bool apart = state.range(5) != 0;
  Load server, before, after;
  for (auto _ : state) {
    before = RunStraight(route, devices, duration);
    server = RunDevices(route, {.devices = devices,
                                .duration = duration,
                                .backends = static_cast<int>(state.range(2)),
                                .renewAfter = renewAfter,
                                .resultsPerDay = static_cast<int>(state.range(4)),
                                .serverApart = apart,
                                .servers = static_cast<int>(std::max<std::int64_t>(1, state.range(5)))});
    after = RunStraight(route, devices, duration);
  }
  const double serverRate = static_cast<double>(server.acknowledgedAt.size()) / seconds;
  const double beforeRate = static_cast<double>(before.acknowledgedAt.size()) / seconds;
  const double afterRate = static_cast<double>(after.acknowledgedAt.size()) / seconds;
  const double straightRate = (beforeRate + afterRate) / 2;
  state.counters["server_writes_per_s"] = serverRate;
  state.counters["straight_writes_per_s"] = straightRate;
  state.counters["straight_before_per_s"] = beforeRate;
  state.counters["straight_after_per_s"] = afterRate;
  state.counters["ratio"] = straightRate > 0 ? serverRate / straightRate : 0;
  state.counters["write_p50_ms"] = Percentile(server.writeMs, 0.5);
  state.counters["write_p99_ms"] = Percentile(server.writeMs, 0.99);
  state.counters["read_p50_ms"] = Percentile(server.readMs, 0.5);
  state.counters["read_p99_ms"] = Percentile(server.readMs, 0.99);
  state.counters["first_10s_per_s"] = RateBetween(server.acknowledgedAt, 0, 10);
  state.counters["last_10s_per_s"] = RateBetween(server.acknowledgedAt, seconds - 10, seconds);
  if (renewAfter) {
    const auto renewed = static_cast<double>(renewAfter->count());
    state.counters["before_renewal_10s_per_s"] = RateBetween(server.acknowledgedAt, renewed - 10, renewed);
    state.counters["after_renewal_10s_per_s"] = RateBetween(server.acknowledgedAt, renewed, renewed + 10);
  }
  std::vector<double> straightMs = before.writeMs;
  straightMs.insert(straightMs.end(), after.writeMs.begin(), after.writeMs.end());
  state.counters["straight_write_p99_ms"] = Percentile(straightMs, 0.99);
  // Each device's round is one write and one read; a server apart tells its own.
  const auto writes = static_cast<double>(std::max<std::size_t>(1, server.writeMs.size()));
  state.counters["trips_per_round"] = static_cast<double>(server.trips) / writes;
  if (route == Route::ServerOnPostgresql) {
    // The share of writes that took what the process knew without asking, in one trip, and of those done again.
    state.counters["one_trip_writes"] = static_cast<double>(server.taken.committed) / writes;
    state.counters["taken_wrongly"] = static_cast<double>(server.taken.wrong) / writes;
    state.counters["kept_reads"] =
        static_cast<double>(server.kept.taken) / static_cast<double>(std::max<std::size_t>(1, server.readMs.size()));
    state.counters["kept_mib"] = static_cast<double>(server.kept.bytes) / (1 << 20);
    state.counters["kept_answers"] = static_cast<double>(server.kept.answers);
  }
  state.counters["straight_trips_per_write"] = static_cast<double>(before.trips + after.trips) /
                                               static_cast<double>(std::max<std::size_t>(1, straightMs.size()));
  if (route == Route::ServerOnPostgresql || apart) {
    // Of all that runs: the devices or clients, the server, PostgreSQL; so the machine's other work does not count.
    state.counters["cpu_ms_per_write_first_10s"] = server.ProcessorMsPerWrite(0, 1, 0, 10);
    state.counters["cpu_ms_per_write_last_10s"] =
        server.ProcessorMsPerWrite(server.processor.size() - 2, server.processor.size() - 1, seconds - 10, seconds);
  }
  if (apart) {
    // Of what serves alone: the server's process and PostgreSQL, without the devices.
    state.counters["serving_cpu_ms_per_write_first_10s"] = server.ProcessorMsPerWrite(0, 1, 0, 10, true);
    state.counters["serving_cpu_ms_per_write_last_10s"] =
        server.ProcessorMsPerWrite(server.serving.size() - 2, server.serving.size() - 1, seconds - 10, seconds, true);
  }
  if (route == Route::ServerOnPostgresql) {
    state.counters["straight_cpu_ms_per_write"] =
        (before.ProcessorMsPerWrite(0, before.processor.size() - 1, 0, seconds) +
         after.ProcessorMsPerWrite(0, after.processor.size() - 1, 0, seconds)) /
        2;
  }
  state.counters["failed"] = server.failures + before.failures + after.failures;
  state.counters["lost"] = server.lost;
  if (route == Route::ServerOnPostgresql || apart) {
    const std::string run = fmt::format("ServerAndStraight devices:{} backends:{} renew:{} per_day:{} apart:{}",
                                        devices, state.range(2), state.range(3), state.range(4), state.range(5));
    TellWindows(run + ", the straight run before", before);
    TellWindows(run + ", the server's run", server);
    TellWindows(run + ", the straight run after", after);
  }
}
/// The context switches, voluntary (sleeping for work or for an answer) and not (taken off the processor), of this
/// process's threads of one name, from their /proc/self/task/TID/status.
struct Switches {
  double voluntary = 0, forced = 0;
};
Switches SwitchesOf(std::string_view name) {
  Switches sum;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string threadName;
    if (!std::getline(comm, threadName) || threadName != name) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("voluntary_ctxt_switches:")) sum.voluntary += std::stod(line.substr(24));
      if (line.starts_with("nonvoluntary_ctxt_switches:")) sum.forced += std::stod(line.substr(27));
    }
  }
  return sum;
}

/// One device's rounds (a write, then its week's read) through a server in this process on PostgreSQL, as a device of
/// `ServerAndStraight` with `per_day:10` makes them: for a profiler that counts the server's threads apart
/// (`valgrind --tool=callgrind --separate-threads=yes`), whose cost a round is what the many devices' rate is bound by.
/// range(0) rounds come first untimed, so that the week's read returns as many as it does through most of a minute.
void ServerRounds(benchmark::State& state) {
  const TemporaryFolder folder;
  const std::string conninfo = NewBenchDatabase();
  const auto openBackend = [&] {
    return std::shared_ptr<backend::Backend>(backend::Backend::Open(
        backend::OpenPostgresqlStore(conninfo), std::make_shared<backend::Outbox>(folder.Path() / "outbox")));
  };
  openBackend();
  const auto certificate = net::GenerateSelfSignedCertificate("localhost", {"localhost", "127.0.0.1"}, "bench", 2);
  backend::Service service(net::HttpsServerOptions{.certificate = certificate}, openBackend, 2);
  NetworkTransport transport({.url = fmt::format("https://127.0.0.1:{}", service.Port()),
                              .trustedCertificatePem = net::CertificatePem(certificate),
                              .trustSystem = false,
                              .timeoutSeconds = 60});
  const protocol::Session session = Call(transport, "", protocol::SignInAnonymously{});
  const std::string collection = "UserData/" + session.account.id + "/LevelResultLogs";
  constexpr int kPerDay = 10;
  const DateTime firstDay = DateTime::FromUtc({2026, 3, 1}).AddDays(-365);
  int write = 0;
  const auto round = [&] {
    const DateTime day = firstDay.AddDays(write / kPerDay);
    Call(transport, session.token,
         protocol::Commit{"d",
                          fmt::format("w{}", write),
                          {{MutationKind::Set, fmt::format("{}/r{}", collection, write),
                            Result(write, day.AddSeconds(60 * (write % kPerDay)))}}});
    CallEncoded(transport, session.token,
                protocol::Read{{{Selection{.collection = collection,
                                           .filters = {{"startedAt", Comparison::GreaterOrEqual, day.AddDays(-6)},
                                                       {"startedAt", Comparison::Less, day.AddDays(1)}}}}}});
    ++write;
  };
  while (write < state.range(0)) round();
  const std::uint64_t tripsBefore = postgresql::RoundTrips(), statementsBefore = postgresql::StatementsSent();
  const backend::WritesTakenAsKnown takenBefore = backend::CountWritesTakenAsKnown();
  const backend::KeptAnswersHeld keptBefore = backend::CountKeptAnswers();
  const Switches networkBefore = SwitchesOf("https-network"), backendsBefore = SwitchesOf("backend");
  for (auto _ : state) round();
  const auto rounds = static_cast<double>(state.iterations());
  // How often the server's threads slept and were woken, and were taken off the processor, a round.
  const Switches network = SwitchesOf("https-network"), backends = SwitchesOf("backend");
  state.counters["network_sleeps_per_round"] = (network.voluntary - networkBefore.voluntary) / rounds;
  state.counters["network_preempted_per_round"] = (network.forced - networkBefore.forced) / rounds;
  state.counters["backend_sleeps_per_round"] = (backends.voluntary - backendsBefore.voluntary) / rounds;
  state.counters["backend_preempted_per_round"] = (backends.forced - backendsBefore.forced) / rounds;
  state.counters["trips_per_round"] = static_cast<double>(postgresql::RoundTrips() - tripsBefore) / rounds;
  state.counters["statements_per_round"] =
      static_cast<double>(postgresql::StatementsSent() - statementsBefore) / rounds;
  // The share of writes that took what the process knew without asking, in one trip, and of those done again.
  const backend::WritesTakenAsKnown taken = backend::CountWritesTakenAsKnown();
  state.counters["one_trip_writes"] = static_cast<double>(taken.committed - takenBefore.committed) / rounds;
  state.counters["taken_wrongly"] = static_cast<double>(taken.wrong - takenBefore.wrong) / rounds;
  state.counters["kept_reads"] = static_cast<double>(backend::CountKeptAnswers().taken - keptBefore.taken) / rounds;
  service.Stop();
}
BENCHMARK(ServerRounds)->Arg(300)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same after histories of other lengths. Two runs that differ only in their rounds first differ by the cost of the
// rounds between: 300 against 0 gives rounds 200 to 500 of a device's history, 1000 against 300 rounds 500 to 1200,
// which a device of `ServerAndStraight` reaches late in its minute; so a round's cost that grows with the results
// stored before it shows. Under a name of its own, so that the filter `ServerRounds` picks the one above alone.
BENCHMARK(ServerRounds)
    ->Name("RoundsAfterHistory")
    ->Arg(0)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// One device's rounds through `orvessa-server` on SQLite, as a device of `ServerAndStraight` with `per_day:0` makes
/// them: each result on one of the last ten days in turn, so that the week's read returns 7 in 10 of all that the
/// device stored. range(0) rounds come first untimed; the writes' and the reads' times a round are told apart, and the
/// server's processor time and page faults a round, so that runs after histories of other lengths show which of them
/// grows with what came before.
void SqliteRounds(benchmark::State& state) {
  const TemporaryFolder folder;
  const auto certificate = net::GenerateSelfSignedCertificate("localhost", {"localhost", "127.0.0.1"}, "bench", 2);
  WriteFileAtomically(folder.Path() / "server.crt", net::CertificatePem(certificate));
  WriteFileAtomically(folder.Path() / "server.key", net::PrivateKeyPem(certificate), FileAccess::OwnerOnly);
  test::ServerProcess server({"--store", "sqlite:" + (folder.Path() / "backend.db").string(), "--outbox",
                              (folder.Path() / "outbox").string(), "--certificate",
                              (folder.Path() / "server.crt").string(), "--key", (folder.Path() / "server.key").string(),
                              "--backends", "2"});
  NetworkTransport transport({.url = fmt::format("https://127.0.0.1:{}", server.Port()),
                              .trustedCertificatePem = net::CertificatePem(certificate),
                              .trustSystem = false,
                              .timeoutSeconds = 60});
  const protocol::Session session = Call(transport, "", protocol::SignInAnonymously{});
  const std::string collection = "UserData/" + session.account.id + "/LevelResultLogs";
  const DateTime today = DateTime::FromUtc({2026, 3, 1});
  int write = 0;
  double writeSeconds = 0, readSeconds = 0;
  const auto round = [&] {
    auto sent = Clock::now();
    Call(transport, session.token,
         protocol::Commit{"d",
                          fmt::format("w{}", write),
                          {{MutationKind::Set, fmt::format("{}/r{}", collection, write),
                            Result(write, today.AddDays(-(write % 10)))}}});
    const auto written = Clock::now();
    CallEncoded(
        transport, session.token,
        protocol::Read{{{Selection{.collection = collection,
                                   .filters = {{"startedAt", Comparison::GreaterOrEqual, today.AddDays(-6)}}}}}});
    writeSeconds += std::chrono::duration<double>(written - sent).count();
    readSeconds += std::chrono::duration<double>(Clock::now() - written).count();
    ++write;
  };
  while (write < state.range(0)) round();
  writeSeconds = readSeconds = 0;
  const double processorBefore = ProcessSeconds(server.Pid());
  const double faultsBefore = PageFaults(server.Pid());
  for (auto _ : state) round();
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["write_ms"] = 1000 * writeSeconds / rounds;
  state.counters["read_ms"] = 1000 * readSeconds / rounds;
  state.counters["server_cpu_ms"] = 1000 * (ProcessSeconds(server.Pid()) - processorBefore) / rounds;
  state.counters["server_page_faults"] = (PageFaults(server.Pid()) - faultsBefore) / rounds;
}
BENCHMARK(SqliteRounds)->Arg(0)->Arg(300)->Iterations(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 devices for a minute; --benchmark_filter=ManyDevices picks them.
BENCHMARK_CAPTURE(ManyDevices, Embedded, Route::Embedded)
    ->Args({200, 60})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ManyDevices, ServerOnSqlite, Route::ServerOnSqlite)
    ->Args({200, 60})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ManyDevices, ServerOnPostgresql, Route::ServerOnPostgresql)
    ->Args({200, 60})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The same with the store alone beside it, the server apart from the devices; --benchmark_filter=ServerAndStraight
// picks them. The last of each store has the server inside this process, as `ManyDevices`.
BENCHMARK_CAPTURE(ServerAndStraight, Sqlite, Route::ServerOnSqlite)
    ->ArgNames({"devices", "s", "backends", "renew", "per_day", "apart"})
    ->Args({200, 60, 8, 0, 0, 1})
    ->Args({200, 60, 8, 0, 10, 1})
    ->Args({200, 60, 8, 0, 0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ServerAndStraight, Postgresql, Route::ServerOnPostgresql)
    ->ArgNames({"devices", "s", "backends", "renew", "per_day", "apart"})
    ->Args({200, 60, 0, 0, 0, 1})
    ->Args({200, 60, 0, 0, 10, 1})
    ->Args({200, 60, 0, 0, 10, 2})
    ->Args({200, 60, 0, 0, 10, 3})
    ->Args({200, 60, 30, 0, 10, 1})
    ->Args({200, 60, 60, 0, 10, 1})
    ->Args({200, 60, 90, 0, 10, 1})
    ->Args({200, 60, 8, 0, 0, 1})
    ->Args({200, 60, 0, 30, 0, 1})
    ->Args({200, 60, 0, 30, 10, 1})
    ->Args({200, 60, 0, 0, 0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace orvessa::cloud
