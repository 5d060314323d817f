#pragma once

#include <algorithm>

#include "level/session/focus_score_type.h"

namespace orvessa::player {

/// The game's points and, on a focus level, the score for the quality of movement. Neither goes below 0.
class PlayerScore {
 public:
  void AddPoints(int value) { SetPoints(score_ + value); }
  void ReducePoints(int value) { SetPoints(score_ - value); }
  void SetPoints(int value) { score_ = std::max(0, value); }
  void SetFocusScore(int value) { focusScore_ = std::max(0, value); }
  void SetupForFocus(level::FocusScoreType type) { type_ = type; }
  /// What is shown and recorded. A mixed score is the mean of both as percentages, rounded up.
  int GetScore() const;

 private:
  int score_ = 0, focusScore_ = 0;
  level::FocusScoreType type_ = level::FocusScoreType::Game;
};

}  // namespace orvessa::player
