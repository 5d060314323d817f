// orvessa-server as an operator runs it, in a process of its own, on each of its stores.

#include <atomic>
#include <thread>

#include "platform/cloud/error.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/model/protocol.h"
#include "platform/cloud/network_transport.h"
#include "platform/core/files.h"
#include "platform/net/https.h"
#include "platform/net/net_error.h"
#include "support/server_process.h"

namespace orvessa::main {
namespace {

using namespace cloud::protocol;
namespace fs = std::filesystem;

enum class StoreKind { Sqlite, Postgresql };

class ServerTest : public testing::TestWithParam<StoreKind> {
 protected:
  static void SetUpTestSuite() { cluster_ = new test::TestCluster("server-test"); }
  static void TearDownTestSuite() { delete std::exchange(cluster_, nullptr); }

  void SetUp() override {
    test::RunCommand(fmt::format("'{}' make-certificate '{}' > /dev/null", ORVESSA_SERVER, folder_.Path().string()));
    certificate_ = ReadFile(folder_.Path() / "server.crt").value_or("");
    if (GetParam() == StoreKind::Postgresql) {
      ASSERT_EQ(cluster_->Problem(), "");
      // A database of the test's own, so that each begins empty.
      store_ = cluster_->NewDatabase();
    } else {
      store_ = "sqlite:" + (folder_.Path() / "backend.db").string();
    }
  }

  std::unique_ptr<test::ServerProcess> Start() const {
    const fs::path& folder = folder_.Path();
    return std::make_unique<test::ServerProcess>(std::vector<std::string>{"--store", store_, "--certificate",
                                                                          (folder / "server.crt").string(), "--key",
                                                                          (folder / "server.key").string()});
  }

  std::unique_ptr<cloud::NetworkTransport> Connect(const test::ServerProcess& server) const {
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
  std::string store_;
  static inline test::TestCluster* cluster_ = nullptr;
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
  ASSERT_TRUE(cluster_->Restart());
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
