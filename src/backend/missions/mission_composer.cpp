/*
 * Builds a mission document from the stored level pool or a training plan, and retires stored
 * missions by changing their status. Candidate positions are picked and grouped first, then
 * rotated by the request's offset, and the leading ones become the mission's levels. Composing
 * only reads the workspace and returns the document; nothing is kept until it is stored as a
 * separate step. Storing expires no earlier mission, so a caller that wants a single active one
 * has to expire the others itself.
 */
#include "backend/missions/mission_composer.h"

#include <algorithm>

#include "platform/cloud/model/path.h"

namespace orvessa::backend {
namespace {

using cloud::Error;
using cloud::ErrorCode;

// Grace period for a finished mission: one finished at 23:30 UTC stays active past midnight, until
// 00:30.
constexpr double kCompletedKeptSeconds = 3600;

struct PoolPosition {
  std::vector<std::string> levels;  ///< The level first, then its alternatives.
};
BOOST_DESCRIBE_STRUCT(PoolPosition, (), (levels))

struct Pool {
  int length = 3;
  std::vector<PoolPosition> positions;
};
BOOST_DESCRIBE_STRUCT(Pool, (), (length, positions))

struct PlanGame {
  std::vector<std::string> modes;
  std::map<std::string, std::string> settings;
};
BOOST_DESCRIBE_STRUCT(PlanGame, (), (modes, settings))

struct PlanLevel {
  std::string levelId;
  std::string status = "Active";
};
BOOST_DESCRIBE_STRUCT(PlanLevel, (), (levelId, status))

struct Plan {
  std::map<std::string, PlanGame> games;
  std::map<std::string, PlanLevel> levels;
};
BOOST_DESCRIBE_STRUCT(Plan, (), (games, levels))

/// Level ids begin with their game's own word, and so do game ids: "hover_reef_run" is of "hover_boots".
std::string_view GameWord(std::string_view id) { return id.substr(0, id.find('_')); }

// The first game in key order that has modes and shares the level's word wins. The pointer refers
// into `plan` and is valid only as long as that is; null means no such game.
const PlanGame* GameOf(const Plan& plan, std::string_view levelId) {
  for (const auto& [gameId, game] : plan.games) {
    if (!game.modes.empty() && GameWord(gameId) == GameWord(levelId)) return &game;
  }
  return nullptr;
}

std::vector<PoolPosition> PositionsOf(const Pool& pool, const std::optional<Plan>& plan, std::size_t choices) {
  if (!plan) return pool.positions;
  std::vector<PoolPosition> positions;
  for (const auto& [key, level] : plan->levels) {
    if (level.status != "Active" || level.levelId.empty()) continue;
    // Active plan levels are packed in key order, `choices` to a position: five levels with two
    // choices give groups of 2, 2 and 1, the first of each being the main level.
    if (positions.empty() || positions.back().levels.size() >= choices) positions.emplace_back();
    positions.back().levels.push_back(level.levelId);
  }
  if (!positions.empty()) return positions;
  // Works on a copy, because the untouched pool is still the fallback below. If a position's first
  // level is dropped, its next alternative moves up to be the main one.
  for (PoolPosition position : pool.positions) {
    std::erase_if(position.levels, [&](const std::string& levelId) { return !GameOf(*plan, levelId); });
    if (!position.levels.empty()) positions.push_back(std::move(position));
  }
  return positions.empty() ? pool.positions : positions;
}

MissionLevel MakeLevel(std::string id, const std::string& levelId, const std::optional<Plan>& plan) {
  MissionLevel level{.locked = false, .id = std::move(id), .levelId = levelId};
  if (const PlanGame* game = plan ? GameOf(*plan, levelId) : nullptr) level.settings = game->settings;
  return level;
}

/// "2026-01-05", in UTC.
std::string DayOf(DateTime time) { return time.ToUtc().ToIso8601().substr(0, 10); }

// Comparing days as text works because year, month and day run from largest to smallest at fixed
// width. A mission of today is never due, even when finished.
bool IsDue(const MissionDocument& mission, DateTime now) {
  const std::string day = mission.typeMeta.day.empty() ? DayOf(mission.createdAt) : mission.typeMeta.day;
  if (day >= DayOf(now)) return false;
  return !mission.finishedAt || mission.finishedAt->AddSeconds(kCompletedKeptSeconds) <= now;
}

std::vector<cloud::StoredDocument> ActiveMissionsIn(const Workspace& workspace, const std::string& collection) {
  return workspace.Find({.collection = collection, .filters = {{"status", cloud::Comparison::Equal, kMissionActive}}});
}

}  // namespace

MissionDocument ComposeMission(const Workspace& workspace, const MissionRequest& request) {
  const auto pool = cloud::FromFields<Pool>(workspace.Get(kDefaultMissionPool).value_or(cloud::Map()));
  const std::optional<Plan> plan = request.plan ? std::optional(cloud::FromFields<Plan>(*request.plan)) : std::nullopt;
  const auto choices = static_cast<std::size_t>(std::clamp(request.levelChoices, 1, 4));
  std::vector<PoolPosition> positions = PositionsOf(pool, plan, choices);
  // The code below takes `front()` of each position, which is undefined for an empty one.
  std::erase_if(positions, [](const PoolPosition& position) { return position.levels.empty(); });
  if (positions.empty()) throw Error(ErrorCode::FailedPrecondition, "There are no levels to make a mission of");
  const auto length = std::min(positions.size(), static_cast<std::size_t>(std::max(pool.length, 1)));
  // Each mission begins where the one before it ended.
  const std::size_t start = static_cast<std::size_t>(std::max(request.offset, 0)) * length % positions.size();
  // With 7 positions and length 3, offset 2 starts at index 6 and wraps to 0 and 1.
  std::ranges::rotate(positions, positions.begin() + static_cast<std::ptrdiff_t>(start));

  MissionDocument mission{.createdAt = workspace.Now()};
  mission.typeMeta.day = DayOf(workspace.Now());
  mission.strategyMeta.source = plan ? "plan" : "default";
  mission.trainingPlanReference.planId = request.planId;
  // Kept separately because `upcoming` shrinks below as positions are opened.
  mission.strategyMeta.length = static_cast<int>(length);
  for (std::size_t i = 0; i < length; ++i) {
    const std::string id = fmt::format("level{}", i + 1);
    UpcomingPosition position{.level = MakeLevel(id, positions[i].levels.front(), plan)};
    // Pool positions may hold more levels than `choices` allows; the main level counts as one of
    // them.
    for (std::size_t j = 1; j < std::min(choices, positions[i].levels.size()); ++j) {
      position.alternatives.push_back(MakeLevel(fmt::format("{}-alt{}", id, j), positions[i].levels[j], plan));
    }
    mission.strategyMeta.upcoming.push_back(std::move(position));
  }
  // The first position open, the second locked: the rest is revealed as the player goes on.
  for (std::size_t i = 0; i < std::min<std::size_t>(2, length); ++i) {
    // Taken anew each round, since the erase below invalidates it. Alternatives are pushed even
    // when empty, so both lists keep matching indexes.
    UpcomingPosition& next = mission.strategyMeta.upcoming.front();
    next.level.locked = i > 0;
    mission.levels.push_back(std::move(next.level));
    mission.alternateLevels.push_back({std::move(next.alternatives)});
    mission.strategyMeta.upcoming.erase(mission.strategyMeta.upcoming.begin());
  }
  return mission;
}

// Returns the full paths of the missions left active.
std::vector<std::string> ExpireDueMissions(Workspace& workspace, const std::string& collection) {
  std::vector<std::string> active;
  for (const cloud::StoredDocument& document : ActiveMissionsIn(workspace, collection)) {
    if (IsDue(cloud::FromFields<MissionDocument>(document.fields), workspace.Now())) {
      workspace.Update(document.path, {{"status", kMissionExpired}});
    } else {
      active.push_back(document.path);
    }
  }
  return active;
}

// Ignores day and finish time. Without a `planId` all active missions expire; with one, those
// lacking the field stay.
void ExpireActiveMissions(Workspace& workspace, const std::string& collection, std::optional<std::string_view> planId) {
  for (const cloud::StoredDocument& document : ActiveMissionsIn(workspace, collection)) {
    const cloud::Value* plan = cloud::FindField(document.fields, "trainingPlanReference.planId");
    if (!planId || (plan && *plan == cloud::Value(*planId))) {
      workspace.Update(document.path, {{"status", kMissionExpired}});
    }
  }
}

// Returns the bare id, not the path.
std::string StoreMission(Workspace& workspace, const std::string& collection, const MissionDocument& mission) {
  std::string id = cloud::NewDocumentId();
  workspace.Set(cloud::JoinPath(collection, id), cloud::ToFields(mission));
  return id;
}

}  // namespace orvessa::backend
