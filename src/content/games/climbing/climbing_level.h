#pragma once

#include <functional>
#include <vector>

#include "content/games/climbing/canyon_look.h"
#include "content/games/climbing/pitch.h"
#include "content/level/level_goal.h"
#include "content/missions/script.h"
#include "games/gatherers/climbing/metrics_gatherer_climbing.h"
#include "player/ground/player_climb_controller.h"

namespace orvessa::content {

/// A cliff in the canyon, climbed pitch by pitch. Each ledge is a rest, over which the hero walks alone.
struct ClimbingLevel {
  using Mode = player::PlayerClimbController::ClimbMode;

  CanyonLook look;
  Mode mode = Mode::UpOnly;
  games::ClimbingGameType type = games::ClimbingGameType::Default;
  std::vector<PitchMap> pitches;  ///< From the lowest.
  float bombSpeed = 1.2f;         ///< Metres a second, at the shortest reach.
  /// Stated before anything is taught. Without `progress`, any half metre of climbing counts as progress.
  LevelGoal goal;
  /// Adds what the player is taught or told at the foot of each pitch, counted from 0.
  std::function<void(Script& script, int pitch)> brief;
};

void BuildClimbingLevel(SceneObject& root, const ClimbingLevel& plan);

}  // namespace orvessa::content
