#include <gmock/gmock.h>

#include <future>

#include "backend/store/sqlite_store.h"
#include "platform/cloud/model/call.h"
#include "refusal.h"
#include "support/backend_test.h"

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
  const Session session = cloud::Call(*device, "", SignInAnonymously{});
  // Another connection to the store holds its lock for writing.
  std::promise<void> held, release;
  std::thread holder([&, released = release.get_future()] {
    OpenSqliteStore(folder_.Path() / "backend.db")->Transact(Store::Mode::Write, [&] {
      held.set_value();
      released.wait();
    });
  });
  held.get_future().wait();
  // More writes than the service has backends, each waiting for the lock.
  std::vector<std::future<std::optional<cloud::ErrorCode>>> writes;
  for (int i = 0; i < 6; ++i) {
    writes.push_back(std::async(std::launch::async, [this] {
      return test::Refusal([&] { cloud::Call(*Device(), "", SignInAnonymously{}); });
    }));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // so that they are under way
  auto read = std::async(std::launch::async, [&] { return cloud::Call(*device, session.token, GetAccount{}).id; });
  auto health = std::async(std::launch::async, [&] { return Send("GET", "/health").status; });
  EXPECT_EQ(read.wait_for(std::chrono::seconds(8)), std::future_status::ready) << "the read waited for the writes";
  EXPECT_EQ(health.wait_for(std::chrono::seconds(8)), std::future_status::ready);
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
  EXPECT_EQ(outcomes[cloud::ErrorCode::WrongPassword] + outcomes[cloud::ErrorCode::TooManyRequests], 8);
}

TEST_F(ServiceTest, TheTransportSpeaksOnlyHttpsAndTrustsOnlyWhatItIsTold) {
  EXPECT_THROW(cloud::NetworkTransport({.url = "http://127.0.0.1:1"}), cloud::Error);
  cloud::NetworkTransport untrusting({.url = Url(), .trustSystem = false});
  try {
    untrusting.Send("{}");
    ADD_FAILURE() << "an untrusted server was reached";
  } catch (const cloud::Error& error) {
    EXPECT_EQ(error.Code(), cloud::ErrorCode::Unavailable);
    EXPECT_THAT(error.what(), testing::HasSubstr("not trusted"));
  }
}

}  // namespace
}  // namespace orvessa::backend
