// orvessa-server as an operator runs it, in a process of its own, on each of its stores.

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include <sstream>

#include "main/admin/admin.h"
#include "platform/cloud/error.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/model/protocol.h"
#include "platform/cloud/network_transport.h"
#include "platform/core/files.h"
#include "platform/core/strings.h"
#include "platform/core/time.h"
#include "platform/net/https.h"
#include "platform/net/net_error.h"
#include "support/raw_tls.h"
#include "support/server_process.h"

namespace orvessa::main {
namespace {

using namespace cloud::protocol;
namespace fs = std::filesystem;

// The store behind the server. Each ServerTest runs once for each kind.
enum class StoreKind { Sqlite, Postgresql };

// Gives each test a folder, a certificate and an empty store of its own. Servers run as separate
// processes, and all that a test starts share its store; this is how a restarted server finds the
// earlier writes and how two servers come to work on one database. Clients reach a server only
// through its port.
class ServerTest : public testing::TestWithParam<StoreKind> {
 protected:
  // One PostgreSQL cluster serves a whole suite; tests are kept apart by databases, not by
  // clusters. The suite owns it until the teardown, which also clears the pointer, so the next
  // suite with this fixture can set up its own.
  static void SetUpTestSuite() { cluster_ = new test::TestCluster("server-test"); }
  static void TearDownTestSuite() { delete std::exchange(cluster_, nullptr); }

  void SetUp() override {
    test::RunCommand(fmt::format("'{}' make-certificate '{}' > /dev/null", ORVESSA_SERVER, folder_.Path().string()));
    certificate_ = ReadFile(folder_.Path() / "server.crt").value_or("");
    if (GetParam() == StoreKind::Postgresql) {
      // If the cluster could not be brought up, its own explanation fails the test here, and the
      // test's body does not run.
      ASSERT_EQ(cluster_->Problem(), "");
      // A database of the test's own, so that each begins empty.
      store_ = cluster_->NewDatabase();
    } else {
      store_ = "sqlite:" + (folder_.Path() / "backend.db").string();
    }
  }

  // Starts a server on the test's store, with `more` behind the usual arguments. A second call in
  // the same test opens the same store again, with all it holds. The process belongs to the
  // returned object.
  std::unique_ptr<test::ServerProcess> Start(std::vector<std::string> more = {}) const {
    const fs::path& folder = folder_.Path();
    std::vector<std::string> arguments{"--store",       store_,
                                       "--certificate", (folder / "server.crt").string(),
                                       "--key",         (folder / "server.key").string(),
                                       "--outbox",      (folder / "outbox").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return std::make_unique<test::ServerProcess>(std::move(arguments));
  }

  // Trusts the test's certificate and nothing else, not even the system's authorities, so a
  // connection succeeds only with a server that holds the matching key.
  std::unique_ptr<cloud::NetworkTransport> Connect(const test::ServerProcess& server) const {
    return std::make_unique<cloud::NetworkTransport>(
        cloud::NetworkTransportOptions{.url = fmt::format("https://127.0.0.1:{}", server.Port()),
                                       .trustedCertificatePem = certificate_,
                                       .trustSystem = false,
                                       .timeoutSeconds = 10});
  }

  /// A result of one star, whose job counts it into the player's progress.
  static Commit Result(const std::string& account, const std::string& device, int index) {
    // The device and the write's number together name the write. Sending the same pair again is a
    // repeat, which the server must answer without applying it twice. The same index also names
    // the document, so the stored ids tell which writes arrived.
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
    // Asks for both things in one request; the answers come in the order of the questions, results
    // first and progress second.
    const auto answers = cloud::Call(transport, session.token,
                                     Read{{{cloud::Selection{user + "/LevelResultLogs"}},
                                           {cloud::Selection::OfDocument(user + "/Progress/BasicProgress")}}});
    std::vector<std::string> ids;
    for (const cloud::StoredDocument& document : answers.at(0).documents.value()) {
      ids.push_back(document.path.substr(document.path.rfind('/') + 1));
    }
    // Sorted, so that the list can be compared with Ids directly.
    std::ranges::sort(ids);
    const auto& progress = answers.at(1).documents.value();
    // An account without a counted play has no progress document yet, which reads as 0.
    return {ids, progress.empty() ? 0 : cloud::FindField(progress.at(0).fields, "playCount")->AsInt()};
  }

  // The ids that the first `count` results have, in sorted order. The four digits make the order
  // of the texts that of the numbers, r0009 before r0010, for up to 10,000 results.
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

// Several devices write without pause while the server is ended, once politely and once by force.
// After a restart on the same store, the stored results are compared with the writes that were
// answered, and then the devices carry on as a queue would, repeats included.
TEST_P(ServerTest, AStoppedOrKilledServerKeepsEveryAcknowledgedWriteAndARepeatAfterItsRestartChangesNothing) {
  constexpr int kDevices = 3;
  for (const int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGKILL");
    auto server = Start();
    // Filled completely before the threads start, which then only read it.
    std::vector<Session> sessions;
    for (int device = 0; device < kDevices; ++device) {
      sessions.push_back(cloud::Call(*Connect(*server), "", SignInAnonymously{}));
    }

    // Devices write one result after another, as their durable queues do, until the server ends under them.
    std::array<std::atomic<int>, kDevices> acknowledged{};
    std::vector<std::thread> devices;
    for (int device = 0; device < kDevices; ++device) {
      // The transport is made here, on the main thread, and then belongs to the device's thread
      // alone. It must connect before the server is ended.
      devices.emplace_back([&, device, transport = std::shared_ptr(Connect(*server))] {
        try {
          // Has no end of its own: the loop is left by the exception that the ending server
          // causes.
          for (int index = 0;; ++index) {
            cloud::Call(*transport, sessions[device].token, Result(sessions[device].account.id, "d", index));
            // Raised only after the answer is in. With r0000 to r0004 answered it stands at 5,
            // which is also the index of the next write.
            acknowledged[device] = index + 1;
          }
        } catch (const cloud::Error& error) {
          // Unavailable tells a device to keep the write and try again later. Another code would
          // make it give up a write that is merely unanswered.
          EXPECT_EQ(error.Code(), cloud::ErrorCode::Unavailable) << error.what();
        }
      });
    }
    const auto started = std::chrono::steady_clock::now();
    // Lets each device get at least 20 answers before the server is ended. The limit of 60 s keeps
    // a stuck server from hanging the test; the check for 20 further down fails then.
    while (std::ranges::any_of(acknowledged, [](const auto& count) { return count < 20; }) &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
      std::this_thread::yield();
    }
    // A stopped server answers what it has applied; a killed one may have applied the write under way.
    EXPECT_EQ(server->End(signal), signal == SIGTERM ? 0 : 128 + SIGKILL);
    // With the server gone, each device's next call fails and its thread ends. The counters are
    // final only after this.
    for (std::thread& device : devices) device.join();

    server = Start();
    // The port is asked of the new process; transports to the old one are of no use now.
    const auto transport = Connect(*server);
    for (int device = 0; device < kDevices; ++device) {
      const Session& session = sessions[device];
      const int answered = acknowledged[device];
      ASSERT_GE(answered, 20);
      const auto [kept, counted] = Stored(*transport, session);
      if (signal == SIGTERM) {
        // After a polite stop the two sides agree exactly: nothing answered is lost, and nothing
        // is stored without an answer.
        EXPECT_EQ(kept, Ids(answered));
      } else {
        // With 23 answers, r0000 to r0022 must be there. r0023 may be there too, if the server was
        // killed between storing it and answering; r0024 cannot be, since it was never sent.
        EXPECT_THAT(kept, testing::AnyOf(testing::Eq(Ids(answered)), testing::Eq(Ids(answered + 1))));
      }
      // The result and its count in the progress must survive together, also for a write that was
      // never answered.
      EXPECT_EQ(counted, static_cast<std::int64_t>(kept.size()));

      // The queue's head is the first write without an answer, which goes again with those behind it.
      const int sent = answered + 10;
      // Begins with the write that may already be stored. With 23 answers, r0023 to r0032 are sent
      // and 33 results must exist, whether r0023 was new or a repeat.
      for (int index = answered; index < sent; ++index) {
        cloud::Call(*transport, session.token, Result(session.account.id, "d", index));
      }
      // Repeats a write that was certainly answered; neither the ids nor the count may change.
      cloud::Call(*transport, session.token, Result(session.account.id, "d", sent - 1));
      const auto [ids, plays] = Stored(*transport, session);
      EXPECT_EQ(ids, Ids(sent));
      EXPECT_EQ(plays, sent);
    }
    EXPECT_EQ(server->End(SIGTERM), 0);
  }
}

TEST_P(ServerTest, OversizedAndMalformedRequestsGetAClearErrorAndHarmNeitherConnectionNorServer) {
  const auto server = Start();
  auto transport = Connect(*server);
  const Session session = cloud::Call(*transport, "", SignInAnonymously{});
  // A bare HTTPS client, because the transport builds its requests itself and could not send the
  // broken ones below.
  net::HttpsClient client({.url = fmt::format("https://localhost:{}", server->Port()),
                           .trustedCertificatePem = certificate_,
                           .trustSystem = false});

  struct Case {
    std::string body;
    int status;
    std::string error;
  };
  // What can be taken in but not understood is answered with status 200 and an error in the body;
  // only the body that is too long, by one byte, is refused by status. In `not json` the n could
  // still begin `null`, so the fault is found at byte 2.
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
  // The path exists but takes no GET; the next one does not exist at all.
  EXPECT_EQ(client.Send("GET", "/v1/request").status, 405);
  EXPECT_EQ(client.Send("POST", "/elsewhere", "{}").status, 404);
  // Goes through the transport and the session opened before the bad requests, which must both
  // still work.
  cloud::Call(*transport, session.token, Result(session.account.id, "d", 0));
  EXPECT_EQ(Stored(*transport, session).first, Ids(1));
  EXPECT_TRUE(server->IsRunning());
}

TEST_P(ServerTest, KeepsAnsweringWhileACrowdOfIdleConnectionsOutnumbersItsOpenFiles) {
  // The crowd's ends of the connections are this process's; it may need a higher limit than the server's.
  rlimit own{};
  ::getrlimit(RLIMIT_NOFILE, &own);
  // Only the soft limit can be raised freely, and no further than the hard one, so a lower hard
  // limit leaves no way to run this test.
  if (own.rlim_max < 1500) GTEST_SKIP() << "this process may not open 1,500 files";
  own.rlim_cur = std::max<rlim_t>(own.rlim_cur, 1500);
  ::setrlimit(RLIMIT_NOFILE, &own);

  // Built directly and not by Start, because it needs the second argument, the server's limit of
  // 1024 open files. The 1100 idle and 100 handshaken connections exceed it, while the 1500
  // allowed to this process leave room for both and for the clients.
  const auto server =
      test::ServerProcess({"--store", store_, "--certificate", (folder_.Path() / "server.crt").string(), "--key",
                           (folder_.Path() / "server.key").string(), "--outbox", (folder_.Path() / "outbox").string()},
                          1024);
  std::vector<std::unique_ptr<test::RawTlsClient>> handshaken;
  // These complete the TLS handshake and then say nothing. The larger crowd below only connects,
  // so the server meets idle clients at both stages.
  for (int i = 0; i < 100; ++i) handshaken.push_back(std::make_unique<test::RawTlsClient>(server.Port()));
  const test::IdleConnections crowd(server.Port(), 1100);
  EXPECT_EQ(crowd.Count(), 1100u) << "the server's queue of connections took them all";
  net::HttpsClient client({.url = fmt::format("https://127.0.0.1:{}", server.Port()),
                           .trustedCertificatePem = certificate_,
                           .trustSystem = false,
                           .timeoutSeconds = 5});
  // Disconnecting after each answer forces a new connection each time, so it is the accepting of
  // newcomers that is tested. The client's timeout gives each request 5 s.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(client.Send("GET", "/health").status, 200);
    client.Disconnect();
  }
  auto transport = Connect(server);
  const Session session = cloud::Call(*transport, "", SignInAnonymously{});
  cloud::Call(*transport, session.token, Result(session.account.id, "d", 0));
  EXPECT_EQ(Stored(*transport, session).first, Ids(1));
}

// Runs the tool here against a server in another process, so each command travels over HTTPS.
// First the commands have to work with the right key and certificate; then each of these is taken
// away or changed in turn, and the command must be refused.
TEST_P(ServerTest, TheOperatorsToolWorksOnTheServerOverHttpsWithTheOperatorKeyAlone) {
  const fs::path key = folder_.Path() / "operator.key";
  const auto server = Start({"--operator-key", key.string()});
  const auto transport = Connect(*server);
  const Session session = cloud::Call(*transport, "", SignInAnonymously{});
  const std::string url = fmt::format("https://127.0.0.1:{}", server->Port());
  const std::string trust = (folder_.Path() / "server.crt").string();
  // Puts the connection's options before the command's words. They are passed for each call, so
  // that the same command can be tried with good and with bad ones.
  const auto admin = [&](std::vector<std::string> words, std::vector<std::string> options, std::string typed = {}) {
    words.insert(words.begin(), options.begin(), options.end());
    std::istringstream input(typed);
    std::ostringstream output;
    RunAdmin(words, {}, input, output);
    return output.str();
  };
  const std::vector<std::string> operating{"--backend", url, "--trust", trust, "--operator-key", key.string()};

  // The server made this file when it started, as the test never wrote it. Only the owner may read
  // or write it.
  EXPECT_EQ(fs::status(key).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  admin({"set-user", "latest", "--role", "Therapist", "--type", "Physician"}, operating);
  const std::string user = "UserData/" + session.account.id;
  const cloud::Map dumped = cloud::ParseJson(admin({"dump", user}, operating)).AsMap();
  EXPECT_EQ(dumped.at(user).AsMap().at("accessRole").AsString(), "Therapist");
  // Read with the user's own session, to show that the operator's change is visible to the app and
  // not just to the tool.
  const auto read = cloud::Call(*transport, session.token, Read{{{cloud::Selection::OfDocument(user)}}});
  EXPECT_EQ(cloud::FindField(read.at(0).documents.value().at(0).fields, "userType")->AsString(), "Physician");

  // A reset link takes the new password from the tool's standard input.
  cloud::Call(*transport, session.token, LinkPassword{"dana@example.com", "Rocket123"});
  cloud::Call(*transport, "", SendResetMail{"dana@example.com"});
  EXPECT_THROW(admin({"follow", "dana@example.com"}, operating), std::runtime_error);
  admin({"follow", "dana@example.com"}, operating, "Brand9new\n");
  // The same account id as before: a new password does not create a new account.
  EXPECT_EQ(cloud::Call(*transport, "", SignIn{"dana@example.com", "Brand9new"}).account.id, session.account.id);

  // Refused: another key, none, an untrusted or plain connection, and files of the server's own folder.
  const fs::path wrong = folder_.Path() / "wrong.key";
  // Readable by its owner alone, like the real key file, so that the two differ in content and not
  // in access.
  WriteFileAtomically(wrong, "0123456789abcdef0123456789abcdef", FileAccess::OwnerOnly);
  // Turns the exception into its message. A command that was carried out gives `done`, so a check
  // for a refusal can also be that this word is absent, where the wording of the error does not
  // matter.
  const auto refusal = [&](std::vector<std::string> words, std::vector<std::string> options) {
    try {
      admin(std::move(words), std::move(options));
      return std::string("done");
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
  };
  EXPECT_THAT(refusal({"dump"}, {"--backend", url, "--trust", trust, "--operator-key", wrong.string()}),
              testing::HasSubstr("The operator key is wrong"));
  EXPECT_THAT(refusal({"dump"}, {"--backend", url, "--trust", trust}), testing::HasSubstr("--operator-key"));
  // Without `--trust` the test's certificate is unknown to the tool, so no connection comes about,
  // although the key is right.
  EXPECT_THAT(refusal({"dump"}, {"--backend", url, "--operator-key", key.string()}),
              testing::HasSubstr("cannot be reached"));
  EXPECT_THAT(refusal({"dump"}, {"--backend", fmt::format("http://127.0.0.1:{}", server->Port()), "--operator-key",
                                 key.string()}),
              testing::Not(testing::HasSubstr("done")));
  // The connection and the key are good here; it is the command itself that is not available from
  // afar.
  EXPECT_THAT(refusal({"get-file", "user_data/x", (folder_.Path() / "out").string()}, operating),
              testing::HasSubstr("only beside the server"));
  // The server's side takes no option that would choose another store or file.
  net::HttpsClient raw({.url = url, .trustedCertificatePem = certificate_, .trustSystem = false});
  const fs::path other = folder_.Path() / "other.db";
  // Carries the right key, trimmed of the file's surrounding white space, so that the arguments
  // are the only reason for a refusal. It is posted directly, since the tool would take
  // `--backend` for itself and not pass it on.
  const cloud::Map forged{{"key", std::string(Trim(ReadFile(key).value()))},
                          {"arguments", cloud::Array{"--backend", "sqlite:" + other.string(), "dump"}}};
  EXPECT_EQ(raw.Send("POST", kOperatorPath, cloud::Encode(forged)).status, 400);
  // The refusal has to come before a store is opened, as opening one could already have created
  // the file.
  EXPECT_FALSE(fs::exists(other));
  // None of the refused commands has changed the user's document.
  EXPECT_EQ(cloud::ParseJson(admin({"dump", user}, operating)).AsMap().at(user), dumped.at(user));

  // A server started without a key takes no operator's commands.
  const auto closed = Start();
  // Both servers use the same store and the tool sends the key that the first accepts, so what
  // differs is only that this server was started without one.
  EXPECT_THAT(refusal({"dump"}, {"--backend", fmt::format("https://127.0.0.1:{}", closed->Port()), "--trust", trust,
                                 "--operator-key", key.string()}),
              testing::Not(testing::HasSubstr("done")));
}

// The generated name replaces the usual number, so a failure tells which store it happened on.
INSTANTIATE_TEST_SUITE_P(, ServerTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgresql),
                         [](const auto& info) { return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgresql"; });

// Starts the server with one command line after another that it cannot use. Each must end with
// status 1 and a message that names the cause, without listening and without repeating the
// password of a connection string.
TEST(ServerCommandLine, RefusesWhatItCannotUseClearlyAndKeepsAPasswordToItself) {
  const TemporaryFolder folder;
  const std::string at = folder.Path().string();
  ASSERT_TRUE(test::RunCommand(fmt::format("'{}' make-certificate '{}/keys'", ORVESSA_SERVER, at)));
  // Kept for comparison: the second attempt to make a certificate must leave this key as it is.
  const std::optional<std::string> key = ReadFile(folder.Path() / "keys/server.key");
  // The shell prints the exit status behind the output, so one text shows both the message and the
  // 1 that it ends with.
  const auto again = test::RunCommand(fmt::format("'{}' make-certificate '{}/keys' 2>&1; echo $?", ORVESSA_SERVER, at));
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->ends_with("\n1")) << *again;
  EXPECT_THAT(*again, testing::HasSubstr("server.key exists already"));
  EXPECT_EQ(ReadFile(folder.Path() / "keys/server.key"), key) << "a pair in use is kept";
  // A plain file cannot have an outbox below it, and the other file breaks off in the middle of
  // its JSON. Two of the cases below use these.
  WriteFileAtomically(folder.Path() / "a-file", "");
  WriteFileAtomically(folder.Path() / "damaged.outbox", "[{");
  const std::string pair = fmt::format("--certificate '{0}/keys/server.crt' --key '{0}/keys/server.key'", at);
  const std::string sqlite = fmt::format("--store 'sqlite:{}/backend.db'", at);
  // Occupies a port for one of the cases below. It has a store of its own, so that the port is all
  // the two servers compete for.
  const auto taken = std::make_unique<test::ServerProcess>(
      std::vector<std::string>{"--store", "sqlite:" + at + "/taken.db", "--certificate", at + "/keys/server.crt",
                               "--key", at + "/keys/server.key"});

  struct Case {
    std::string arguments;
    std::string said;
  };
  // Each entry has one mistake in an otherwise complete command line. Its text is a fragment of
  // the expected message; `ddress` is cut so that it matches with a capital or a small first
  // letter.
  const std::vector<Case> cases{
      {pair, "Give --store, --certificate and --key"},
      {sqlite + " --certificate x", "Give --store, --certificate and --key"},
      {"--store 'mysql:secret' " + pair, "Unknown store \"mysql\""},
      {fmt::format("{} --certificate '{}/none.crt' --key '{}/keys/server.key'", sqlite, at, at), "does not exist"},
      {fmt::format("{0} --certificate '{1}/keys/server.key' --key '{1}/keys/server.key'", sqlite, at), "certificate"},
      {sqlite + " " + pair + " --listen 127.0.0.1:70000", "\"70000\" is no port"},
      {fmt::format("{} {} --listen 127.0.0.1:{}", sqlite, pair, taken->Port()), "ddress"},
      {fmt::format("{} {} --outbox '{}/a-file/outbox'", sqlite, pair, at), "cannot be used"},
      {fmt::format("{} {} --outbox '{}/damaged.outbox'", sqlite, pair, at), "is damaged"},
      {fmt::format("--store 'postgresql:host={}/nowhere dbname=x password=hunter2' {}", at, pair),
       "Cannot connect to PostgreSQL"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.arguments);
    // The last line is the exit status; a server that starts is ended by the time limit.
    const std::string listen = bad.arguments.find("--listen") == std::string::npos ? "--listen 127.0.0.1:0 " : "";
    const auto said =
        test::RunCommand(fmt::format("timeout 20 '{}' {}{} 2>&1; echo $?", ORVESSA_SERVER, listen, bad.arguments));
    ASSERT_TRUE(said);
    // If the server started after all, `timeout` would end it after 20 s with status 124, and this
    // check would fail.
    EXPECT_TRUE(said->ends_with("\n1")) << *said;
    EXPECT_THAT(*said, testing::HasSubstr(bad.said));
    // Checked for all cases, though the password is only in the last.
    EXPECT_THAT(*said, testing::Not(testing::HasSubstr("hunter2")));
    EXPECT_THAT(*said, testing::Not(testing::HasSubstr("Listening")));
  }
  // The attempt to use its port has not disturbed the server that holds it.
  EXPECT_TRUE(taken->IsRunning());
}

using PostgresqlServerTest = ServerTest;

// Restarts the database under a server that stays up while six devices write. The server may
// answer Unavailable for a while, but once PostgreSQL is back each write must be stored and
// counted exactly once.
TEST_P(PostgresqlServerTest, RidesOutARestartOfPostgresqlUnderLoadAndLosesNothing) {
  const auto server = Start();
  constexpr int kDevices = 6;
  constexpr int kResults = 40;
  std::atomic<int> written = 0;
  std::atomic<int> refused = 0;
  std::atomic<bool> restarted = false;
  std::vector<Session> sessions;
  std::vector<std::thread> devices;
  std::array<int, kDevices> counts{};
  for (int device = 0; device < kDevices; ++device) {
    sessions.push_back(cloud::Call(*Connect(*server), "", SignInAnonymously{}));
  }
  // A second loop on purpose: the threads hold references into `sessions`, which would break if
  // the vector still grew.
  for (int device = 0; device < kDevices; ++device) {
    devices.emplace_back([&, device] {
      const auto transport = Connect(*server);
      const Session& session = sessions[device];
      // Each write is repeated until it is answered, as the durable queue does; the devices write on until
      // PostgreSQL is back, so that the restart meets them however fast they are.
      int index = 0;
      // Writes at least 40 results and goes on for as long as the restart takes, so the number
      // differs from device to device.
      for (; index < kResults || !restarted; ++index) {
        for (;;) {
          try {
            cloud::Call(*transport, session.token, Result(session.account.id, "d", index));
            ++written;
            break;
          } catch (const cloud::Error& error) {
            // In a lambda this assertion ends only the device's own thread. Its count then stays
            // 0, and the comparison at the end fails as well.
            ASSERT_EQ(error.Code(), cloud::ErrorCode::Unavailable) << error.what();
            ++refused;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
        }
      }
      // The number of writes answered. Each thread has its own slot, and the slots are read after
      // the join.
      counts[device] = index;
    });
  }
  while (written < kDevices * kResults / 4) std::this_thread::yield();
  // Happens once 60 writes are answered, a quarter of 6 × 40, so the devices are in full swing.
  EXPECT_TRUE(cluster_->Restart());
  // Set whether or not the restart succeeded, because the devices would otherwise never stop.
  restarted = true;
  for (std::thread& device : devices) device.join();

  // Without a refused request the restart passed unnoticed, and the checks below would prove
  // nothing about it.
  EXPECT_GT(refused, 0) << "The restart met no request";
  const auto transport = Connect(*server);
  for (int device = 0; device < kDevices; ++device) {
    const auto [ids, plays] = Stored(*transport, sessions[device]);
    EXPECT_EQ(ids, Ids(counts[device]));
    EXPECT_EQ(plays, counts[device]);
  }
  EXPECT_TRUE(server->IsRunning());
}

TEST_P(PostgresqlServerTest, AfterARestartOfPostgresqlTheNextRequestIsAnswered) {
  // One backend, so that the next request meets the connection that the restart broke.
  const auto server = Start({"--backends", "1"});
  const auto transport = Connect(*server);
  const Session session = cloud::Call(*transport, "", SignInAnonymously{});
  ASSERT_TRUE(cluster_->Restart());
  // Sent once, without the retry loop of the test before. An Unavailable would throw and fail the
  // test, so the server itself has to replace the broken connection within this request.
  cloud::Call(*transport, session.token, Result(session.account.id, "d", 0));
  EXPECT_EQ(Stored(*transport, session).first, Ids(1));
}

// Spreads one account's devices over two servers that share a database, and expects the outcome of
// a single server: each write counted once, spent refresh tokens known to both, and the same
// statistics from either.
TEST_P(PostgresqlServerTest, TwoServersOnOneDatabaseServeTheDevicesOfOneAccountAsOne) {
  const fs::path key = folder_.Path() / "operator.key";
  const std::array servers{Start({"--operator-key", key.string()}), Start({"--operator-key", key.string()})};
  const Session first = cloud::Call(*Connect(*servers[0]), "", SignInAnonymously{});
  // The refresh token that the first server gave works once, on the second too.
  const Session session = cloud::Call(*Connect(*servers[1]), "", RenewSession{first.refreshToken});
  const std::string user = "UserData/" + session.account.id;

  constexpr int kDevices = 6, kWrites = 25;
  const DateTime now = Time::UtcNow();
  std::vector<std::thread> devices;
  std::atomic<int> failures = 0;
  for (int device = 0; device < kDevices; ++device) {
    devices.emplace_back([&, device] {
      // Each device talks to both servers and switches with each write: device 1 sends its first
      // to the second server, the next to the first.
      const std::array transports{Connect(*servers[0]), Connect(*servers[1])};
      for (int index = 0; index < kWrites; ++index) {
        // Unique across the devices, from 0 to 149: write 3 of device 2 is 2 × 25 + 3 = 53.
        const int number = device * kWrites + index;
        // Level, success, day and metric score follow from the number with different periods, 3,
        // 4, 9 and 10, so that the statistics receive a broad mixture. The device and `w` number
        // stay the same in a repeat, by which either server can recognise it.
        const Commit write{
            fmt::format("d{}", device),
            fmt::format("w{}", index),
            {{cloud::MutationKind::Set,
              fmt::format("{}/LevelResultLogs/r{:04}", user, number),
              {{"level", cloud::Map{{"levelId", fmt::format("climb_{}", number % 3)}, {"modeId", "mode_climbing2"}}},
               {"status", number % 4 == 0 ? "Failed" : "Success"},
               {"stars", 1},
               {"playtime", 30.5},
               {"flags", 0},
               {"finishedAt", now.AddDays(-(number % 9)).AddSeconds(-number)},
               {"metrics", cloud::Array{cloud::Map{{"metricId", "climbing_movement_quality"},
                                                   {"score", (number % 10) / 10.0}}}}}}}};
        try {
          cloud::Call(*transports[(device + index) % 2], session.token, write);
          // Now and then the answer is lost, and the device sends the write again through the other server.
          if (index % 4 == 0) cloud::Call(*transports[(device + index + 1) % 2], session.token, write);
        } catch (const cloud::Error&) {
          // Counted and not thrown on, since an exception that leaves a thread ends the whole
          // program.
          ++failures;
        }
      }
    });
  }
  for (std::thread& device : devices) device.join();
  ASSERT_EQ(failures, 0);

  const auto [ids, plays] = Stored(*Connect(*servers[0]), session);
  EXPECT_EQ(ids, Ids(kDevices * kWrites));
  // Each device repeats 7 of its 25 writes, those with an index of 0, 4 and so on to 24. That
  // makes 192 calls for 150 plays.
  EXPECT_EQ(plays, kDevices * kWrites) << "each acknowledged write once, its repeats none";
  // Each server knows what the other's renewals spent: a token two renewals old ends the session.
  const Session second = cloud::Call(*Connect(*servers[0]), "", RenewSession{session.refreshToken});
  cloud::Call(*Connect(*servers[1]), "", RenewSession{second.refreshToken});
  EXPECT_THROW(cloud::Call(*Connect(*servers[0]), "", RenewSession{first.refreshToken}), cloud::Error);

  // The statistics counted play by play on both servers are those that a recount from the stored results gives.
  const std::string url0 = fmt::format("https://127.0.0.1:{}", servers[0]->Port());
  const std::string url1 = fmt::format("https://127.0.0.1:{}", servers[1]->Port());
  const auto admin = [&](const std::string& url, std::vector<std::string> words) {
    const std::vector<std::string> options{
        "--backend", url, "--trust", (folder_.Path() / "server.crt").string(), "--operator-key", key.string()};
    words.insert(words.begin(), options.begin(), options.end());
    std::istringstream input;
    std::ostringstream output;
    RunAdmin(words, {}, input, output);
    return output.str();
  };
  // Collects the account's statistics and alerts into one map by path, read through the given
  // server. Documents with `/Ledger` in their path are left out, so they play no part in the
  // comparison.
  const auto statistics = [&](const std::string& url) {
    cloud::Map documents = cloud::ParseJson(admin(url, {"dump", user + "/Statistics"})).AsMap();
    const cloud::Value alerts = cloud::ParseJson(admin(url, {"dump", user + "/Alerts"}));
    for (const auto& [path, fields] : alerts.AsMap()) documents.emplace(path, fields);
    std::erase_if(documents, [](const auto& document) { return document.first.find("/Ledger") != std::string::npos; });
    return documents;
  };
  // Taken before the recount, while the figures are still those that both servers counted play by
  // play.
  const cloud::Map counted = statistics(url0);
  // Two empty maps would be equal too, so there has to be something to compare.
  EXPECT_GT(counted.size(), 10U);
  admin(url1, {"recount-statistics", session.account.id});
  // The recount ran on the other server, so this one must also show what its neighbour has
  // written.
  EXPECT_EQ(statistics(url0), counted);
}

INSTANTIATE_TEST_SUITE_P(, PostgresqlServerTest, testing::Values(StoreKind::Postgresql),
                         [](const auto&) { return "Postgresql"; });

}  // namespace
}  // namespace orvessa::main
