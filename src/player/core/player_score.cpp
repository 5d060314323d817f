/*
 * Chooses between the game's points, the focus score and a mix of both.
 */
#include "player/core/player_score.h"

#include <cmath>

#include "level/session/level_tags.h"

namespace orvessa::player {

int PlayerScore::GetScore() const {
  if (type_ == level::FocusScoreType::Game) return score_;
  const auto* max = level::LevelTags::Container().GetTag<level::LevelMaxScoreTag>();
  // A missing or non-positive maximum falls back to the focus score, which also prevents a
  // division by zero.
  if (type_ == level::FocusScoreType::Focus || !max || max->GameMaxScore() <= 0) return focusScore_;
  // With 150 of 400 points this is 37.5; a focus score of 80 then gives 58.75, shown as 59.
  const float gamePercent = static_cast<float>(score_ * 100) / static_cast<float>(max->GameMaxScore());
  return std::clamp(static_cast<int>(std::ceil((gamePercent + static_cast<float>(focusScore_)) * 0.5f)), 0, 100);
}

}  // namespace orvessa::player
