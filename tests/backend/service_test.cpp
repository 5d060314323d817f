#include <gmock/gmock.h>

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
