#pragma once

// A mission as the backend stores it under "UserMissions" of a user or a patient. The app reads the same fields.
//
// A mission is a row of positions, each a level with at most a few alternatives, of which the player plays one. Its
// `levels` show the positions reached so far: the open ones, followed by exactly one locked position while more are to
// come. The positions still to come wait in `strategyMeta.upcoming`. A proper play (a success, or ten seconds) of the
// newest open position unlocks the locked one and reveals the next upcoming one, locked. So the player's choice is
// always at n - 2 while a level is locked, and at n - 1 once all are open; `progress` is the share of positions that
// were played properly, and at 1 the mission is completed.

#include <string>
#include <vector>

#include "platform/cloud/record.h"

namespace orvessa::backend {

inline constexpr std::string_view kMissionsCollection = "UserMissions";
inline constexpr std::string_view kMissionActive = "Active";
inline constexpr std::string_view kMissionExpired = "Expired";
/// A play of at least this long counts like a success.
inline constexpr double kProperPlaySeconds = 10;

struct MissionLevel {
  bool locked = false;
  std::string id;       ///< Unique within the mission; results carry it.
  std::string levelId;  ///< The catalog's.
  std::map<std::string, std::string> settings;
};
BOOST_DESCRIBE_STRUCT(MissionLevel, (), (locked, id, levelId, settings))

struct MissionAlternatives {
  std::vector<MissionLevel> levels;
};
BOOST_DESCRIBE_STRUCT(MissionAlternatives, (), (levels))

/// One position still to be revealed.
struct UpcomingPosition {
  MissionLevel level;
  std::vector<MissionLevel> alternatives;
};
BOOST_DESCRIBE_STRUCT(UpcomingPosition, (), (level, alternatives))

struct MissionStrategy {
  std::string source;  ///< "plan" or "default".
  int length = 0;      ///< Positions in all.
  std::vector<UpcomingPosition> upcoming;
};
BOOST_DESCRIBE_STRUCT(MissionStrategy, (), (source, length, upcoming))

struct MissionPlanReference {
  std::string planId;  ///< Empty for a mission that comes from no plan.
};
BOOST_DESCRIBE_STRUCT(MissionPlanReference, (), (planId))

struct MissionResultReference {
  std::string logId;
  double playtime = 0;
  int stars = 0, score = 0;
  double scoreRatio = 0;
  std::string status;
  std::optional<DateTime> startedAt, finishedAt;
};
BOOST_DESCRIBE_STRUCT(MissionResultReference, (),
                      (logId, playtime, stars, score, scoreRatio, status, startedAt, finishedAt))

struct MissionResult {
  std::string id;  ///< The position's level that was played.
  MissionResultReference logReference;
  bool success = false;
};
BOOST_DESCRIBE_STRUCT(MissionResult, (), (id, logReference, success))

struct MissionDay {
  std::string day;  ///< "2026-01-05", in UTC: the mission belongs to that day.
};
BOOST_DESCRIBE_STRUCT(MissionDay, (), (day))

struct MissionDocument {
  DateTime createdAt;
  std::optional<DateTime> startedAt, finishedAt;
  double progress = 0;
  double playTime = 0;       ///< Seconds of the plays that counted.
  double totalPlayTime = 0;  ///< Seconds of all plays.
  std::string status{kMissionActive};
  std::string type = "Daily";
  MissionDay typeMeta;
  MissionStrategy strategyMeta;
  MissionPlanReference trainingPlanReference;
  std::vector<MissionLevel> levels;
  std::vector<MissionAlternatives> alternateLevels;
  std::vector<MissionResult> levelResults;
};
BOOST_DESCRIBE_STRUCT(MissionDocument, (),
                      (createdAt, startedAt, finishedAt, progress, playTime, totalPlayTime, status, type, typeMeta,
                       strategyMeta, trainingPlanReference, levels, alternateLevels, levelResults))

}  // namespace orvessa::backend
