/*
 * Derives totals, table rows and play time by difficulty from one aggregated record, which it
 * leaves unchanged. Level entries are flattened into one list of rows, each with its own copy of
 * the figures. Play time is read per outcome into fixed arrays, and the total adds those arrays
 * up.
 */
#include "people/statistics/aggregated_statistics.h"

#include <numeric>

#include "platform/core/log.h"

namespace orvessa::people {

const std::vector<std::optional<double>>* LevelDataMetric::GetMetricScoresForCompletedLevels() const {
  // The result points into this metric's map, so it is valid only while that entry exists; null
  // means no such list.
  const auto scores = this->scores.find("0");
  return scores != this->scores.end() ? &scores->second : nullptr;
}

int PlayCounts::GetTotalGames() const { return std::accumulate(count.begin(), count.end(), 0); }

double LevelDataViewModel::GetTotalTime() const { return std::accumulate(time.begin(), time.end(), 0.0); }

// The start value 0.0 makes the sum a double; an integer 0 would cut off the fraction at each
// step.
double LevelData::GetTotalTime() const { return std::accumulate(time.begin(), time.end(), 0.0); }

LevelDataViewModel LevelData::ToLevelDataViewModel(const std::string& levelId) const {
  LevelDataViewModel row{{count}};
  row.levelId = levelId;
  row.time = time;
  row.handedness = handedness;
  return row;
}

std::vector<LevelDataViewModel> AggregatedStatistics::ToLevelDataViewModel() const {
  std::vector<LevelDataViewModel> rows;
  for (const auto& [levelId, entries] : levelData) {
    for (const LevelData& entry : entries) rows.push_back(entry.ToLevelDataViewModel(levelId));
  }
  return rows;
}

std::array<double, AggregatedStatistics::MaxDifficulty> AggregatedStatistics::GetDifficultyPlaytimeSanitized(
    ScoreIndexType type) const {
  std::array<double, MaxDifficulty> seconds{};
  const auto index = static_cast<std::size_t>(type);
  for (int difficulty = 1; difficulty <= MaxDifficulty; ++difficulty) {
    const auto entry = difficultyPlaytime.find(std::to_string(difficulty));
    // A difficulty without an entry keeps its 0 and gives no warning.
    if (entry == difficultyPlaytime.end()) continue;
    if (entry->second.size() <= index) {
      Log::Warn("UserStatisticsManager: the play time of difficulty {} has no entry {}", difficulty, index);
      // One short list empties the whole outcome: if difficulty 3 lacks the entry, the seconds
      // already read for 1 and 2 are dropped too.
      return {};
    }
    seconds[difficulty - 1] = entry->second[index];
  }
  return seconds;
}

// Outcomes are checked separately. If the only list is {30, 10} at difficulty 2, the canceled
// outcome adds zeros and the total there is still 40.
std::array<double, AggregatedStatistics::MaxDifficulty> AggregatedStatistics::DifficultyPlaytimeTotal() const {
  std::array<double, MaxDifficulty> total{};
  for (const ScoreIndexType type : {ScoreIndexType::Succeeded, ScoreIndexType::Failed, ScoreIndexType::Canceled}) {
    const auto seconds = GetDifficultyPlaytimeSanitized(type);
    for (int i = 0; i < MaxDifficulty; ++i) total[i] += seconds[i];
  }
  return total;
}

}  // namespace orvessa::people
