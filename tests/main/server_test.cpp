// orvessa-server as an operator runs it, in a process of its own, on each of its stores.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "platform/cloud/error.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/model/protocol.h"
#include "platform/cloud/network_transport.h"
#include "platform/core/files.h"
#include "platform/net/https.h"
#include "platform/net/net_error.h"

namespace orvessa::main {
namespace {

using namespace cloud::protocol;
namespace fs = std::filesystem;

/// The output of a command, or nullopt when it failed.
std::optional<std::string> RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
  if (::pclose(pipe) != 0) return std::nullopt;
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

/// `orvessa-server` on a free loopback port; ended with SIGTERM unless the test ends it otherwise.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {ORVESSA_SERVER, "--listen", "127.0.0.1:0"});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    const int spawned = posix_spawn(&pid_, ORVESSA_SERVER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    output_ = pipe[0];
    if (spawned != 0) throw std::runtime_error("cannot start orvessa-server");
    // "Listening on https://127.0.0.1:PORT"
    std::string line;
    while (line.find('\n') == std::string::npos) {
      pollfd ready{output_, POLLIN, 0};
      char byte = 0;
      if (::poll(&ready, 1, 30'000) <= 0 || ::read(output_, &byte, 1) != 1) {
        throw std::runtime_error("orvessa-server did not start listening: " + line);
      }
      line.push_back(byte);
    }
    const auto colon = line.rfind(':');
    if (!line.starts_with("Listening on https://") || colon == std::string::npos) {
      throw std::runtime_error("orvessa-server said: " + line);
    }
    port_ = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
  }
  ~ServerProcess() {
    if (pid_ > 0) End(SIGTERM);
    ::close(output_);
  }

  std::uint16_t Port() const { return port_; }
  bool IsRunning() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
  /// Sends the signal and gives the exit status, or 128 + the signal that ended the process.
  int End(int signal) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(std::exchange(pid_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = 0;
  int output_ = -1;
  std::uint16_t port_ = 0;
};

enum class StoreKind { Sqlite, Postgresql };

/// A throw-away PostgreSQL cluster of the test suite's own, which a test may restart.
struct Cluster {
  fs::path folder;
  std::string conninfo;
  std::string error;
};

class ServerTest : public testing::TestWithParam<StoreKind> {
 protected:
  static void SetUpTestSuite() {
    cluster_ = new Cluster{fs::temp_directory_path() / fmt::format("orvessa-server-test-{}", ::getpid())};
    const auto conninfo = RunCommand(fmt::format("tools/postgresql-cluster start '{}'", cluster_->folder.string()));
    if (conninfo) {
      cluster_->conninfo = *conninfo;
    } else {
      cluster_->error = "tools/postgresql-cluster could not start PostgreSQL; see its message above";
    }
  }
  static void TearDownTestSuite() {
    RunCommand(fmt::format("tools/postgresql-cluster stop '{}'", cluster_->folder.string()));
    delete std::exchange(cluster_, nullptr);
  }

  void SetUp() override {
    RunCommand(fmt::format("'{}' make-certificate '{}' > /dev/null", ORVESSA_SERVER, folder_.Path().string()));
    certificate_ = ReadFile(folder_.Path() / "server.crt").value_or("");
    if (GetParam() == StoreKind::Postgresql) {
      ASSERT_TRUE(cluster_->error.empty()) << cluster_->error;
      // A database of the test's own, so that each begins empty.
      database_ = fmt::format("test_{}", ++databases_);
      ASSERT_TRUE(RunCommand(fmt::format("psql -q '{}' -c 'CREATE DATABASE {}'", cluster_->conninfo, database_)));
    }
  }

  std::string StoreOption() const {
    if (GetParam() == StoreKind::Sqlite) return "sqlite:" + (folder_.Path() / "backend.db").string();
    std::string conninfo = cluster_->conninfo;
    return "postgresql:" + conninfo.replace(conninfo.find("/postgres?"), 10, "/" + database_ + "?");
  }

  std::unique_ptr<ServerProcess> Start() const {
    const fs::path& folder = folder_.Path();
    return std::make_unique<ServerProcess>(std::vector<std::string>{"--store", StoreOption(), "--certificate",
                                                                    (folder / "server.crt").string(), "--key",
                                                                    (folder / "server.key").string()});
  }

  std::unique_ptr<cloud::NetworkTransport> Connect(const ServerProcess& server) const {
    return std::make_unique<cloud::NetworkTransport>(
        cloud::NetworkTransportOptions{.url = fmt::format("https://127.0.0.1:{}", server.Port()),
                                       .trustedCertificatePem = certificate_,
                                       .trustSystem = false,
                                       .timeoutSeconds = 10});
  }

  /// A result of one star, whose job counts it into the player's progress.
  static Commit Result(const std::string& account, const std::string& device, int index) {
    return Commit{device,
                  fmt::format("w{}", index),
                  {{cloud::MutationKind::Set,
                    fmt::format("UserData/{}/LevelResultLogs/r{:04}", account, index),
                    {{"level", cloud::Map{{"levelId", "climb"}}},
                     {"status", "Success"},
                     {"stars", 1},
                     {"score", 10},
                     {"playtime", 1.0},
                     {"flags", 0}}}}};
  }

  /// The ids of the account's results, and how many plays its progress counts.
  static std::pair<std::vector<std::string>, std::int64_t> Stored(cloud::Transport& transport, const Session& session) {
    const std::string user = "UserData/" + session.account.id;
    const auto answers = cloud::Call(transport, session.token,
                                     Read{{{cloud::Selection{user + "/LevelResultLogs"}},
                                           {cloud::Selection::OfDocument(user + "/Progress/BasicProgress")}}});
    std::vector<std::string> ids;
    for (const cloud::StoredDocument& document : answers.at(0).documents.value()) {
      ids.push_back(document.path.substr(document.path.rfind('/') + 1));
    }
    std::ranges::sort(ids);
    const auto& progress = answers.at(1).documents.value();
    return {ids, progress.empty() ? 0 : cloud::FindField(progress.at(0).fields, "playCount")->AsInt()};
  }

  static std::vector<std::string> Ids(int count) {
    std::vector<std::string> ids;
    for (int index = 0; index < count; ++index) ids.push_back(fmt::format("r{:04}", index));
    return ids;
  }

  TemporaryFolder folder_;
  std::string certificate_;
  std::string database_;
  static inline Cluster* cluster_ = nullptr;
  static inline int databases_ = 0;
};

TEST_P(ServerTest, AKilledServerKeepsEveryAcknowledgedWriteAndARepeatAfterItsRestartChangesNothing) {
  auto server = Start();
  auto transport = Connect(*server);
  const Session session = cloud::Call(*transport, "", SignInAnonymously{});

  // A device writes one result after another, as its durable queue does, until the server dies under it.
  std::atomic<int> acknowledged = 0;
  std::thread device([&] {
    try {
      for (int index = 0;; ++index) {
        cloud::Call(*transport, session.token, Result(session.account.id, "d", index));
        acknowledged = index + 1;
      }
    } catch (const cloud::Error& error) {
      EXPECT_EQ(error.Code(), cloud::ErrorCode::Unavailable) << error.what();
    }
  });
  while (acknowledged < 40) std::this_thread::yield();
  EXPECT_EQ(server->End(SIGKILL), 128 + SIGKILL);
  device.join();

  // The queue's head is the first write without an answer; it may or may not have been kept.
  const int sent = acknowledged + 10;
  server = Start();
  transport = Connect(*server);
  for (int index = acknowledged; index < sent; ++index) {
    cloud::Call(*transport, session.token, Result(session.account.id, "d", index));
  }
  cloud::Call(*transport, session.token, Result(session.account.id, "d", sent - 1));
  const auto [ids, plays] = Stored(*transport, session);
  EXPECT_EQ(ids, Ids(sent));
  EXPECT_EQ(plays, sent);
  EXPECT_EQ(server->End(SIGTERM), 0);
}

TEST_P(ServerTest, OversizedAndMalformedRequestsGetAClearErrorAndHarmNeitherConnectionNorServer) {
  const auto server = Start();
  auto transport = Connect(*server);
  const Session session = cloud::Call(*transport, "", SignInAnonymously{});
  net::HttpsClient client({.url = fmt::format("https://localhost:{}", server->Port()),
                           .trustedCertificatePem = certificate_,
                           .trustSystem = false});

  struct Case {
    std::string body;
    int status;
    std::string error;
  };
  const std::vector<Case> cases{
      {"not json", 200, R"("code":"InvalidArgument","message":"Malformed request: not valid JSON at byte 2")"},
      {fmt::format(R"({{"op":"read","token":"{}","body":{{"interests":[{{"selection":7}}]}}}})", session.token), 200,
       R"("code":"InvalidArgument")"},
      {R"({"op":"format the disk","token":"","body":{}})", 200, R"(Unknown request \"format the disk\")"},
      {std::string(kMaxRequestBytes + 1, ' '), 413, ""},
  };
  for (const Case& bad : cases) {
    const net::HttpResponse answer = client.Send("POST", "/v1/request", bad.body);
    EXPECT_EQ(answer.status, bad.status) << bad.body.substr(0, 80);
    EXPECT_NE(answer.body.find(bad.error), std::string::npos) << answer.body;
    // The same client goes on, on this connection or, after a refusal that closed it, on a new one.
    EXPECT_EQ(client.Send("GET", "/health").status, 200);
  }
  EXPECT_EQ(client.Send("GET", "/v1/request").status, 405);
  EXPECT_EQ(client.Send("POST", "/elsewhere", "{}").status, 404);
  cloud::Call(*transport, session.token, Result(session.account.id, "d", 0));
  EXPECT_EQ(Stored(*transport, session).first, Ids(1));
  EXPECT_TRUE(server->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(, ServerTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgresql),
                         [](const auto& info) { return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgresql"; });

using PostgresqlServerTest = ServerTest;

TEST_P(PostgresqlServerTest, RidesOutARestartOfPostgresqlUnderLoadAndLosesNothing) {
  const auto server = Start();
  constexpr int kDevices = 6;
  constexpr int kResults = 40;
  std::atomic<int> written = 0;
  std::atomic<int> refused = 0;
  std::vector<Session> sessions;
  std::vector<std::thread> devices;
  for (int device = 0; device < kDevices; ++device) {
    sessions.push_back(cloud::Call(*Connect(*server), "", SignInAnonymously{}));
  }
  for (int device = 0; device < kDevices; ++device) {
    devices.emplace_back([&, device] {
      const auto transport = Connect(*server);
      const Session& session = sessions[device];
      // Each write is repeated until it is answered, as the durable queue does.
      for (int index = 0; index < kResults; ++index) {
        for (;;) {
          try {
            cloud::Call(*transport, session.token, Result(session.account.id, "d", index));
            ++written;
            break;
          } catch (const cloud::Error& error) {
            ASSERT_EQ(error.Code(), cloud::ErrorCode::Unavailable) << error.what();
            ++refused;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
        }
      }
    });
  }
  while (written < kDevices * kResults / 4) std::this_thread::yield();
  ASSERT_TRUE(RunCommand(fmt::format("tools/postgresql-cluster restart '{}'", cluster_->folder.string())));
  for (std::thread& device : devices) device.join();

  EXPECT_GT(refused, 0) << "The restart came too late to meet a request";
  const auto transport = Connect(*server);
  for (const Session& session : sessions) {
    const auto [ids, plays] = Stored(*transport, session);
    EXPECT_EQ(ids, Ids(kResults));
    EXPECT_EQ(plays, kResults);
  }
  EXPECT_TRUE(server->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(, PostgresqlServerTest, testing::Values(StoreKind::Postgresql),
                         [](const auto&) { return "Postgresql"; });

}  // namespace
}  // namespace orvessa::main
