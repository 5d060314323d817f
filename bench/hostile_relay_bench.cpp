// orvessa-relay under hostile peers on this machine's loopback: what it costs the relay, and whether honest players
// still meet and play meanwhile. Each runs once; --benchmark_filter=HostileRelay picks them.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/net/websocket.h"
#include "support/raw_websocket.h"
#include "support/server_process.h"

namespace orvessa::multiplayer {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// `orvessa-relay` on a free loopback port, with its default limits; ended with SIGTERM.
class RelayProcess {
 public:
  RelayProcess() {
    std::vector<std::string> arguments{ORVESSA_RELAY, "--listen", "127.0.0.1:0"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    const int spawned = posix_spawn(&pid_, ORVESSA_RELAY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    output_ = pipe[0];
    if (spawned != 0) throw std::runtime_error("cannot start orvessa-relay");
    // "Relaying on ws://127.0.0.1:PORT/"
    port_ = test::ReadListeningPort(output_, "orvessa-relay", "Relaying on ws://");
  }
  ~RelayProcess() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    ::close(output_);
  }
  RelayProcess(const RelayProcess&) = delete;
  RelayProcess& operator=(const RelayProcess&) = delete;

  std::uint16_t Port() const { return port_; }
  std::string Url() const { return fmt::format("ws://127.0.0.1:{}/", port_); }
  /// A field of /proc/PID/status, in MB.
  double StatusMegabytes(std::string_view field) const {
    std::ifstream status(fmt::format("/proc/{}/status", pid_));
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
  }

 private:
  pid_t pid_ = 0;
  int output_ = -1;
  std::uint16_t port_ = 0;
};

/// A peer that keeps to the rules: it counts the messages of each kind it hears and, as a master, lets everyone in.
class Player {
 public:
  explicit Player(const std::string& url)
      : client_({.url = url},
                {.onOpen = [this](auto, auto&) { Note("open"); },
                 .onBinary =
                     [this](auto, std::span<const std::uint8_t> bytes) {
                       const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                       if (const auto ticket = text.find(R"("ticket":)"); ticket != text.npos) {
                         const std::string number(text.substr(ticket + 9, text.find('}', ticket) - ticket - 9));
                         Send(fmt::format(R"({{"t":"answer","ticket":{},"accept":true}})", number));
                       }
                       const auto kind = text.find(R"("t":")");
                       Note(kind == text.npos ? "" : text.substr(kind + 5, text.find('"', kind + 5) - kind - 5));
                     },
                 .onClose = [this](auto, auto&) { Note("closed"); }}) {}

  void Send(const std::string& text) { client_.Send(std::vector<std::uint8_t>(text.begin(), text.end())); }
  /// Whether at least `count` messages of that kind have come within `within`.
  bool Await(const std::string& kind, int count = 1, std::chrono::milliseconds within = 10s) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, within, [&] { return heard_[kind] >= count; });
  }
  int Count(const std::string& kind) {
    std::lock_guard lock(mutex_);
    return heard_[kind];
  }
  /// Joins `session` and waits to be let in.
  bool Join(const std::string& session) {
    if (!Await("open")) return false;
    Send(fmt::format(R"({{"t":"join","session":"{}","players":8}})", session));
    return Await("welcome");
  }

 private:
  void Note(std::string_view kind) {
    {
      std::lock_guard lock(mutex_);
      ++heard_[std::string(kind)];
    }
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, int, std::less<>> heard_;
  net::WebSocketClient client_;
};

std::string SpawnBoard(std::uint32_t id, int stateAuthority) {
  return fmt::format(R"({{"t":"spawn","object":{{"id":{},"template":"Board","pos":[0,0,0],"rot":[0,0,0,1],)"
                     R"("input":0,"state":{},"props":{{}}}}}})",
                     id, stateAuthority);
}

/// An honest pair meets in a session of its own, and one hears what the other writes: the milliseconds that took, or
/// nothing when they did not meet and play within 10 s each step.
std::optional<double> PairMeets(const std::string& url, const std::string& session) {
  const auto began = Clock::now();
  Player master(url), other(url);
  if (!master.Join(session) || !other.Join(session)) return std::nullopt;
  const std::uint32_t id = 1u << 20;
  master.Send(SpawnBoard(id, 1));
  if (!other.Await("spawned")) return std::nullopt;
  master.Send(fmt::format(R"({{"t":"set","id":{},"props":{{"lap":1}}}})", id));
  if (!other.Await("props")) return std::nullopt;
  return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

/// A master and a rider play for range(0) seconds, the master writing range(1) KB four times a second, while a reader
/// that never reads sits in their session; each time the relay closes it, another takes its place. The relay's memory,
/// how many readers it closed, and whether the rider heard every write.
void HostileRelayReaderThatNeverReads(benchmark::State& state) {
  const RelayProcess relay;
  const double before = relay.StatusMegabytes("VmRSS:");
  Player master(relay.Url()), rider(relay.Url());
  if (!master.Join("race") || !rider.Join("race")) return state.SkipWithError("the pair did not meet");
  const std::uint32_t board = (1u << 20) + 7;
  master.Send(SpawnBoard(board, 1));
  if (!rider.Await("spawned")) return state.SkipWithError("the rider saw no board");
  std::string props;
  for (int i = 0; i < state.range(1); ++i)
    props += fmt::format(R"({}"p{}":"{}")", i ? "," : "", i, std::string(1000, 'a'));
  const std::string write = fmt::format(R"({{"t":"set","id":{},"props":{{{}}}}})", board, props);
  int writes = 0, readers = 0;
  double peak = 0;
  for (auto _ : state) {
    std::unique_ptr<test::RawWebSocket> reader;
    const auto began = Clock::now();
    while (Clock::now() - began < std::chrono::seconds(state.range(0))) {
      if (!reader || master.Count("left") >= readers) {
        reader = std::make_unique<test::RawWebSocket>(
            relay.Port(), test::RawWebSocket::Options{.from = "127.0.0.2", .receiveBuffer = 4096});
        reader->Send(R"({"t":"join","session":"race","players":8})");
        ++readers;
        master.Await("joined", readers);
      }
      master.Send(write);
      ++writes;
      std::this_thread::sleep_for(250ms);
      peak = std::max(peak, relay.StatusMegabytes("VmRSS:"));
    }
  }
  rider.Await("props", writes);
  state.counters["rss_before_MB"] = before;
  state.counters["rss_sampled_peak_MB"] = peak;
  state.counters["rss_peak_MB"] = relay.StatusMegabytes("VmHWM:");
  state.counters["rss_after_MB"] = relay.StatusMegabytes("VmRSS:");
  state.counters["readers"] = readers;
  state.counters["readers_closed"] = master.Count("left");
  state.counters["writes"] = writes;
  state.counters["rider_heard"] = rider.Count("props");
  state.counters["honest_closed"] = master.Count("closed") + rider.Count("closed");
}
BENCHMARK(HostileRelayReaderThatNeverReads)->Args({60, 50})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// range(0) connections that say nothing, or with range(1) each ask for a session of their own: all from one client
/// address, or with range(2) so many from each of several, as a crowd behind many routers would; then an honest pair
/// meets. Whether it did, how long that took, and how many of the crowd's connections the relay took.
void HostileRelayCrowd(benchmark::State& state) {
  rlimit own{};
  ::getrlimit(RLIMIT_NOFILE, &own);
  own.rlim_cur = own.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &own);
  const RelayProcess relay;
  std::vector<std::unique_ptr<test::RawWebSocket>> crowd;
  std::optional<double> met;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      const int address = state.range(2) == 0 ? 0 : i / static_cast<int>(state.range(2));
      crowd.push_back(std::make_unique<test::RawWebSocket>(
          relay.Port(),
          test::RawWebSocket::Options{.from = fmt::format("127.0.{}.{}", 1 + address / 250, 2 + address % 250)}));
      if (state.range(1) != 0) crowd.back()->Send(fmt::format(R"({{"t":"join","session":"s{}","players":8}})", i));
    }
    met = PairMeets(relay.Url(), "race");
  }
  state.counters["pair_met"] = met ? 1 : 0;
  state.counters["pair_ms"] = met.value_or(0);
  state.counters["crowd_opened"] =
      static_cast<double>(std::ranges::count_if(crowd, [](const auto& c) { return c->IsOpen(); }));
  state.counters["relay_rss_MB"] = relay.StatusMegabytes("VmRSS:");
}
BENCHMARK(HostileRelayCrowd)
    ->Args({4100, 0, 0})
    ->Args({4100, 0, 64})
    ->Args({1100, 1, 0})
    ->Args({1100, 1, 64})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace orvessa::multiplayer
