// What a device's round costs the device itself: one result stored and the week's results read, through the app's
// own HTTPS client, against a server on this machine that answers each request at once with what the backend would
// answer, so that only the device's work is timed. --benchmark_filter=DeviceRound picks it.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>

#include "allocations.h"
#include "device_result.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/model/protocol.h"
#include "platform/cloud/network_transport.h"
#include "platform/net/certificate.h"
#include "platform/net/https.h"

namespace orvessa::cloud {
namespace {

/// The processor seconds that the calling thread has used, in the kernel with `kernel`, else in the process itself.
double ThreadSeconds(bool kernel) {
  rusage usage{};
  ::getrusage(RUSAGE_THREAD, &usage);
  const timeval& time = kernel ? usage.ru_stime : usage.ru_utime;
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

/// The answers of the backend to a commit of one result and to a read of range(0) of them, as it writes them. The
/// week moves on by one result at each read, as a device's does: one new document, and one fewer of the oldest.
struct Answers {
  /// Reads after which the same documents come again.
  static constexpr int kCycle = 1000;

  std::string commit;
  int documents;
  std::vector<std::string> texts;  ///< Each document as the answer holds it.

  explicit Answers(int documents) : documents(documents) {
    const DateTime first = DateTime::FromUtc({2025, 3, 1});
    const std::string collection = "UserData/a1b2c3d4e5f6a7b8c9d0/LevelResultLogs";
    commit = Encode(ToFields(protocol::Response{
        .result = ToValue(std::vector<StoredDocument>{{collection + "/r70", Result(70, first), 71}})}));
    for (int index = 0; index < kCycle + documents; ++index) {
      texts.push_back(R"({"path":)" + Encode(fmt::format("{}/r{}", collection, index)) +
                      fmt::format(R"(,"sequence":{},"fields":)", index + 1) +
                      Encode(Result(index, first.AddSeconds(60 * index))) + "}");
    }
  }

  /// The answer of the read `read`.
  std::string Read(int read) const {
    std::string answer = R"({"result":[{"version":)" + std::to_string(documents + read) + R"(,"documents":[)";
    const int oldest = read % kCycle;
    for (int index = oldest; index < oldest + documents; ++index) {
      if (index > oldest) answer += ',';
      answer += texts[static_cast<std::size_t>(index)];
    }
    return answer + "]}]}";
  }
};

/// One round of a device: a result stored, then the week's read; gives the documents read. Those timed are `Timed`,
/// so that a profile can tell them from the first, which sets up the connection and the process's tables.
template <bool Timed>
[[gnu::noinline]] std::size_t StoreAndReadTheWeek(Transport& transport, const std::string& token, int write) {
  const std::string collection = "UserData/a1b2c3d4e5f6a7b8c9d0/LevelResultLogs";
  const DateTime day = DateTime::FromUtc({2025, 3, 1}).AddDays(write / 10);
  const DateTime at = day.AddSeconds(60 * (write % 10));
  std::vector<Filter> week{{"startedAt", Comparison::GreaterOrEqual, day.AddDays(-6)},
                           {"startedAt", Comparison::Less, day.AddDays(1)}};
  std::vector<Mutation> mutations;
  mutations.push_back({MutationKind::Set, fmt::format("{}/r{}", collection, write), Result(write, at)});
  Call(transport, token, protocol::Commit{"d", fmt::format("w{}", write), std::move(mutations)});
  return CallEncoded(transport, token,
                     protocol::Read{{{Selection{.collection = collection, .filters = std::move(week)}}}})
      .at(0)
      .documents.value()
      .size();
}

/// range(0) documents in the week's answer. `callgrind --toggle-collect='*StoreAndReadTheWeek<true>*'` counts the
/// timed rounds alone.
void DeviceRound(benchmark::State& state) {
  const Answers answers(static_cast<int>(state.range(0)));
  std::atomic<int> reads = 0;
  const auto certificate = net::GenerateSelfSignedCertificate("localhost", {"localhost", "127.0.0.1"}, "bench", 2);
  net::HttpsServer server({.certificate = certificate, .threads = 1, .networkThreads = 1},
                          [&](const net::HttpRequest& request) {
                            const bool isRead = request.body.find(R"("op":"read")") != std::string::npos;
                            return net::HttpResponse{.body = isRead ? answers.Read(reads++) : answers.commit};
                          });
  NetworkTransport transport({.url = fmt::format("https://127.0.0.1:{}", server.Port()),
                              .trustedCertificatePem = net::CertificatePem(certificate),
                              .trustSystem = false});
  const std::string token = "t0k3n-of-a-signed-in-device-0123456789abcdef";
  StoreAndReadTheWeek<false>(transport, token, 0);
  std::size_t documents = 0;
  int write = 1;
  const double userBefore = ThreadSeconds(false), kernelBefore = ThreadSeconds(true);
  const long long allocationsBefore = bench::ThreadAllocations();
  for (auto _ : state) documents += StoreAndReadTheWeek<true>(transport, token, write++);
  const long long allocations = bench::ThreadAllocations() - allocationsBefore;
  const double rounds = static_cast<double>(state.iterations());
  const double user = ThreadSeconds(false) - userBefore, kernel = ThreadSeconds(true) - kernelBefore;
  state.counters["device_cpu_us_per_round"] = (user + kernel) * 1e6 / rounds;
  state.counters["device_kernel_us_per_round"] = kernel * 1e6 / rounds;
  state.counters["documents"] = static_cast<double>(documents) / rounds;
  state.counters["allocations_per_round"] = static_cast<double>(allocations) / rounds;
}
BENCHMARK(DeviceRound)->Arg(70)->Arg(500)->Unit(benchmark::kMicrosecond);

/// The device's reading of the week's answer alone, of range(0) documents, on the device's own processor.
void WeekAnswerRead(benchmark::State& state) {
  const std::string answer = Answers(static_cast<int>(state.range(0))).Read(0);
  for (auto _ : state) benchmark::DoNotOptimize(ReadEncodedAnswers(answer));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(WeekAnswerRead)->Arg(70)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvessa::cloud
