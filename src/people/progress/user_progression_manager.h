#pragma once

#include <optional>

#include "people/progress/star_standing.h"
#include "platform/core/notification.h"
#include "platform/scene/ref.h"

namespace orvessa::people {

class BasicProgressManager;

/// The player's level and rank, from the progress manager's stars, for the progression widgets.
class UserProgressionManager {
 public:
  static constexpr int NumOfRanks = StarStanding::NumOfRanks;
  static constexpr int LevelsPerRank = StarStanding::LevelsPerRank;
  static constexpr const char* SfxStarCollected = "generic/bar_star_collected";
  static constexpr const char* SfxLevelUp = "generic/level_up";
  static constexpr const char* SfxSRankUp = "generic/rank_up";

  static UserProgressionManager& Instance();

  /// 0 without a progress manager.
  static int StarCount();
  static int StarsThresholdToLevelUp(int userLevel) { return StarStanding{userLevel}.Threshold(); }

  /// Computed on first use and after each change of progress.
  StarStanding Standing();
  int UserLevel() { return Standing().level; }
  int LevelUpThreshold() { return Standing().Threshold(); }
  int LevelStars() { return Standing().levelStars; }
  /// From 0 to below 1.
  float LevelUpProgressionPercent() {
    return static_cast<float>(LevelStars()) / static_cast<float>(LevelUpThreshold());
  }
  int UserRank() { return Standing().Rank(); }
  int UserRankChips() { return Standing().RankChips(); }
  /// All of them in the last rank.
  int NormalizedUserRankChips() { return UserRank() == NumOfRanks ? LevelsPerRank : UserRankChips(); }

  void CalculateUserProgression();
  /// Marks the standing as not computed.
  void Reset() { standing_.reset(); }

  /// Called at once, and after each computation.
  Subscription OnProgressionChanged(std::function<void()> action);
  /// Called when the progress record was loaded or changed.
  Subscription RegisterOnUserProgressionChange(std::function<void()> action) {
    return onUserProgressionChanged_.Add(std::move(action));
  }
  /// For the progress manager, after each document.
  void UserProgressionLoaded();

  /// Plain users always see stars, levels and ranks; therapists only when their role has the feature.
  static bool IsUserProgressionAllowed();
  static bool IsReady() { return IsUserProgressionAllowed(); }

  static void PlaySFXStarCollected();
  static void PlaySFXLevelUp();
  static void PlaySFXRankUp();
  static void ReloadSFXes();

 private:
  void OnUserProgressionChanged();

  std::optional<StarStanding> standing_;
  Ref<BasicProgressManager> followed_;
  Subscription progressListener_;
  Notification<> onProgressionChanged_, onUserProgressionChanged_;
};

}  // namespace orvessa::people
