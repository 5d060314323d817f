/*
 * Answers questions about a mission from its level list and results, and waits for the next level
 * to open. The mission itself is never changed: the wait polls the manager for newer copies until
 * one shows another unlocked level, is completed, or the checks run out.
 */
#include "people/missions/user_mission.h"

#include <algorithm>

#include "people/missions/user_mission_manager.h"

namespace orvessa::people {
namespace {

constexpr double kProperPlaySeconds = 10;
constexpr int kUnlockChecks = 50;
constexpr double kUnlockCheckSeconds = 0.1;

// The parameters are taken by value because the coroutine outlives the call. If the manager is
// absent or no longer knows the mission, the last copy seen stays in use.
Task<std::optional<UserMissionLevelSpec>> AwaitNextLevel(UserMissionPtr mission, std::string playedLevelId) {
  for (int check = 0; check < kUnlockChecks; ++check) {
    if (const auto manager = UserMissionManager::Instance()) {
      if (auto newest = manager->GetMissionById(mission->missionId)) mission = std::move(newest);
    }
    if (mission->hasCompleted()) break;
    // Fetched anew in each round, as the pointer leads into `mission`, which the next round may
    // replace. The co_return copies the level.
    const UserMissionLevelSpec* level = mission->GetLastUnlocked();
    if (level && level->id != playedLevelId) co_return *level;
    co_await RealSeconds(kUnlockCheckSeconds);
  }
  co_return std::nullopt;
}

}  // namespace

// Searches from the back: with open, open, locked, it gives the second level. The pointer is valid
// only as long as this mission's level list.
const UserMissionLevelSpec* UserMission::GetLastUnlocked() const {
  const auto level = std::find_if(levels.rbegin(), levels.rend(), [](const auto& each) { return !each.locked; });
  return level != levels.rend() ? &*level : nullptr;
}

bool UserMission::HasLockedLevel() const {
  return !hasCompleted() && std::ranges::any_of(levels, &UserMissionLevelSpec::locked);
}

bool UserMission::HasResultForLogId(std::string_view logId) const {
  return std::ranges::any_of(levelResults, [&](const auto& result) { return result.logReference.logId == logId; });
}

// A failed play of 10 seconds counts and one of 9.9 does not; plays are not added up.
bool UserMission::HasProperlyPlayed(std::string_view levelRefId) const {
  return std::ranges::any_of(levelResults, [&](const auto& result) {
    return result.id == levelRefId && (result.success || result.logReference.playtime >= kProperPlaySeconds);
  });
}

bool UserMission::IsLastOpenLevel(std::string_view levelRefId) const {
  // Also keeps `size() - 2` from wrapping around. With five levels, the one at index 3 is
  // compared.
  if (levels.size() < 2) return false;
  const auto isIt = [&](const UserMissionLevelSpec& level) { return level.id == levelRefId; };
  return isIt(levels[levels.size() - 2]) ||
         (!alternateLevels.empty() && std::ranges::any_of(alternateLevels.back().levels, isIt));
}

// The task works on its own copy, so this mission may be destroyed while it waits.
Task<std::optional<UserMissionLevelSpec>> UserMission::GetNextLevelAfter(std::string missionLevelId) const {
  return AwaitNextLevel(std::make_shared<const UserMission>(*this), std::move(missionLevelId));
}

}  // namespace orvessa::people
