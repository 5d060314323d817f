#pragma once

#include <string>
#include <vector>

#include "catalog/data/game_experience_level.h"
#include "people/missions/user_mission.h"

namespace orvessa::screens {

/// One level of a mission, as it is shown.
struct MissionViewModel {
  std::string missionId;
  std::string levelReference;                     ///< The id of its entry in the mission.
  catalog::GameExperienceLevel* level = nullptr;  ///< Null when the catalog lacks it; then it cannot be played.
  int achivedStars = 0;
  float progress = 0;  ///< Of the whole mission.
  bool IsLocked = false;
  bool wasPlayed = false;
  catalog::LevelPreferences levelPreferences;

  /// One for each of the mission's levels, in order.
  static std::vector<MissionViewModel> FromUserMissions(const people::UserMission& userMission);
  /// Also for an alternative. The stars are those of the best result of this level in the mission.
  static MissionViewModel FromUserMissionLevelSpec(const people::UserMission& userMission,
                                                   const people::UserMissionLevelSpec& level);
};

}  // namespace orvessa::screens
