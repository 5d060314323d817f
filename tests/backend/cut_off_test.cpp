// A device cut off from the server while it sends its request, or after its request arrived and before the answer did.

#include "support/backend_test.h"
#include "support/cutting_proxy.h"

namespace orvessa::cloud {
namespace {

enum class Cut { Request, Answer };

class CutOffTest : public test::SceneTest, public testing::WithParamInterface<Cut> {
 protected:
  CutOffTest() {
    Client::InstallDefault({Device::DataFolder(), server.TransportTo(proxy.Port())});
    Await(Client::Default().Auth().SignInAnonymously());
  }

  test::TestBackend server;
  test::CuttingProxy proxy{server.Listen()};
};

TEST_P(CutOffTest, AWriteCutOffIsDeliveredByTheQueueOnceTheServerCanBeReachedAndCountsOnce) {
  const std::string progress = "UserData/u1/Progress/BasicProgress";
  const DocumentReference result = Client::Default().Documents().Collection("UserData/u1/LevelResultLogs").Document();
  if (GetParam() == Cut::Request) {
    proxy.CutNextRequest();
  } else {
    proxy.CutNextAnswer();
  }
  const Task<> stored = result.Set({{"level", Map{{"levelId", "climb"}}},
                                    {"status", "Success"},
                                    {"stars", 3},
                                    {"score", 30},
                                    {"playtime", 20.0},
                                    {"flags", 0},
                                    {"arrivedAt", FieldValue::ServerTimestamp}});
  ASSERT_TRUE(RunUntil([&] { return proxy.HasCut(); }, 10));
  RunFor(2);
  // The device does not know whether the server has the write, and keeps it queued.
  EXPECT_FALSE(stored.IsDone());
  const Value arrivedAt = server.Field(result.Path(), "arrivedAt");
  if (GetParam() == Cut::Request) {
    EXPECT_TRUE(arrivedAt.IsNull()) << "half a request was applied";
    EXPECT_TRUE(server.Field(progress, "playCount").IsNull());
  } else {
    // The server kept it; a second application would be seen by its later time.
    ASSERT_FALSE(arrivedAt.IsNull());
    EXPECT_EQ(server.Field(progress, "playCount"), 1);
  }

  proxy.Restore();
  Await(stored);
  RunFor(1);
  EXPECT_EQ(server.Field(progress, "playCount"), 1);
  EXPECT_EQ(server.Field(progress, "starCount"), 3);
  if (GetParam() == Cut::Answer) EXPECT_EQ(server.Field(result.Path(), "arrivedAt"), arrivedAt);
}

INSTANTIATE_TEST_SUITE_P(, CutOffTest, testing::Values(Cut::Request, Cut::Answer),
                         [](const auto& info) { return info.param == Cut::Request ? "Request" : "Answer"; });

}  // namespace
}  // namespace orvessa::cloud
