/*
 * Joins a mission's level entry with the catalog's level and with the best of the user's results
 * for it. The items of the mission list are drawn from these models alone and need no lookup of
 * their own.
 */
#include "screens/missions/mission_view_model.h"

#include "catalog/catalog_manager.h"

namespace orvessa::screens {

MissionViewModel MissionViewModel::FromUserMissionLevelSpec(const people::UserMission& userMission,
                                                            const people::UserMissionLevelSpec& level) {
  MissionViewModel model{.missionId = userMission.missionId,
                         .levelReference = level.id,
                         .level = catalog::CatalogManager::GetGameExperienceLevelById(level.levelId),
                         .progress = static_cast<float>(userMission.progress),
                         .IsLocked = level.locked,
                         .levelPreferences = {level.settings}};
  const people::UserMissionLevelResult* best = nullptr;
  for (const people::UserMissionLevelResult& result : userMission.levelResults) {
    // A tie keeps the earlier result: with 1, 3 and 3 stars, the first 3 stays.
    if (result.id == level.id && (!best || result.logReference.stars > best->logReference.stars)) best = &result;
  }
  // Being played and having stars are separate: a lone result with 0 stars gives wasPlayed true
  // and achivedStars 0, the same stars as no result at all.
  model.wasPlayed = best != nullptr;
  model.achivedStars = best ? best->logReference.stars : 0;
  return model;
}

std::vector<MissionViewModel> MissionViewModel::FromUserMissions(const people::UserMission& userMission) {
  std::vector<MissionViewModel> models;
  for (const people::UserMissionLevelSpec& level : userMission.levels)
    models.push_back(FromUserMissionLevelSpec(userMission, level));
  return models;
}

}  // namespace orvessa::screens
