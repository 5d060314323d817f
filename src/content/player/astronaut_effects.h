#pragma once

#include "player/ground/ground_behaviour_components_holder.h"

namespace orvessa::content::astronaut {

/// Gives a jointed astronaut its particles, sounds and power-up glow, and lists them in its holder.
void AddEffects(SceneObject& model, player::GroundBehaviourComponentsHolder& parts);

}  // namespace orvessa::content::astronaut
