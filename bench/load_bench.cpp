// Many devices at once, each storing results and reading its week of them for a while, through the embedded transport
// on one shared SQLite file (the reference), and through the HTTPS server on SQLite and on PostgreSQL.

#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <set>
#include <thread>

#include "backend/backend.h"
#include "backend/embedded_transport.h"
#include "backend/service.h"
#include "backend/store/postgresql_store.h"
#include "backend/store/sqlite_store.h"
#include "platform/cloud/error.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/model/protocol.h"
#include "platform/cloud/network_transport.h"
#include "platform/core/files.h"
#include "platform/net/certificate.h"

namespace orvessa::cloud {

const std::string& BenchCluster();  // backend_bench.cpp

namespace {

using Clock = std::chrono::steady_clock;

enum class Route { Embedded, ServerOnSqlite, ServerOnPostgresql };

/// As a level stores it, so that the jobs count it into the player's progress and statistics.
Map Result(int index, DateTime at) {
  return {{"startedAt", at},
          {"finishedAt", at.AddSeconds(60)},
          {"playtime", 55.0},
          {"score", 120},
          {"flags", 0},
          {"status", "Success"},
          {"stars", 1 + index % 3},
          {"level", Map{{"levelId", "climb_1"}}},
          {"metrics", Array(8, Map{{"metricId", "climbing_movement_quality"}, {"score", 0.5}, {"rawScore", 12.25}})}};
}

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0;
  const auto place = samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), place, samples.end());
  return *place;
}

/// range(0) devices for range(1) seconds; each stores a result, then reads the week's, again and again.
void ManyDevices(benchmark::State& state, Route route) {
  const int devices = static_cast<int>(state.range(0));
  const auto duration = std::chrono::seconds(state.range(1));
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  std::string conninfo;
  if (route == Route::ServerOnPostgresql) {
    const std::string name = fmt::format("load_{}", Clock::now().time_since_epoch().count());
    std::system(fmt::format("psql -q '{}' -c 'CREATE DATABASE {}'", BenchCluster(), name).c_str());
    conninfo = BenchCluster();
    conninfo.replace(conninfo.find("/postgres?"), 10, "/" + name + "?");
  }
  const std::function<std::unique_ptr<backend::Store>()> openStore = [&]() -> std::unique_ptr<backend::Store> {
    if (route == Route::ServerOnPostgresql) return backend::OpenPostgresqlStore(conninfo);
    return backend::OpenSqliteStore(file);
  };
  const auto openBackend = [&] {
    return std::shared_ptr<backend::Backend>(
        backend::Backend::Open(openStore(), std::make_shared<backend::Outbox>(folder.Path() / "outbox")));
  };
  openBackend();

  std::unique_ptr<backend::Service> service;
  std::string trusted;
  if (route != Route::Embedded) {
    const auto certificate = net::GenerateSelfSignedCertificate("localhost", {"localhost", "127.0.0.1"}, "bench", 2);
    trusted = net::CertificatePem(certificate);
    service = std::make_unique<backend::Service>(net::HttpsServerOptions{.certificate = certificate}, openBackend, 8);
  }
  const auto connect = [&]() -> std::shared_ptr<Transport> {
    if (!service) return std::make_shared<backend::EmbeddedTransport>(openBackend);
    return std::make_shared<NetworkTransport>(
        NetworkTransportOptions{.url = fmt::format("https://127.0.0.1:{}", service->Port()),
                                .trustedCertificatePem = trusted,
                                .trustSystem = false,
                                .timeoutSeconds = 60});
  };

  struct Device {
    std::vector<double> writeMs, readMs;
    std::vector<int> acknowledged;  ///< The writes that were answered.
    int lost = 0;                   ///< Of those, the ones that the last read did not find.
    int failures = 0;
  };
  std::vector<Device> results(devices);
  std::barrier start(devices + 1);
  std::vector<std::thread> threads;
  for (int index = 0; index < devices; ++index) {
    threads.emplace_back([&, index] {
      Device& device = results[index];
      const auto transport = connect();
      protocol::Session session;
      try {
        session = Call(*transport, "", protocol::SignInAnonymously{});
      } catch (const Error&) {
        ++device.failures;
      }
      const std::string collection = "UserData/" + session.account.id + "/LevelResultLogs";
      const DateTime today = DateTime::FromUtc({2026, 3, 1});
      start.arrive_and_wait();
      const auto end = Clock::now() + duration;
      for (int write = 0; Clock::now() < end && !session.token.empty(); ++write) {
        const DateTime at = today.AddDays(-(write % 10));
        try {
          auto began = Clock::now();
          Call(*transport, session.token,
               protocol::Commit{"d",
                                fmt::format("w{}", write),
                                {{MutationKind::Set, fmt::format("{}/r{}", collection, write), Result(write, at)}}});
          device.writeMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
          device.acknowledged.push_back(write);
          began = Clock::now();
          Call(
              *transport, session.token,
              protocol::Read{{{Selection{.collection = collection,
                                         .filters = {{"startedAt", Comparison::GreaterOrEqual, today.AddDays(-6)}}}}}});
          device.readMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        } catch (const Error&) {
          ++device.failures;
        }
      }
      try {
        const auto answers = Call(*transport, session.token, protocol::Read{{{Selection{collection}}}});
        std::set<std::string> stored;
        for (const StoredDocument& document : answers.at(0).documents.value()) stored.insert(document.path);
        for (const int write : device.acknowledged) {
          device.lost += stored.contains(fmt::format("{}/r{}", collection, write)) ? 0 : 1;
        }
      } catch (const Error&) {
        ++device.failures;
        device.lost = static_cast<int>(device.acknowledged.size());
      }
    });
  }
  for (auto _ : state) {
    start.arrive_and_wait();
    for (std::thread& thread : threads) thread.join();
  }
  if (service) service->Stop();

  std::vector<double> writes, reads;
  int acknowledged = 0, failures = 0, lost = 0;
  for (const Device& device : results) {
    writes.insert(writes.end(), device.writeMs.begin(), device.writeMs.end());
    reads.insert(reads.end(), device.readMs.begin(), device.readMs.end());
    acknowledged += static_cast<int>(device.acknowledged.size());
    failures += device.failures;
    lost += device.lost;
  }
  const double seconds = static_cast<double>(state.range(1));
  state.counters["writes_per_s"] = acknowledged / seconds;
  state.counters["reads_per_s"] = static_cast<double>(reads.size()) / seconds;
  state.counters["write_p50_ms"] = Percentile(writes, 0.5);
  state.counters["write_p99_ms"] = Percentile(writes, 0.99);
  state.counters["read_p50_ms"] = Percentile(reads, 0.5);
  state.counters["read_p99_ms"] = Percentile(reads, 0.99);
  state.counters["failed"] = failures;
  state.counters["lost"] = lost;
}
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

}  // namespace
}  // namespace orvessa::cloud
