/*
 * Runs the service in this process over real HTTPS on the local address and checks how it shares
 * its backends among requests, sent as bare HTTP or through cloud::NetworkTransport. Two tests
 * hold something that the service needs, a database lock or a file read, start requests on other
 * threads, see which are answered meanwhile, then let go and collect the outcomes. Letting go has
 * to come before the held requests are collected, or the test would wait for itself. Among the
 * outcomes an error code is a refusal and an empty one a success.
 */
#include <gmock/gmock.h>

#include <condition_variable>
#include <future>

#include "backend/store/sqlite_store.h"
#include "platform/cloud/model/call.h"
#include "platform/sqlite/database.h"
#include "refusal.h"
#include "support/backend_test.h"
#include "support/forwarding_store.h"

namespace orvessa::backend {
namespace {

class ServiceTest : public testing::Test {
 protected:
  ServiceTest()
      : certificate_(net::GenerateSelfSignedCertificate("localhost", {"127.0.0.1"}, "p", 1)),
        service_({.certificate = certificate_}, [] { return Backend::Open(folder_.Path() / "backend.db"); }, 4) {}

  net::HttpResponse Send(std::string_view method, std::string_view target, std::string_view body = {}) {
    return net::HttpsClient(
               {.url = Url(), .trustedCertificatePem = net::CertificatePem(certificate_), .trustSystem = false})
        .Send(method, target, body);
  }
  std::string Url() const { return fmt::format("https://127.0.0.1:{}", service_.Port()); }
  std::unique_ptr<cloud::NetworkTransport> Device() const {
    return std::make_unique<cloud::NetworkTransport>(cloud::NetworkTransportOptions{
        .url = Url(), .trustedCertificatePem = net::CertificatePem(certificate_), .trustSystem = false});
  }

  // One folder serves the fixture's tests, so accounts made by one test may still be in backend.db
  // in the next. Being static, it needs no capture in the constructor's lambda and outlives each
  // test's service.
  static inline TemporaryFolder folder_;
  net::ServerCertificate certificate_;
  Service service_;
};

TEST_F(ServiceTest, AnswersRequestsAndHealthChecksAtTheirPathsOnly) {
  EXPECT_EQ(Send("GET", "/health").body, R"({"status":"ok"})");
  const auto answer = cloud::Decode(Send("POST", "/v1/request", R"({"op": "read", "token": "", "body": {}})").body);
  EXPECT_EQ(cloud::FromValue<cloud::protocol::Response>(answer).error.value().code, cloud::ErrorCode::Unauthenticated);
  EXPECT_EQ(Send("POST", "/v1/request", "{").status, 200) << "a malformed request is the backend's to answer";
  EXPECT_EQ(Send("GET", "/v1/request").status, 405);
  EXPECT_EQ(Send("POST", "/health").status, 405);
  EXPECT_EQ(Send("GET", "/").status, 404);
}

TEST_F(ServiceTest, AnswersReadsAndHealthChecksWhileWritesWaitForTheStore) {
  using namespace cloud::protocol;
  const auto device = Device();
  // Signing in is itself a write, so it has to be done before the lock is taken.
  const Session session = cloud::Call(*device, "", SignInAnonymously{});
  // Another connection to the store holds its lock for writing.
  std::promise<void> held, release;
  // The lambda owns its end of `release` and waits on it with the transaction open. When it
  // returns, the transaction is destroyed before its connection, which gives the lock back.
  std::thread holder([&, released = release.get_future()] {
    sqlite::Database connection(folder_.Path() / "backend.db", sqlite::Durability::Full);
    const sqlite::Transaction transaction(connection, sqlite::Transaction::Mode::Write);
    held.set_value();
    released.wait();
  });
  held.get_future().wait();
  // More writes than the service has backends, each waiting for the lock.
  std::vector<std::future<std::optional<cloud::ErrorCode>>> writes;
  // Six writes meet four backends: if waiting writes could take them all, none would be left for
  // the read below.
  for (int i = 0; i < 6; ++i) {
    writes.push_back(std::async(std::launch::async, [this] {
      return test::Refusal([&] { cloud::Call(*Device(), "", SignInAnonymously{}); });
    }));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // so that they are under way
  auto read = std::async(std::launch::async, [&] { return cloud::Call(*device, session.token, GetAccount{}).id; });
  auto health = std::async(std::launch::async, [&] { return Send("GET", "/health").status; });
  // These are EXPECT and not ASSERT because returning before the join would destroy a running
  // thread object, which ends the process.
  EXPECT_EQ(read.wait_for(std::chrono::seconds(8)), std::future_status::ready) << "the read waited for the writes";
  EXPECT_EQ(health.wait_for(std::chrono::seconds(8)), std::future_status::ready);
  // That the writes still wait shows that the lock was held throughout, so the two answers above
  // did come beside blocked writes.
  for (auto& write : writes) EXPECT_EQ(write.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  release.set_value();
  holder.join();
  EXPECT_EQ(read.get(), session.account.id);
  EXPECT_EQ(health.get(), 200);
  for (auto& write : writes) EXPECT_EQ(write.get(), std::nullopt);
}

TEST_F(ServiceTest, HashesPasswordsInABoundedRoomAndRefusesAtOnceBeyondIt) {
  using namespace cloud::protocol;
  // Unknown addresses, which cost a hashing as known ones do; each its own, so that no wait after failures applies.
  std::vector<std::future<std::optional<cloud::ErrorCode>>> signIns;
  // The sign-ins run at the same time so that they compete for the hashing. How many get in
  // depends on timing, so the checks ask for at least one of each outcome and for the total.
  for (int i = 0; i < 8; ++i) {
    signIns.push_back(std::async(std::launch::async, [this, i] {
      const auto device = Device();
      return test::Refusal(
          [&] { cloud::Call(*device, "", SignIn{fmt::format("nobody{}@example.com", i), "Guessed1password"}); });
    }));
  }
  std::map<std::optional<cloud::ErrorCode>, int> outcomes;
  for (auto& signIn : signIns) ++outcomes[signIn.get()];
  EXPECT_GT(outcomes[cloud::ErrorCode::WrongPassword], 0);
  EXPECT_GT(outcomes[cloud::ErrorCode::TooManyRequests], 0) << "the room for hashing is bounded";
  // A sum of eight leaves no place for a third outcome, such as a sign-in that succeeds or one
  // that fails on the way.
  EXPECT_EQ(outcomes[cloud::ErrorCode::WrongPassword] + outcomes[cloud::ErrorCode::TooManyRequests], 8);
}

/// Holds every file that is read until it is let go, and counts those held.
struct FileGate {
  std::mutex mutex;
  std::condition_variable changed;
  // Goes up with each file read and never down, so at the end it is the number of reads that
  // reached the store, let go or not.
  int held = 0;
  bool isOpen = false;
};

// Each backend opens a store of its own, so the stores share one gate by reference. It must
// outlive the service, and so is declared before it.
class GatedStore final : public test::ForwardingStore {
 public:
  GatedStore(std::unique_ptr<Store> inner, FileGate& gate) : ForwardingStore(std::move(inner)), gate_(gate) {}

  std::optional<std::string> GetFile(std::string_view path) override {
    std::unique_lock lock(gate_.mutex);
    ++gate_.held;
    gate_.changed.notify_all();
    // Waiting gives up the mutex, so further reads can still come in and be counted while this one
    // is held.
    gate_.changed.wait(lock, [this] { return gate_.isOpen; });
    lock.unlock();
    return inner_->GetFile(path);
  }

 private:
  FileGate& gate_;
};

struct NoMail : Mailer {
  void Send(const Mail&) override {}
};

TEST_F(ServiceTest, EveryRequestIsAnsweredWhileWritesWaitInTurnForTheirOnePlace) {
  using namespace cloud::protocol;
  // Two backends: one place for writes, so that each write waits for the one before to free it, among reads.
  const TemporaryFolder folder;
  Service service({.certificate = certificate_}, [&] { return Backend::Open(folder.Path() / "turns.db"); }, 2);
  const auto device = [&] {
    return std::make_unique<cloud::NetworkTransport>(
        cloud::NetworkTransportOptions{.url = fmt::format("https://127.0.0.1:{}", service.Port()),
                                       .trustedCertificatePem = net::CertificatePem(certificate_),
                                       .trustSystem = false});
  };
  // Eight devices with fifteen rounds, each a write and then a read, make 240 requests for the two
  // backends.
  constexpr int kDevices = 8, kRounds = 15;
  std::vector<std::future<int>> devices;
  for (int i = 0; i < kDevices; ++i) {
    devices.push_back(std::async(std::launch::async, [&] {
      const auto transport = device();
      int answered = 0;
      for (int round = 0; round < kRounds; ++round) {
        const Session session = cloud::Call(*transport, "", SignInAnonymously{});
        if (cloud::Call(*transport, session.token, GetAccount{}).id == session.account.id) ++answered;
      }
      return answered;
    }));
  }
  for (auto& answers : devices) {
    // A write that is never given its turn shows up here as a timeout, not as a wrong answer.
    ASSERT_EQ(answers.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "a request was left waiting";
    EXPECT_EQ(answers.get(), kRounds);
  }
}

TEST_F(ServiceTest, DownloadsTakeASmallShareOfTheBackendsAndBeyondAFewWaitingAreRefusedAtOnce) {
  using namespace cloud::protocol;
  FileGate gate;
  const TemporaryFolder folder;
  Service service(
      {.certificate = certificate_},
      [&] {
        return Backend::Open(std::make_unique<GatedStore>(OpenSqliteStore(folder.Path() / "gated.db"), gate),
                             std::make_shared<NoMail>());
      },
      4);
  const auto device = [&] {
    return std::make_unique<cloud::NetworkTransport>(
        cloud::NetworkTransportOptions{.url = fmt::format("https://127.0.0.1:{}", service.Port()),
                                       .trustedCertificatePem = net::CertificatePem(certificate_),
                                       .trustSystem = false});
  };
  const auto owner = device();
  const Session session = cloud::Call(*owner, "", SignInAnonymously{});
  const std::string path = "user_data/" + session.account.id + "/large.bin";
  cloud::Call(*owner, session.token, Upload{"orvessa", path, EncodeBase64(AsBytes(std::string(4096, 'x')))});
  const auto other = device();
  const Session stranger = cloud::Call(*other, "", SignInAnonymously{});

  // More downloads than the service has backends, each held as it reads the file. Every other one carries a member
  // after its operation that holds another, which must not make it count as a read.
  constexpr int kDownloads = 8;
  // Doubled braces are literal ones to fmt, and encoding gives the path and token their quotes.
  // Taken for reads, these downloads could go past the limit on downloads and raise gate.held
  // above one.
  const std::string misleading =
      fmt::format(R"({{"body":{{"bucket":"orvessa","path":{}}},"op":"download","token":{},"zz":{{"op":"read"}}}})",
                  cloud::Encode(path), cloud::Encode(session.token));
  std::vector<std::future<std::optional<cloud::ErrorCode>>> downloads;
  for (int i = 0; i < kDownloads; ++i) {
    downloads.push_back(std::async(std::launch::async, [&, i] {
      if (i % 2 == 0) {
        return test::Refusal([&] { cloud::Call(*device(), session.token, Download{"orvessa", path}); });
      }
      // A request sent as raw text gets its error back inside the response, not as an exception.
      // Both ways are folded into one outcome: the code of a failure, or none.
      std::optional<cloud::ErrorCode> answered;
      const auto refused = test::Refusal([&] {
        const auto response = cloud::FromValue<Response>(cloud::Decode(device()->Send(misleading)));
        if (response.error) answered = response.error->code;
      });
      return refused ? refused : answered;
    }));
  }
  // Polls without waiting and leaves the results in place for get() later. While the gate is shut
  // no download can be completed, so the ones that are ready have failed.
  const auto answered = [&] {
    return std::ranges::count_if(downloads, [](auto& download) {
      return download.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
  };
  // One backend builds a download, four wait, and the rest are refused without a backend.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Eight downloads, less one being built and four waiting, leave three to be refused.
  while (answered() < 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_GE(answered(), 3) << "downloads beyond those waiting were not refused at once";

  // Meanwhile another account's reads and writes, and health checks, are answered.
  auto read = std::async(std::launch::async, [&] { return cloud::Call(*other, stranger.token, GetAccount{}).id; });
  auto write = std::async(std::launch::async,
                          [&] { return test::Refusal([&] { cloud::Call(*device(), "", SignInAnonymously{}); }); });
  EXPECT_EQ(read.wait_for(std::chrono::seconds(8)), std::future_status::ready) << "the read waited for the downloads";
  EXPECT_EQ(write.wait_for(std::chrono::seconds(8)), std::future_status::ready) << "the write waited for the downloads";
  {
    std::lock_guard lock(gate.mutex);
    EXPECT_EQ(gate.held, 1) << "downloads took more than their share of the backends";
    // Set under the mutex, so that a read between its check of isOpen and its sleep cannot miss
    // the change.
    gate.isOpen = true;
  }
  gate.changed.notify_all();
  EXPECT_EQ(read.get(), stranger.account.id);
  EXPECT_EQ(write.get(), std::nullopt);
  std::map<std::optional<cloud::ErrorCode>, int> outcomes;
  for (auto& download : downloads) ++outcomes[download.get()];
  EXPECT_GE(outcomes[cloud::ErrorCode::Unavailable], 3);
  EXPECT_EQ(outcomes[std::nullopt] + outcomes[cloud::ErrorCode::Unavailable], kDownloads) << "none lost otherwise";
  // If three are refused, for example, the other five are built and the count ends at five.
  EXPECT_EQ(gate.held, outcomes[std::nullopt]) << "a refused download was built all the same";
}

TEST_F(ServiceTest, TheTransportSpeaksOnlyHttpsAndTrustsOnlyWhatItIsTold) {
  EXPECT_THROW(cloud::NetworkTransport({.url = "http://127.0.0.1:1"}), cloud::Error);
  // No certificate is given and the system's are not used, so this transport has nothing by which
  // to trust the service.
  cloud::NetworkTransport untrusting({.url = Url(), .trustSystem = false});
  try {
    untrusting.Send("{}");
    ADD_FAILURE() << "an untrusted server was reached";
  } catch (const cloud::Error& error) {
    EXPECT_EQ(error.Code(), cloud::ErrorCode::Unavailable);
    // Unavailable alone could also mean a service that is down; the text tells the two apart.
    EXPECT_THAT(error.what(), testing::HasSubstr("not trusted"));
  }
}

}  // namespace
}  // namespace orvessa::backend
