/*
 * Checks which levels each row of a mission offers: the level itself, an alternative to it, or a
 * choice between them. Rows writes each row as one string, so a whole mission can be compared at
 * once while its locks, results and progress change step by step.
 */
#include <gmock/gmock.h>

#include "screens/missions/user_mission_controller.h"

namespace orvessa::screens {
namespace {

using people::UserMission, people::UserMissionLevelResult;

/// The level references that each row offers.
std::vector<std::string> Rows(const UserMission& mission) {
  const std::vector<MissionViewModel> levels = MissionViewModel::FromUserMissions(mission);
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    std::string row;
    for (const MissionViewModel& level : UserMissionController::RowLevels(mission, levels, i))
      row += (row.empty() ? "" : "|") + level.levelReference;
    rows.push_back(row);
  }
  return rows;
}

UserMissionLevelResult Won(std::string id, int stars = 2) { return {std::move(id), {.stars = stars}, true}; }

TEST(MissionRows, TheChoiceStandsAtTheNewestOpenLevelAndAPlayedAlternativeKeepsItsPlace) {
  UserMission mission{.levels = {{.id = "1"}, {.id = "2"}, {.locked = true, .id = "3"}},
                      .alternateLevels = {{{{.id = "1b"}}}, {{{.id = "2b"}}}, {{{.id = "3b"}}}}};
  EXPECT_THAT(Rows(mission), testing::ElementsAre("1", "2|2b", "3"));
  // Playing 1b makes it stand in for level 1. Row two keeps its choice although 2b was played,
  // because level 3 is still locked.
  mission.levelResults = {Won("1b"), Won("2b")};
  EXPECT_THAT(Rows(mission), testing::ElementsAre("1b", "2|2b", "3"));

  // All open: the last row offers the choice until one of its alternatives is played; a completed mission, the played.
  mission.levels[2].locked = false;
  // Opening level 3 is enough to settle row two on 2b and move the choice to row three.
  EXPECT_THAT(Rows(mission), testing::ElementsAre("1b", "2b", "3|3b"));
  mission.levelResults.push_back(Won("3b", 3));
  mission.progress = 1;
  EXPECT_THAT(Rows(mission), testing::ElementsAre("1b", "2b", "3b"));
  // The 3 stars, unlike the 2 that Won gives by default, show that the result found is the one for
  // 3b.
  EXPECT_EQ(MissionViewModel::FromUserMissionLevelSpec(mission, mission.alternateLevels[2].levels[0]).achivedStars, 3);
}

}  // namespace
}  // namespace orvessa::screens
