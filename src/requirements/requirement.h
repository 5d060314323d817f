#pragma once

#include "missions/core/level_player.h"
#include "missions/core/mission_modifier.h"
#include "missions/core/objective_requirement.h"

namespace orvessa::requirements {

// What all of the library builds on. Times are seconds of game time, and distances metres.
using missions::LevelPlayer;
using missions::MissionModifier;
using missions::ObjectivePredicate;
using missions::ObjectiveRequirement;
using missions::RequirementBasedModifier;

/// A requirement's player. Left empty, it stands for the level's.
using PlayerRef = Ref<player::PlayerCharacterController>;

}  // namespace orvessa::requirements
