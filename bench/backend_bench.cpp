#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "backend/backend.h"
#include "backend/embedded_transport.h"
#include "backend/store/sqlite_store.h"
#include "platform/cloud/client.h"
#include "platform/cloud/model/call.h"
#include "platform/core/files.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"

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

/// One user's week out of so many stored results, from the request's text to the decoded answer.
void BackendWeekQuery(benchmark::State& state) {
  const TemporaryFolder folder;
  const auto file = folder.Path() / "backend.db";
  {
    const auto store = backend::OpenSqliteStore(file);
    const std::int64_t users = state.range(0) / kResultsPerUser;
    // Interleaved, as they would have arrived.
    store->Transact(backend::Store::Mode::Write, [&] {
      for (int index = 0; index < kResultsPerUser; ++index) {
        const std::optional<Map> result = LevelResult(index);
        for (int user = 0; user < users; ++user)
          store->PutDocument(fmt::format("UserData/u{}/LevelResultLogs/r{}", user, index), result);
      }
    });
  }
  const auto transport = TransportTo(file);
  const std::string token = Call(*transport, "", protocol::SignInAnonymously{}).token;
  const Selection week{.collection = "UserData/u0/LevelResultLogs",
                       .filters = {{"startedAt", Comparison::GreaterOrEqual, kFirstDay.AddDays(70)},
                                   {"startedAt", Comparison::Less, kFirstDay.AddDays(77)}},
                       .limit = 500};
  for (auto _ : state) {
    state.counters["results"] =
        static_cast<double>(Call(*transport, token, protocol::Read{{{week}}}).at(0).documents.value().size());
  }
}
BENCHMARK(BackendWeekQuery)->Arg(1'000)->Arg(100'000)->Iterations(200)->Unit(benchmark::kMillisecond);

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

}  // namespace
}  // namespace orvessa::cloud
