#pragma once

#include "level/session/level_tags.h"

namespace orvessa::requirements {

/// Replaces the level's maximum score, or adds to it, and shows the total on the HUD.
void PublishMaxScore(int score, bool increment = false);
/// Replaces the level's collectables target, and shows it on the HUD.
void PublishCollectables(level::LevelCollectablesAmount target);

}  // namespace orvessa::requirements
