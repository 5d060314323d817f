#pragma once

#include "backend/missions/mission_document.h"
#include "backend/workspace.h"

namespace orvessa::backend {

/// Where the default missions come from: "MissionPools/Default", seeded from `data/backend/`.
inline constexpr std::string_view kDefaultMissionPool = "MissionPools/Default";

/// What a new mission is made of, and how.
struct MissionRequest {
  int levelChoices = 2;            ///< Levels offered at each position: the level and its alternatives.
  int offset = 0;                  ///< Missions made before for the same player; the next one starts further on.
  std::optional<cloud::Map> plan;  ///< A training plan's fields, when the mission is to follow that plan.
  std::string planId;
};

/// Composes a new, active mission of the day `now` falls on. From a plan it takes the plan's active levels, in the
/// order of their ids, a position of `levelChoices` levels at a time, and the settings of each level's game; a plan
/// without levels takes the default pool's levels of its games, and one whose games the pool lacks the whole pool.
/// The pool gives the positions and the length. Throws `cloud::Error` when no level at all can be found.
MissionDocument ComposeMission(const Workspace& workspace, const MissionRequest& request);

/// Marks as expired the active missions of the collection whose day is over; a completed one is kept for at least an
/// hour after it was completed, so that its player still sees it done. Returns those that stay active.
std::vector<std::string> ExpireDueMissions(Workspace& workspace, const std::string& collection);

/// Marks every active mission of the collection as expired, or those of the plan when one is named.
void ExpireActiveMissions(Workspace& workspace, const std::string& collection,
                          std::optional<std::string_view> planId = {});

/// Adds a new mission to the collection and gives its id.
std::string StoreMission(Workspace& workspace, const std::string& collection, const MissionDocument& mission);

}  // namespace orvessa::backend
