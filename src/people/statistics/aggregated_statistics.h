#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/record.h"

/// The statistics of one day, week or month that the backend works out from a person's level results.
namespace orvessa::people {

/// The position of an outcome in every per-outcome list.
enum class ScoreIndexType { Succeeded = 0, Failed = 1, Canceled = 2 };
enum class TrendIndexType { Slope = 0, Intercept = 1 };

/// Seconds of play by outcome.
struct AggregatedPlaytime {
  std::vector<double> pt;

  double PlaytimeSuccess() const { return pt.size() >= 1 ? pt[0] : 0; }
  double PlaytimeFailed() const { return pt.size() >= 2 ? pt[1] : 0; }
  double PlaytimeCancelled() const { return pt.size() >= 3 ? pt[2] : 0; }
  double PlaytimeTotal() const { return PlaytimeSuccess() + PlaytimeFailed() + PlaytimeCancelled(); }
};
BOOST_DESCRIBE_STRUCT(AggregatedPlaytime, (), (pt))
using AggregatedGameStatistics = AggregatedPlaytime;
using AggregatedSkillStatistics = AggregatedPlaytime;

/// A metric's scores on one level: by outcome key ("0" for the succeeded plays), null for a play without a value.
struct LevelDataMetric {
  std::map<std::string, std::vector<std::optional<double>>> scores;
  std::vector<double> trend;  ///< Slope and intercept.

  const std::vector<std::optional<double>>* GetMetricScoresForCompletedLevels() const;
  double GetMetricScoreRatio() const { return trend.size() >= 2 ? trend[0] : 0; }
};
BOOST_DESCRIBE_STRUCT(LevelDataMetric, (), (scores, trend))

/// The counts of a level's row, by outcome. The outcome counts read 0 unless there are exactly three.
struct PlayCounts {
  std::vector<int> count;

  int GetTotalGames() const;
  int GetSucceededGames() const { return count.size() == 3 ? count[0] : 0; }
  int GetFailedGames() const { return count.size() == 3 ? count[1] : 0; }
  int GetCanceledGames() const { return count.size() == 3 ? count[2] : 0; }
};
BOOST_DESCRIBE_STRUCT(PlayCounts, (), (count))

/// One level as a row shows it.
struct LevelDataViewModel : PlayCounts {
  std::string levelId;
  std::vector<float> time;
  std::string handedness;

  double GetTotalTime() const;
  /// Short lists answer false.
  bool IsCompleted() const { return count.size() > 0 && count[0] > 0; }
  bool IsFailed() const { return count.size() > 1 && count[1] > 0; }
  bool IsCanceled() const { return count.size() > 2 && count[2] > 0; }
};

/// One aggregate of one level, for instance of one hand.
struct LevelData : PlayCounts {
  std::vector<float> time;  ///< Seconds; the total is their sum.
  std::string handedness;   ///< "1" or "Left", "2" or "Right"; anything else is none.
  std::map<std::string, LevelDataMetric> metrics;
  std::map<std::string, std::vector<int>> scores;

  double GetTotalTime() const;
  LevelDataViewModel ToLevelDataViewModel(const std::string& levelId) const;
};
BOOST_DESCRIBE_STRUCT(LevelData, (PlayCounts), (time, handedness, metrics, scores))

struct AggregatedStatistics {
  static constexpr int MaxDifficulty = 5;

  std::map<std::string, AggregatedGameStatistics> games;
  std::map<std::string, AggregatedSkillStatistics> skills;
  std::map<std::string, std::vector<double>> difficultyPlaytime;  ///< "1" to "5", each by outcome.
  std::map<std::string, std::vector<LevelData>> levelData;

  /// One row for each aggregate, by level id and then in list order.
  std::vector<LevelDataViewModel> ToLevelDataViewModel() const;
  /// The seconds of one outcome at each difficulty from 1 to 5; zeros where a list is too short, with a warning.
  std::array<double, MaxDifficulty> GetDifficultyPlaytimeSanitized(ScoreIndexType type) const;
  std::array<double, MaxDifficulty> DifficultyPlaytimeTotal() const;
};
BOOST_DESCRIBE_STRUCT(AggregatedStatistics, (), (games, skills, difficultyPlaytime, levelData))

}  // namespace orvessa::people
