/*
 * Runs the operator's commands through RunAdmin inside the test's own process, on the data folder
 * that the app's default cloud client is connected to. The fixture signs in first, so that
 * `latest` has an account to find and the tests know the path of its documents. Each test then
 * changes one side and looks at the other: what a command writes must reach the client, and what
 * the client writes must show in the command's output.
 */
#include "main/admin/admin.h"

#include <sstream>

#include "main/backend_link.h"
#include "platform/cloud/client.h"
#include "support/scene_test.h"

namespace orvessa::main {
namespace {

/// The app's own wiring and the operator's tool, on one backend file.
class AdminTest : public test::SceneTest {
 protected:
  // The order counts: the sign-in needs the connected backend, and the path needs the id that the
  // sign-in returns.
  AdminTest() {
    ConnectBackend({});
    userPath = "UserData/" + Await(Auth().SignInAnonymously()).id;
  }

  static cloud::Auth Auth() { return cloud::Client::Default().Auth(); }
  // Puts the data folder in front of the command's own words. `typed` takes the place of standard
  // input, and a failing command throws before any output is returned.
  std::string Admin(std::vector<std::string> arguments, const std::string& typed = "") const {
    arguments.insert(arguments.begin(), {"--data-dir", dataFolder.Path()});
    std::istringstream input(typed);
    std::ostringstream output;
    RunAdmin(arguments, {}, input, output);
    return output.str();
  }

  std::string userPath;
};

TEST_F(AdminTest, ARunningAppHearsOfANewRoleAndOfEditedDocuments) {
  std::string role;
  const Subscription listener = cloud::Client::Default().Documents().Document(userPath).Listen(
      [&](const cloud::DocumentSnapshot& user) { role = user.Find("accessRole")->AsString(); });
  // A role that does not exist and a user that does not exist are both refused with an exception.
  EXPECT_THROW(Admin({"set-user", "latest", "--role", "Typo"}), std::runtime_error);
  EXPECT_THROW(Admin({"set-user", "nobody", "--role", "Therapist"}), std::runtime_error);
  Admin({"set-user", "latest", "--role", "Therapist", "--type", "Physician"});
  Admin({"merge", "AppData/Android", R"({"maintenanceMode": true, "since": {"$time": "2026-01-05"}})"});
  // The listener is called while frames run, so `role` is read only after some have passed.
  RunFor(1);
  EXPECT_EQ(role, "Therapist");

  const cloud::Map dump = cloud::ParseJson(Admin({"dump"})).AsMap();
  EXPECT_EQ(dump.at(userPath).AsMap().at("userType").AsString(), "Physician");
  EXPECT_TRUE(dump.at("AppData/Android").AsMap().at("maintenanceMode").AsBool());
  // The merge did not name this field, so its presence shows that a merge keeps what was there.
  EXPECT_TRUE(dump.at("AppData/Android").AsMap().contains("minAppVersion"));
  EXPECT_EQ(dump.at("AppData/Android").AsMap().at("since").AsString(), "2026-01-05T00:00:00Z");
  EXPECT_EQ(Admin({"check"}), "ok\n");
}

TEST_F(AdminTest, FollowsVerificationAndResetMails) {
  Await(Auth().UpdateEmail("dana@example.com"));
  Await(Auth().SendEmailVerification());
  EXPECT_THAT(Admin({"mail"}), testing::HasSubstr("dana@example.com"));
  Admin({"follow"});
  // The link was followed outside this client, so the signed-in user is fetched again before its
  // flag is read.
  Await(Auth().Reload());
  EXPECT_TRUE(Auth().CurrentUser()->isEmailVerified);

  Await(Auth().SendPasswordResetEmail("dana@example.com"));
  // With nothing typed there is no new password. The refusal must not use up the link, because the
  // next line follows the same one.
  EXPECT_THROW(Admin({"follow", "dana@example.com"}), std::runtime_error);
  Admin({"follow", "dana@example.com"}, "Brand9new\n");
  EXPECT_FALSE(Await(Auth().SignInWithEmailAndPassword("dana@example.com", "Brand9new")).isAnonymous);
}

TEST_F(AdminTest, RecountsStatisticsThatWentWrong) {
  const DateTime finished = Time::UtcNow().AddSeconds(-60);
  Await(cloud::Client::Default()
            .Documents()
            .Collection(userPath + "/LevelResultLogs")
            .Document()
            .Set({{"level", cloud::Map{{"levelId", "climb_1"}, {"modeId", "mode_climbing2"}}},
                  {"status", "Success"},
                  {"playtime", 42.5},
                  {"finishedAt", finished}}));
  RunFor(1);
  // The day comes from the play's own finish time, not from the clock: a play stored at 00:00:30
  // finished yesterday and is counted there.
  const std::string day =
      userPath + "/Statistics/AggregatedResultLevelLogs/Daily/" + finished.ToIso8601().substr(0, 10);
  const std::string counted = cloud::ToJson(cloud::ParseJson(Admin({"get", day})));
  ASSERT_NE(counted.find("42.5"), std::string::npos);
  // Spoils one statistic and removes another, so that the recount has to both overwrite and
  // create.
  Admin({"set", day, R"({"games": {}})"});
  Admin({"delete", userPath + "/Statistics/Insights"});

  EXPECT_EQ(cloud::ParseJson(Admin({"recount-statistics", "latest"})), cloud::Value(cloud::Array{userPath}));
  EXPECT_EQ(cloud::ToJson(cloud::ParseJson(Admin({"get", day}))), counted);
  EXPECT_NE(Admin({"get", userPath + "/Statistics/Insights"}).find("lastActiveDays"), std::string::npos);
}

}  // namespace
}  // namespace orvessa::main
