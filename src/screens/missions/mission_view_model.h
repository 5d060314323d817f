#pragma once

#include <string>

#include "catalog/data/game_experience_level.h"

namespace orvessa::screens {

/// One level of a mission, as it is shown.
struct MissionViewModel {
  std::string missionId;
  std::string levelReference;                     ///< The id of its entry in the mission.
  catalog::GameExperienceLevel* level = nullptr;  ///< Null when the catalog lacks it.
  int achivedStars = 0;
  float progress = 0;  ///< Of the whole mission.
  bool IsLocked = false;
  bool wasPlayed = false;
  catalog::LevelPreferences levelPreferences;
};

}  // namespace orvessa::screens
