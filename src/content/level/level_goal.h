#pragma once

#include <functional>
#include <string>

#include "platform/scene/templates.h"

namespace orvessa::content {

/// What a level asks of the player, in words and in a picture. `LevelBuilder::StateGoal` shows it on a card before
/// play, and again on a tip card whenever the player has made no progress for `stuckSeconds`.
struct LevelGoal {
  /// Texts "goal_<key>_title" and "goal_<key>_info". The tip card shows the title only.
  std::string key;
  /// Built on the card in place of the model, from `content/guidelines/goal_pictures.h`.
  Template picture;
  /// Spoken with the card before play, and read from "vo_<voiceOver>".
  std::string voiceOver;
  float cardSeconds = 6;
  /// Game seconds without progress after which the tip card reminds the player of the goal.
  float stuckSeconds = 25;
  /// Rises whenever the player comes closer to the goal; by default, the player's points.
  std::function<int()> progress;
};

}  // namespace orvessa::content
