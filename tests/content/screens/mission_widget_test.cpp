#include "people/missions/user_mission_manager.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

class MissionWidgetTest : public test::ScreensTest {
 protected:
  MissionWidgetTest() { LaunchToMainScreen(); }

  static people::UserMissionManager& Missions() { return *people::UserMissionManager::Instance(); }
  /// As a level of the mission had just been played, with this result id.
  static void ReturnFromLevel(const std::string& missionId, const std::string& resultId) {
    Missions().LastPlayedMissionId = missionId;
    Missions().LastPlayedMissionLevel = resultId;
  }
  void Change(const std::string& missionId, cloud::Map fields) {
    server->Merge(UserPath() + "/UserMissions/" + missionId, std::move(fields));
    Settle();
  }
};

TEST_F(MissionWidgetTest, AfterAMissionLevelTheWidgetWaitsForItsResultButNoLongerThanTenSeconds) {
  ASSERT_TRUE(RunUntil([] { return Missions().HasActiveMission(); }));
  const std::string id = Missions().ActiveMission()->missionId;
  Settle();
  EXPECT_TRUE(Shows("Today's mission") && Shows("0%"));

  ReturnFromLevel(id, "log1");
  Change(id, {{"progress", 0.25},
              {"levelResults",
               cloud::Array{cloud::Map{{"id", "level1"}, {"logReference", cloud::Map{{"logId", "log1"}}}}}}});
  EXPECT_TRUE(Shows("25%"));

  ReturnFromLevel(id, "log2");
  Change(id, {{"progress", 0.5}});
  RunFor(9);
  EXPECT_FALSE(Shows("50%"));
  RunFor(1.5);
  EXPECT_TRUE(Shows("50%"));
}

TEST_F(MissionWidgetTest, WithoutAnActiveMissionWithLevelsTheWidgetHides) {
  ASSERT_TRUE(RunUntil([] { return Missions().HasActiveMission(); }));
  Settle();
  ASSERT_TRUE(Shows("Today's mission"));
  Change(Missions().ActiveMission()->missionId, {{"levels", cloud::Array{}}});
  EXPECT_FALSE(Shows("Today's mission"));
}

}  // namespace
}  // namespace orvessa::screens
