#pragma once

#include <algorithm>

namespace orvessa::people {

/// Where a number of stars puts a player. Stars add up to levels, and every five levels make a rank.
struct StarStanding {
  static constexpr int NumOfRanks = 5;
  static constexpr int LevelsPerRank = 5;
  static constexpr int DifficultyFactor = 2;
  static constexpr int BaseStarPerLevel = 2;

  int level = 1;
  int levelStars = 0;  ///< Gathered inside the level.

  static constexpr StarStanding Of(int starCount) {
    StarStanding standing{.levelStars = std::max(starCount, 0)};
    for (; standing.levelStars >= standing.Threshold(); ++standing.level) standing.levelStars -= standing.Threshold();
    return standing;
  }

  /// 1 to NumOfRanks; levels go on beyond the last rank.
  constexpr int Rank() const { return std::min(NumOfRanks, (level - 1) / LevelsPerRank + 1); }
  /// The rank's levels that are behind the player.
  constexpr int RankChips() const { return (level - 1) % LevelsPerRank; }
  /// The stars needed to pass the level.
  constexpr int Threshold() const {
    int power = 1;
    for (int rank = 0; rank < Rank(); ++rank) power *= DifficultyFactor;
    return power + BaseStarPerLevel * level - 3;
  }
};

}  // namespace orvessa::people
