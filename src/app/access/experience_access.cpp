// The questions that AppAccessManager answers about the catalog.

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "app/users/user_manager.h"
#include "catalog/data/game_experience.h"
#include "catalog/data/game_experience_level.h"

namespace orvessa::app {
namespace {

bool Lists(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

// With a mode on the deny list and its game on the allow list, the mode is refused, because the
// walk meets the mode first.
bool AppAccessManager::IsExperienceAllowed(const catalog::GameExperience* experience) const {
  for (; experience; experience = experience->parent) {
    if (UserManager::IsDeveloper() || Lists(appAccess_.gameModeAL, experience->id)) return true;
    if (Lists(appAccess_.gameModeDL, experience->id)) return false;
  }
  return false;
}

bool AppAccessManager::IsExperienceAllowedInTherapyPlan(const catalog::GameExperience* experience) const {
  for (; experience; experience = experience->parent) {
    // Every ancestor must pass by itself here. A mode on the allow list whose game is listed
    // nowhere can be played, but not planned.
    if (!IsExperienceAllowed(experience) || experience->IsDisallowInTrainingPlan()) return false;
    if (UserManager::IsDeveloper()) return true;
    if (Lists(appAccess_.planGameModeDL, experience->id)) return false;
  }
  return true;
}

bool AppAccessManager::IsLevelAllowed(const catalog::GameExperienceLevel& level) const {
  // Until the role is known its deny list is empty, so even developers have to wait for the
  // document.
  return isKnown_ && IsExperienceAllowed(level.gameMode) && !Lists(appAccess_.levelDL, level.id);
}

}  // namespace orvessa::app
