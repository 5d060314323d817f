// orvessa-server under hostile peers on this machine's loopback: what it costs the server, and how an ordinary request
// fares meanwhile. Each runs once; --benchmark_filter=Hostile picks them.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/cloud/error.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/model/protocol.h"
#include "platform/cloud/network_transport.h"
#include "platform/core/files.h"
#include "platform/core/strings.h"
#include "platform/net/certificate.h"
#include "support/raw_tls.h"
#include "support/server_process.h"

namespace orvessa::cloud {
namespace {

using Clock = std::chrono::steady_clock;

/// A server of its own on a fresh SQLite store, with `fileLimit` open files at most when not 0.
struct Server {
  explicit Server(rlim_t fileLimit = 0) {
    const auto certificate = net::GenerateSelfSignedCertificate("localhost", {"localhost", "127.0.0.1"}, "bench", 2);
    trusted = net::CertificatePem(certificate);
    WriteFileAtomically(folder.Path() / "server.crt", trusted);
    WriteFileAtomically(folder.Path() / "server.key", net::PrivateKeyPem(certificate), FileAccess::OwnerOnly);
    process = std::make_unique<test::ServerProcess>(
        std::vector<std::string>{"--store", "sqlite:" + (folder.Path() / "backend.db").string(), "--certificate",
                                 (folder.Path() / "server.crt").string(), "--key",
                                 (folder.Path() / "server.key").string()},
        fileLimit);
  }
  std::unique_ptr<NetworkTransport> Device(double timeoutSeconds = 30) const {
    return std::make_unique<NetworkTransport>(
        NetworkTransportOptions{.url = fmt::format("https://127.0.0.1:{}", process->Port()),
                                .trustedCertificatePem = trusted,
                                .trustSystem = false,
                                .timeoutSeconds = timeoutSeconds});
  }
  /// A field of /proc/PID/status, in kB.
  double Status(std::string_view field) const {
    std::ifstream status(fmt::format("/proc/{}/status", process->Pid()));
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1));
    }
    return 0;
  }
  /// The processor's seconds that the server has used.
  double ProcessorSeconds() const {
    std::ifstream stat(fmt::format("/proc/{}/stat", process->Pid()));
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14 || i == 15) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }

  TemporaryFolder folder;
  std::string trusted;
  std::unique_ptr<test::ServerProcess> process;
};

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::ranges::sort(samples);
  return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
}

/// Milliseconds of each of `count` ordinary requests, a read of the account on a kept-alive connection.
std::vector<double> OrdinaryRequests(NetworkTransport& device, const protocol::Session& session, int count) {
  std::vector<double> milliseconds;
  for (int i = 0; i < count; ++i) {
    const auto began = Clock::now();
    try {
      Call(device, session.token, protocol::GetAccount{});
      milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    } catch (const Error&) {
      milliseconds.push_back(1e6);  // counts as unanswered
    }
  }
  return milliseconds;
}

enum class Endless { ChunkExtension, Trailer };

/// range(0) requests, each with a chunk extension or a trailer of range(1) MB that never ends.
/// Ordinary requests and the server's memory while a crowd of hostile peers runs: five requests, then the server's
/// resident memory, every 200 ms.
struct Crowded {
  std::vector<double> busy;
  double peak = 0;

  void Sample(const Server& server, NetworkTransport& device, const protocol::Session& session,
              std::chrono::seconds duration) {
    const auto began = Clock::now();
    while (Clock::now() - began < duration) {
      const auto more = OrdinaryRequests(device, session, 5);
      busy.insert(busy.end(), more.begin(), more.end());
      peak = std::max(peak, server.Status("VmRSS:"));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }

  void Report(benchmark::State& state, const Server& server, double before, const std::vector<double>& calm) const {
    state.counters["rss_before_MB"] = before / 1024;
    state.counters["rss_peak_MB"] = server.Status("VmHWM:") / 1024;
    state.counters["rss_sampled_peak_MB"] = peak / 1024;
    state.counters["calm_p50_ms"] = Percentile(calm, 0.5);
    state.counters["during_p50_ms"] = Percentile(busy, 0.5);
    state.counters["during_p99_ms"] = Percentile(busy, 0.99);
    state.counters["during_max_ms"] = Percentile(busy, 1);
  }
};

void HostileRequests(benchmark::State& state, Endless endless) {
  const Server server;
  const std::string line = std::string("POST /v1/request HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n") +
                           (endless == Endless::ChunkExtension ? "1;e=" : "1\r\nx\r\n0\r\nX-Trailer: ");
  const std::string filler(1 << 16, 'e');
  const double before = server.Status("VmRSS:");
  std::int64_t pushed = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      test::RawTlsClient attacker(server.process->Port());
      attacker.Push(line);
      std::int64_t sent = 0;
      while (sent < state.range(1) << 20 && attacker.Push(filler)) sent += static_cast<std::int64_t>(filler.size());
      pushed += sent;
    }
  }
  state.counters["rss_before_MB"] = before / 1024;
  state.counters["rss_after_MB"] = server.Status("VmRSS:") / 1024;
  state.counters["rss_peak_MB"] = server.Status("VmHWM:") / 1024;
  state.counters["taken_MB"] = static_cast<double>(pushed) / (1 << 20);  // what the server let the peers send
}
BENCHMARK_CAPTURE(HostileRequests, ChunkExtensions, Endless::ChunkExtension)
    ->Args({10, 300})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(HostileRequests, Trailers, Endless::Trailer)
    ->Args({5, 300})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

/// range(0) connections that have shaken hands and say nothing, against a server limited to range(1) open files.
void HostileIdleConnections(benchmark::State& state) {
  rlimit own{};
  ::getrlimit(RLIMIT_NOFILE, &own);
  own.rlim_cur = own.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &own);
  const Server server(static_cast<rlim_t>(state.range(1)));
  const auto device = server.Device(10);
  const protocol::Session session = Call(*device, "", protocol::SignInAnonymously{});
  const std::vector<double> calm = OrdinaryRequests(*device, session, 200);
  std::vector<std::unique_ptr<test::RawTlsClient>> crowd;
  std::vector<double> busy, fresh;
  double processor = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i)
      crowd.push_back(std::make_unique<test::RawTlsClient>(server.process->Port()));
    const double processorBefore = server.ProcessorSeconds();
    busy = OrdinaryRequests(*device, session, 200);
    // A new device's first request, on a new connection.
    for (int i = 0; i < 20; ++i) {
      const auto began = Clock::now();
      const auto newcomer = server.Device(10);
      try {
        Call(*newcomer, session.token, protocol::GetAccount{});
        fresh.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
      } catch (const Error&) {
        fresh.push_back(1e6);
      }
    }
    processor = server.ProcessorSeconds() - processorBefore;
  }
  state.counters["server_rss_MB"] = server.Status("VmRSS:") / 1024;
  state.counters["calm_p50_ms"] = Percentile(calm, 0.5);
  state.counters["calm_p99_ms"] = Percentile(calm, 0.99);
  state.counters["crowded_p50_ms"] = Percentile(busy, 0.5);
  state.counters["crowded_p99_ms"] = Percentile(busy, 0.99);
  state.counters["new_connection_p50_ms"] = Percentile(fresh, 0.5);
  state.counters["new_connection_max_ms"] = Percentile(fresh, 1);
  state.counters["server_cpu_s"] = processor;
  state.counters["crowd_connected"] =
      static_cast<double>(std::ranges::count_if(crowd, [](const auto& c) { return c->IsOpen(); }));
}
BENCHMARK(HostileIdleConnections)->Args({1100, 1024})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// range(0) clients signing in with the right password, without pause, for range(1) seconds.
void HostileSignIns(benchmark::State& state) {
  const Server server;
  const auto device = server.Device();
  const protocol::Session session = Call(*device, "", protocol::SignInAnonymously{});
  Call(*device, session.token, protocol::LinkPassword{"owner@example.com", "Correct7horse"});
  const std::vector<double> calm = OrdinaryRequests(*device, session, 200);
  std::atomic<bool> going = true;
  std::atomic<int> signedIn = 0, refused = 0;
  std::vector<double> busy;
  for (auto _ : state) {
    std::vector<std::thread> clients;
    for (int i = 0; i < state.range(0); ++i) {
      clients.emplace_back([&] {
        const auto client = server.Device();
        while (going) {
          try {
            Call(*client, "", protocol::SignIn{"owner@example.com", "Correct7horse"});
            ++signedIn;
          } catch (const Error&) {
            ++refused;
          }
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto began = Clock::now();
    while (Clock::now() - began < std::chrono::seconds(state.range(1))) {
      const auto more = OrdinaryRequests(*device, session, 10);
      busy.insert(busy.end(), more.begin(), more.end());
    }
    going = false;
    for (std::thread& client : clients) client.join();
  }
  state.counters["calm_p50_ms"] = Percentile(calm, 0.5);
  state.counters["calm_p99_ms"] = Percentile(calm, 0.99);
  state.counters["during_p50_ms"] = Percentile(busy, 0.5);
  state.counters["during_p99_ms"] = Percentile(busy, 0.99);
  state.counters["during_max_ms"] = Percentile(busy, 1);
  state.counters["sign_ins"] = signedIn.load();
  state.counters["refused_busy"] = refused.load();
}
BENCHMARK(HostileSignIns)->Args({32, 10})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// range(0) connections that each send a body of range(1) MiB steadily, at range(2) KiB a second, for range(3) seconds;
/// one that is refused or closed begins again on a new connection. Meanwhile an ordinary request in a loop, and every
/// second an honest upload of 20 MiB at the link's speed, whose answers count: 503 refused, any other served.
void HostileSlowBodies(benchmark::State& state) {
  const Server server;
  const auto device = server.Device();
  const protocol::Session session = Call(*device, "", protocol::SignInAnonymously{});
  const std::vector<double> calm = OrdinaryRequests(*device, session, 200);
  const std::string header = fmt::format(
      "POST /v1/request HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n",
      state.range(1) << 20);
  const std::string piece(16 << 10, 'a');
  const auto round =
      std::chrono::microseconds(static_cast<std::int64_t>(piece.size()) * 1'000'000 / (state.range(2) << 10));
  const double before = server.Status("VmRSS:");
  std::atomic<bool> going = true;
  std::atomic<std::int64_t> sent = 0, restarts = 0;
  std::atomic<int> uploadsServed = 0, uploadsRefused = 0;
  Crowded crowded;
  for (auto _ : state) {
    std::vector<std::thread> senders;
    constexpr int kThreads = 4;
    for (int t = 0; t < kThreads; ++t) {
      senders.emplace_back([&, t] {
        std::vector<std::unique_ptr<test::RawTlsClient>> peers;
        std::vector<std::int64_t> body;
        for (int i = t; i < state.range(0); i += kThreads) {
          peers.push_back(std::make_unique<test::RawTlsClient>(server.process->Port()));
          peers.back()->Push(header);
          body.push_back(0);
        }
        while (going) {
          const auto began = Clock::now();
          for (std::size_t i = 0; i < peers.size() && going; ++i) {
            if (body[i] >= state.range(1) << 20 || !peers[i]->Push(piece)) {
              ++restarts;
              peers[i] = std::make_unique<test::RawTlsClient>(server.process->Port());
              peers[i]->Push(header);
              body[i] = 0;
              continue;
            }
            body[i] += static_cast<std::int64_t>(piece.size());
            sent += static_cast<std::int64_t>(piece.size());
          }
          std::this_thread::sleep_until(began + round);
        }
      });
    }
    std::thread uploader([&] {
      const std::string upload = fmt::format(
          "POST /v1/request HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
          20 << 20, std::string(20 << 20, 'u'));
      while (going) {
        test::RawTlsClient honest(server.process->Port());
        honest.Send(upload);
        ++(honest.Status() == 503 ? uploadsRefused : uploadsServed);
        std::this_thread::sleep_for(std::chrono::seconds(1));
      }
    });
    crowded.Sample(server, *device, session, std::chrono::seconds(state.range(3)));
    going = false;
    for (std::thread& sender : senders) sender.join();
    uploader.join();
  }
  crowded.Report(state, server, before, calm);
  state.counters["sent_MB"] = static_cast<double>(sent) / (1 << 20);
  state.counters["restarts"] = static_cast<double>(restarts);
  state.counters["uploads_served"] = uploadsServed.load();
  state.counters["uploads_refused"] = uploadsRefused.load();
}
BENCHMARK(HostileSlowBodies)->Args({200, 80, 256, 40})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// One download on a connection of its own: the answer's status, and how much of its body has been read.
struct DownloadPeer {
  explicit DownloadPeer(std::uint16_t port) : peer(port) {}
  /// Reads what has arrived, up to `most` bytes, waiting up to `patience`; false once the answer is whole, refused or
  /// cut.
  bool Read(std::size_t most, std::chrono::milliseconds patience = {}) {
    const bool open = peer.Read(received, most, patience);
    if (status == 0) {
      const std::size_t end = received.find("\r\n\r\n");
      if (end == received.npos) return open;
      status = received.starts_with("HTTP/1.1 ") ? std::stoi(received.substr(9, 3)) : -1;
      const std::size_t length = received.find("Content-Length: ");
      expected = length < end ? std::stoull(received.substr(length + 16)) : 0;
      body = received.size() - end - 4;
      received.clear();
    } else {
      body += received.size();
      received.clear();
    }
    return open && status == 200 && body < expected;
  }
  bool Whole() const { return status == 200 && body >= expected; }

  test::RawTlsClient peer;
  std::string received;
  int status = 0;
  std::size_t expected = 0, body = 0;
};

/// An account stores a file of range(1) MiB, then range(0) connections each download it and read the answer at
/// range(2) KiB a second, for range(3) seconds; one that is refused or cut begins again on a new connection. Meanwhile
/// an ordinary request in a loop, and every two seconds an honest download read at the link's speed, whose answers
/// count: 503 refused, read whole served, any other cut.
void HostileSlowDownloads(benchmark::State& state) {
  const Server server;
  const auto device = server.Device(300);
  const protocol::Session session = Call(*device, "", protocol::SignInAnonymously{});
  const std::string path = "user_data/" + session.account.id + "/large.bin";
  {
    std::string content(static_cast<std::size_t>(state.range(1)) << 20, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 2654435761u >> 13);
    Call(*device, session.token, protocol::Upload{"orvessa", path, EncodeBase64(AsBytes(content))});
  }
  const std::string request = Encode(ToFields(protocol::Request{std::string(protocol::Download::kName), session.token,
                                                                ToFields(protocol::Download{"orvessa", path})}));
  const std::string message = fmt::format(
      "POST /v1/request HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
      request.size(), request);
  const std::vector<double> calm = OrdinaryRequests(*device, session, 200);
  constexpr std::size_t kPiece = 16 << 10;
  const auto round = std::chrono::microseconds(static_cast<std::int64_t>(kPiece) * 1'000'000 / (state.range(2) << 10));
  const double before = server.Status("VmRSS:");
  std::atomic<bool> going = true;
  std::atomic<std::int64_t> restarts = 0, slowRefused = 0, slowCut = 0, slowBegun = 0;
  std::atomic<int> honestServed = 0, honestRefused = 0, honestCut = 0;
  Crowded crowded;
  for (auto _ : state) {
    std::vector<std::thread> readers;
    constexpr int kThreads = 4;
    for (int t = 0; t < kThreads; ++t) {
      readers.emplace_back([&, t] {
        std::vector<std::unique_ptr<DownloadPeer>> downloads;
        auto begin = [&] {
          auto download = std::make_unique<DownloadPeer>(server.process->Port());
          download->peer.Push(message);
          return download;
        };
        for (int i = t; i < state.range(0); i += kThreads) downloads.push_back(begin());
        while (going) {
          const auto began = Clock::now();
          for (std::size_t i = 0; i < downloads.size() && going; ++i) {
            DownloadPeer& download = *downloads[i];
            const int had = download.status;
            if (download.Read(kPiece)) {
              if (had == 0 && download.status == 200) ++slowBegun;
              continue;
            }
            ++restarts;
            ++(download.status == 503 ? slowRefused : slowCut);
            downloads[i] = begin();
          }
          std::this_thread::sleep_until(began + round);
        }
      });
    }
    std::thread honest([&] {
      while (going) {
        DownloadPeer download(server.process->Port());
        download.peer.Push(message);
        const auto began = Clock::now();
        while (download.Read(1 << 20, std::chrono::milliseconds(100)) &&
               Clock::now() - began < std::chrono::seconds(60)) {
        }
        ++(download.Whole() ? honestServed : download.status == 503 ? honestRefused : honestCut);
        std::this_thread::sleep_for(std::chrono::seconds(2));
      }
    });
    crowded.Sample(server, *device, session, std::chrono::seconds(state.range(3)));
    going = false;
    for (std::thread& reader : readers) reader.join();
    honest.join();
  }
  crowded.Report(state, server, before, calm);
  state.counters["slow_begun"] = static_cast<double>(slowBegun);
  state.counters["slow_refused"] = static_cast<double>(slowRefused);
  state.counters["slow_cut"] = static_cast<double>(slowCut);
  state.counters["honest_served"] = honestServed.load();
  state.counters["honest_refused"] = honestRefused.load();
  state.counters["honest_cut"] = honestCut.load();
}
BENCHMARK(HostileSlowDownloads)
    ->Args({40, 64, 64, 30})
    ->Args({200, 64, 64, 40})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace orvessa::cloud
