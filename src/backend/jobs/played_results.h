#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/cloud/value.h"

namespace orvessa::backend {

/// What the statistics read of a stored level result.
struct PlayedResult {
  enum class Outcome { Succeeded, Failed, Cancelled };

  std::string levelId, gameId, modeId;
  std::string handedness = "None";  ///< "Left", "Right" or "None".
  int difficulty = 1;               ///< 1 to 5.
  Outcome outcome = Outcome::Cancelled;
  double seconds = 0;
  int score = 0;
  bool inSession = false;
  DateTime finishedAt;
  std::map<std::string, double> metricScores;  ///< By metric id, finite scores only.
  std::string path = {};                       ///< Of the stored result, where it is known.
};

/// The skills of the skills database: which game modes train them and which metrics measure them.
struct SkillIndex {
  struct Skill {
    std::string id;
    std::vector<std::string> gameModes, metrics;
  };
  std::vector<Skill> skills;
  /// The ids of the metrics that the database describes, and so the app can name.
  std::set<std::string, std::less<>> metrics;

  /// Whether the app can name the metric; any, when the database named none.
  bool Describes(std::string_view metricId) const { return metrics.empty() || metrics.contains(metricId); }

  /// From the skills database's JSON; a damaged file gives no skills, with a warning.
  static SkillIndex Load(const std::string& json);
};

/// A stored result, or none when it is not to be counted: a guest's play, or one without a level or a finishing time.
std::optional<PlayedResult> ReadPlayedResult(const cloud::Map& fields);
bool PlayedAsGuest(const cloud::Map& fields);

/// The results under a player whose finishing time is at or after `since` and before `until`, oldest first, and those
/// that finished at the same time in the order in which they were stored.
class Workspace;
std::vector<PlayedResult> FindPlayedResults(const Workspace& workspace, std::string_view player, DateTime since,
                                            DateTime until);

/// An ordinary least-squares line through `values` over x spread evenly from 0 to 1. Fewer than two values give a flat
/// line through their mean, and an r² of 0 where it is undefined.
struct Trend {
  double slope = 0, intercept = 0, r2 = 0;
};
Trend FitOverUnitInterval(const std::vector<double>& values);

}  // namespace orvessa::backend
