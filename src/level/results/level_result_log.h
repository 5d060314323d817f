#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/navigation/level_runtime_configuration.h"
#include "level/results/level_performance_statistics.h"
#include "level/results/metric_log.h"
#include "level/results/result_screen_configuration_log.h"
#include "missions/metrics/handedness.h"
#include "platform/cloud/record.h"

/// The document that every play leaves. Field names are the stored ones.
namespace orvessa::level {

using app::LevelFinishStatus;
using app::LevelStartOrigin;

namespace LevelFinishStatusExtensions {
constexpr bool IsSuccess(LevelFinishStatus status) { return status == LevelFinishStatus::Success; }
constexpr bool IsFailed(LevelFinishStatus status) { return status == LevelFinishStatus::Failed; }
constexpr bool IsCancelled(LevelFinishStatus status) { return status == LevelFinishStatus::Cancelled; }
}  // namespace LevelFinishStatusExtensions

/// The consolation for a win that falls short of the level's full stars.
constexpr int EffortStars(int stars, int maxStarCount) { return stars == maxStarCount ? 0 : 2; }

enum class OS { Unknown, iOS, Android };

enum class LevelResultLogFlag : std::int64_t { None = 0, InSession = 1, AsGuest = 2, BatchProcess = INT64_MIN };

/// The level that was played, as it was then.
struct LevelLog {
  std::string gameId;
  std::optional<std::string> modeId;
  std::string levelId;
  int levelIndex = 0;
  int levelVersion = 0;
  float difficulty = 0;
  int starRating = 0;  ///< The most stars that the level gives.
  int maxScore = 0;
  missions::OptionalHandedness handedness = missions::OptionalHandedness::None;
  std::optional<std::string> focusMetric, focusConfigId;
  std::int64_t flags = 0;  ///< The catalog level's; not stored.
};
BOOST_DESCRIBE_STRUCT(LevelLog, (),
                      (gameId, modeId, levelId, levelIndex, levelVersion, difficulty, starRating, maxScore, handedness,
                       focusMetric, focusConfigId))

/// Seconds of play, and of those the seconds in which another person disturbed the picture.
struct InterferenceLog {
  double timeActive = 0, timeInterferenceAtLeastYellow = 0, timeInterferenceRed = 0;
};
BOOST_DESCRIBE_STRUCT(InterferenceLog, (), (timeActive, timeInterferenceAtLeastYellow, timeInterferenceRed))

struct LevelResultLogMissionReference {
  std::string id;
  std::string levelRef;  ///< The level's entry inside the mission.
};
BOOST_DESCRIBE_STRUCT(LevelResultLogMissionReference, (), (id, levelRef))

struct LevelResultLog {
  static constexpr const char* kCollectionName = "LevelResultLogs";

  std::string appVersion;
  OS os = OS::Android;
  LevelLog level;
  DateTime startedAt, finishedAt;
  double playtime = 0;  ///< Seconds on the gatherer's clock.
  std::optional<LevelResultLogMissionReference> mission;
  InterferenceLog interference;
  LevelFinishStatus status = LevelFinishStatus::Success;
  LevelStartOrigin origin = LevelStartOrigin::Default;
  bool inSession = false;  ///< A therapist played as a patient.
  std::int64_t flags = 0;  ///< Of LevelResultLogFlag.
  int score = 0;
  float scoreRatio = 0;
  int stars = 0, effortStars = 0;
  cloud::Map gameStats, gameSettings;
  std::vector<MetricLog> metrics;
  ResultScreenConfigurationLog resultScreenConfiguration;
  int userFeelingFeedbackSelection = -1;  ///< From 0; -1 when none was chosen.
  LevelPerformanceStatistics performance;

  static constexpr std::int64_t BuildFlags(std::initializer_list<LevelResultLogFlag> flags) {
    std::int64_t bits = 0;
    for (const LevelResultLogFlag flag : flags) bits |= static_cast<std::int64_t>(flag);
    return bits;
  }
  bool HasFlag(LevelResultLogFlag flag) const { return (flags & BuildFlags({flag})) != 0; }
  void SetFlag(LevelResultLogFlag flag) { flags |= BuildFlags({flag}); }
  void ClearFlag(LevelResultLogFlag flag) { flags &= ~BuildFlags({flag}); }

  /// The result screen as it was shown, with its level if the catalog still has it. Throws for damaged content.
  ResultScreenConfiguration ToResultScreenConfiguration() const;
};
BOOST_DESCRIBE_STRUCT(LevelResultLog, (),
                      (appVersion, os, level, startedAt, finishedAt, playtime, mission, interference, status, origin,
                       inSession, flags, score, scoreRatio, stars, effortStars, gameStats, gameSettings, metrics,
                       resultScreenConfiguration, userFeelingFeedbackSelection, performance))

/// Whose results a screen shows.
enum class ScreenDataType { User, Patient };

/// One row of the activity log.
struct LevelResultLogViewModel {
  LevelResultLog levelResultLog;
  ScreenDataType type = ScreenDataType::User;
};

}  // namespace orvessa::level
