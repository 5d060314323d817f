/*
 * Starts daily missions for users and patients and books the plays of their levels. The callable
 * functions expire old missions, compose a new one and store it; the result job later finds that
 * mission by the id a result carries, appends the play, opens positions and recomputes the
 * progress. No state is held here between calls: it all lies in the mission document, read and
 * written back through the workspace. The read hint derives the same path as the job, so the two
 * must change together.
 */
#include "backend/missions/mission_functions.h"

#include <algorithm>
#include <cmath>

#include "backend/access_rules.h"
#include "backend/functions/patients.h"
#include "backend/missions/mission_composer.h"
#include "platform/cloud/model/path.h"
#include "platform/core/log.h"

namespace orvessa::backend {
namespace {

using cloud::Error;
using cloud::ErrorCode;

// A bit in `flags`, tested by mask: 2 and 3 carry it, 1 and 4 do not. A result that has it counts
// for no mission.
constexpr std::int64_t kPlayedAsGuest = 2;

struct MissionParameters {
  int level_choices = 2;  // NOLINT(readability-identifier-naming): the stored name.
};
BOOST_DESCRIBE_STRUCT(MissionParameters, (), (level_choices))

struct CheckRequest {
  MissionParameters missionParameters;
};
BOOST_DESCRIBE_STRUCT(CheckRequest, (), (missionParameters))

struct PlanMissionRequest {
  std::string therapistId, patientRefId, trainingPlanId;
  MissionParameters missionParameters;
};
BOOST_DESCRIBE_STRUCT(PlanMissionRequest, (), (therapistId, patientRefId, trainingPlanId, missionParameters))

struct PlayedMission {
  // `levelRef` is matched against the `id` of a mission's levels and alternatives, not against
  // their catalog `levelId`.
  std::string id, levelRef;
};
BOOST_DESCRIBE_STRUCT(PlayedMission, (), (id, levelRef))

struct PlayedResult {
  std::optional<PlayedMission> mission;
  std::string status;
  std::int64_t flags = 0;
  double playtime = 0;
  int score = 0, stars = 0;
  double scoreRatio = 0;
  std::optional<DateTime> startedAt, finishedAt;
};
BOOST_DESCRIBE_STRUCT(PlayedResult, (),
                      (mission, status, flags, playtime, score, stars, scoreRatio, startedAt, finishedAt))

template <class Request>
Request ParseRequest(const cloud::Value& argument) {
  if (!argument.TryGet<std::string>()) throw Error(ErrorCode::InvalidArgument, "The request must be JSON text");
  return cloud::FromValue<Request>(cloud::ParseJson(argument.AsString()));
}

/// One name of a path, so that a request cannot reach another document through it.
bool IsOneName(std::string_view id) {
  return !id.empty() && id != "." && id != ".." && id.find_first_of("/\\") == std::string_view::npos;
}

std::string MissionsOf(std::string_view player) { return cloud::JoinPath(player, kMissionsCollection); }

// Counts expired missions too, as they stay stored: with three in the collection, the next is
// composed with offset 3.
int CountMissions(const Workspace& workspace, const std::string& collection) {
  return static_cast<int>(workspace.Find({.collection = collection}).size());
}

/// The position whose level or alternative has this id; none when the mission has no such level.
std::optional<std::size_t> PositionOf(const MissionDocument& mission, std::string_view levelRef) {
  for (std::size_t i = 0; i < mission.levels.size(); ++i) {
    if (mission.levels[i].id == levelRef) return i;
    // `alternateLevels` may be shorter than `levels`; a position past its end has no alternatives.
    if (i < mission.alternateLevels.size() &&
        std::ranges::any_of(
            mission.alternateLevels[i].levels, [&](const auto& level) { return level.id == levelRef; })) {
      return i;
    }
  }
  return std::nullopt;
}

// Either condition is enough: a failed play of 10 seconds counts, one of 9.9 does not, and a
// success of 2 seconds does.
bool IsProperPlay(const MissionResult& result) {
  return result.success || result.logReference.playtime >= kProperPlaySeconds;
}

// Looks through all plays, so that playing an alternative counts for its position, and a later
// failure does not undo an earlier proper play.
bool WasProperlyPlayed(const MissionDocument& mission, std::size_t position) {
  return std::ranges::any_of(mission.levelResults, [&](const MissionResult& result) {
    return IsProperPlay(result) && PositionOf(mission, result.id) == position;
  });
}

/// Opens the locked position after `position`, and reveals the one after that, locked.
void UnlockAfter(MissionDocument& mission, std::size_t position) {
  const std::size_t next = position + 1;
  // Replaying an older position finds the next one already open and stops here, so the replay
  // reveals nothing more.
  if (next >= mission.levels.size() || !mission.levels[next].locked) return;
  mission.levels[next].locked = false;
  auto& upcoming = mission.strategyMeta.upcoming;
  if (upcoming.empty()) return;
  upcoming.front().level.locked = true;
  mission.levels.push_back(std::move(upcoming.front().level));
  // Pushed together with the level, because `PositionOf` pairs both lists by index.
  mission.alternateLevels.push_back({std::move(upcoming.front().alternatives)});
  upcoming.erase(upcoming.begin());
}

// Each position counts once, however often it was played: with length 5, three positions shown and
// two properly played, this is 2 / 5 = 0.4. Dividing by at least the number of levels shown keeps
// the share at 1 or below.
double ProgressOf(const MissionDocument& mission) {
  const auto length =
      std::max<std::size_t>(static_cast<std::size_t>(std::max(mission.strategyMeta.length, 0)), mission.levels.size());
  if (length == 0) return 0;
  std::size_t played = 0;
  for (std::size_t i = 0; i < mission.levels.size(); ++i) played += WasProperlyPlayed(mission, i) ? 1 : 0;
  return static_cast<double>(played) / static_cast<double>(length);
}

}  // namespace

cloud::Value CheckForUserMissions(Workspace& workspace, const std::string& caller, const cloud::Value& argument) {
  const auto request = ParseRequest<CheckRequest>(argument);
  const std::string player = UserDocumentPath(caller);
  // Checked first, so that no mission is stored under a user who has no document.
  if (!workspace.Get(player)) throw Error(ErrorCode::FailedPrecondition, "The account has no user document yet");
  const std::string collection = MissionsOf(player);
  if (!ExpireDueMissions(workspace, collection).empty()) return {};
  const MissionDocument mission = ComposeMission(workspace, {.levelChoices = request.missionParameters.level_choices,
                                                             .offset = CountMissions(workspace, collection)});
  return StoreMission(workspace, collection, mission);
}

cloud::Value ArchiveAllUserMissions(Workspace& workspace, const std::string& caller, const cloud::Value&) {
  ExpireActiveMissions(workspace, MissionsOf(UserDocumentPath(caller)));
  return {};
}

cloud::Value TestPatientTrainingPlan(Workspace& workspace, const std::string& caller, const cloud::Value& argument) {
  RequireTherapist(workspace, caller);
  const auto request = ParseRequest<PlanMissionRequest>(argument);
  if (request.therapistId != caller) throw Error(ErrorCode::PermissionDenied, "A therapist asks only for themselves");
  if (!IsOneName(request.patientRefId) || !IsOneName(request.trainingPlanId)) {
    throw Error(ErrorCode::InvalidArgument, "The patient and the plan must be named by their ids");
  }
  const std::string patient = PatientDocumentPath(caller, request.patientRefId);
  if (!workspace.Get(patient)) throw Error(ErrorCode::NotFound, "You have no such patient");
  // Read before anything is expired, so that a missing plan is refused with the patient's missions
  // untouched.
  auto plan = workspace.Get(cloud::JoinPath(cloud::JoinPath(patient, "TrainingPlans"), request.trainingPlanId));
  if (!plan) throw Error(ErrorCode::NotFound, "The patient has no such plan");

  const std::string collection = MissionsOf(patient);
  // Missions of other plans stay active. Expiring marks documents and removes none, so the count
  // below still includes them.
  ExpireActiveMissions(workspace, collection, request.trainingPlanId);
  const MissionDocument mission = ComposeMission(workspace, {.levelChoices = request.missionParameters.level_choices,
                                                             .offset = CountMissions(workspace, collection),
                                                             .plan = std::move(plan),
                                                             .planId = request.trainingPlanId});
  return StoreMission(workspace, collection, mission);
}

void MissionReads(const DocumentChange& change, std::vector<std::string>& paths) {
  // Two steps up from the result: "P/LevelResultLogs/r1" leads to "P", the user or patient who
  // played. An empty path means that the result has no such owner.
  const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
  if (change.before || !change.after || player.empty()) return;
  const cloud::Value* id = cloud::FindField(*change.after, "mission.id");
  const auto* name = id ? id->TryGet<std::string>() : nullptr;
  if (name && IsOneName(*name)) paths.push_back(cloud::JoinPath(MissionsOf(player), *name));
}

void AddResultToMission(Workspace& workspace, const DocumentChange& change) {
  const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
  // Only the creation of a result counts, so editing or deleting one later changes no mission.
  if (change.before || !change.after || player.empty()) return;
  const auto played = cloud::FromFields<PlayedResult>(*change.after);
  if (!played.mission || played.mission->id.empty() || (played.flags & kPlayedAsGuest) != 0) return;
  if (!IsOneName(played.mission->id)) {
    Log::Warn("Backend: the result {} names a mission by a path", change.path);
    return;
  }

  const std::string path = cloud::JoinPath(MissionsOf(player), played.mission->id);
  const std::optional<cloud::Map> stored = workspace.Get(path);
  if (!stored) {
    Log::Warn("Backend: the result {} names a mission that does not exist", change.path);
    return;
  }
  auto mission = cloud::FromFields<MissionDocument>(*stored);
  const std::optional<std::size_t> position = PositionOf(mission, played.mission->levelRef);
  // The lock is read from the position's main level and covers its alternatives too, whose own
  // `locked` is not looked at.
  if (!position || mission.levels[*position].locked) {
    Log::Warn("Backend: the result {} names a level that its mission lacks or keeps locked", change.path);
    return;
  }

  // Appended before the progress is computed, since `ProgressOf` finds the plays in
  // `levelResults`. The reference stays valid because nothing is added to that list afterwards.
  // NaN is replaced before `std::max`, which would hand it on into the sums; a negative playtime
  // counts as 0.
  const MissionResult& result = mission.levelResults.emplace_back(
      MissionResult{.id = played.mission->levelRef,
                    .logReference = {.logId = std::string(cloud::LastName(change.path)),
                                     .playtime = std::isfinite(played.playtime) ? std::max(played.playtime, 0.0) : 0,
                                     .stars = std::max(played.stars, 0),
                                     .score = played.score,
                                     .scoreRatio = std::isfinite(played.scoreRatio) ? played.scoreRatio : 0,
                                     .status = played.status,
                                     .startedAt = played.startedAt,
                                     .finishedAt = played.finishedAt},
                    .success = played.status == "Success"});
  mission.totalPlayTime += result.logReference.playtime;
  if (!mission.startedAt) mission.startedAt = workspace.Now();
  if (IsProperPlay(result)) {
    mission.playTime += result.logReference.playtime;
    UnlockAfter(mission, *position);
  }
  mission.progress = ProgressOf(mission);
  // With every position played the quotient is exactly 1. The time is set once, so replays do not
  // move it, and `status` is not changed here.
  if (mission.progress >= 1 && !mission.finishedAt) mission.finishedAt = workspace.Now();
  workspace.Set(path, cloud::ToFields(mission));
}

}  // namespace orvessa::backend
