// A device cut off from the server after its request arrived and before the answer did.

#include "support/backend_test.h"
#include "support/cutting_proxy.h"

namespace orvessa::cloud {
namespace {

class CutOffTest : public test::SceneTest {
 protected:
  CutOffTest() {
    Client::InstallDefault({Device::DataFolder(), server.TransportTo(proxy.Port())});
    Await(Client::Default().Auth().SignInAnonymously());
  }

  test::TestBackend server;
  test::CuttingProxy proxy{server.Listen()};
};

TEST_F(CutOffTest, AWriteWhoseAnswerWasLostIsDeliveredByTheQueueOnceTheServerCanBeReachedAndCountsOnce) {
  const std::string progress = "UserData/u1/Progress/BasicProgress";
  const DocumentReference result = Client::Default().Documents().Collection("UserData/u1/LevelResultLogs").Document();
  proxy.CutNextAnswer();
  const Task<> stored = result.Set({{"level", Map{{"levelId", "climb"}}},
                                    {"status", "Success"},
                                    {"stars", 3},
                                    {"score", 30},
                                    {"playtime", 20.0},
                                    {"flags", 0},
                                    {"arrivedAt", FieldValue::ServerTimestamp}});
  ASSERT_TRUE(RunUntil([&] { return proxy.HasCut(); }, 10));
  RunFor(2);
  // The server kept the write; the device does not know, and keeps it queued.
  EXPECT_FALSE(stored.IsDone());
  EXPECT_EQ(server.Field(progress, "playCount"), 1);
  // A second application would be seen by its later time.
  const Value arrivedAt = server.Field(result.Path(), "arrivedAt");
  ASSERT_FALSE(arrivedAt.IsNull());

  proxy.Restore();
  Await(stored);
  RunFor(1);
  EXPECT_EQ(server.Field(progress, "playCount"), 1);
  EXPECT_EQ(server.Field(progress, "starCount"), 3);
  EXPECT_EQ(server.Field(result.Path(), "arrivedAt"), arrivedAt);
}

}  // namespace
}  // namespace orvessa::cloud
