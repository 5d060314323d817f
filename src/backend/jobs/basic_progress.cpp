#include "backend/jobs/basic_progress.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/cloud/model/path.h"

namespace orvessa::backend {
namespace {

constexpr std::int64_t kPlayedAsGuest = 2;

struct PlayedLevel {
  std::string levelId;
};
BOOST_DESCRIBE_STRUCT(PlayedLevel, (), (levelId))

struct LevelResult {
  PlayedLevel level;
  std::string status;
  std::int64_t flags = 0;
  double playtime = 0;
  int score = 0, stars = 0;
};
BOOST_DESCRIBE_STRUCT(LevelResult, (), (level, status, flags, playtime, score, stars))

struct PlayCounts {
  int playCount = 0, successCount = 0;
  double totalPlayTime = 0;
};
BOOST_DESCRIBE_STRUCT(PlayCounts, (), (playCount, successCount, totalPlayTime))

struct LevelProgress : PlayCounts {
  double minSuccessTime = 0, maxSuccessTime = 0;
  int maxScore = 0, maxStarCount = 0, totalStarCount = 0;
};
BOOST_DESCRIBE_STRUCT(LevelProgress, (PlayCounts),
                      (minSuccessTime, maxSuccessTime, maxScore, maxStarCount, totalStarCount))

struct Progress : PlayCounts {
  int starCount = 0;
  std::map<std::string, LevelProgress> levelData;
};
BOOST_DESCRIBE_STRUCT(Progress, (PlayCounts), (starCount, levelData))

/// The figures come from the client, so a sum must not overflow.
void AddCapped(int& total, int amount) {
  total = static_cast<int>(std::min<std::int64_t>(std::int64_t{total} + amount, std::numeric_limits<int>::max()));
}

void Count(Progress& progress, const LevelResult& result) {
  const bool succeeded = result.status == "Success";
  const int stars = succeeded ? std::max(result.stars, 0) : 0;
  const double seconds = std::isfinite(result.playtime) ? std::max(result.playtime, 0.0) : 0;
  LevelProgress& level = progress.levelData[result.level.levelId];

  for (PlayCounts* counts : std::initializer_list<PlayCounts*>{&progress, &level}) {
    AddCapped(counts->playCount, 1);
    AddCapped(counts->successCount, succeeded ? 1 : 0);
    counts->totalPlayTime += seconds;
  }
  AddCapped(progress.starCount, stars);
  AddCapped(level.totalStarCount, stars);
  level.maxStarCount = std::max(level.maxStarCount, stars);
  level.maxScore = std::max(level.maxScore, result.score);
  if (succeeded) {
    level.minSuccessTime = level.successCount == 1 ? seconds : std::min(level.minSuccessTime, seconds);
    level.maxSuccessTime = std::max(level.maxSuccessTime, seconds);
  }
}

}  // namespace

void ProgressReads(const DocumentChange& change, std::vector<std::string>& paths) {
  const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
  if (!change.before && change.after && !player.empty())
    paths.push_back(cloud::JoinPath(player, "Progress/BasicProgress"));
}

void AddResultToProgress(Workspace& workspace, const DocumentChange& change) {
  const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
  if (change.before || !change.after || player.empty()) return;
  const auto result = cloud::FromFields<LevelResult>(*change.after);
  if ((result.flags & kPlayedAsGuest) != 0 || result.level.levelId.empty()) return;

  const std::string path = cloud::JoinPath(player, "Progress/BasicProgress");
  auto progress = cloud::FromFields<Progress>(workspace.Get(path).value_or(cloud::Map()));
  Count(progress, result);
  workspace.Set(path, cloud::ToFields(progress));
}

}  // namespace orvessa::backend
