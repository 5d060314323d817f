#pragma once

#include "platform/scene/scene_object.h"

/// The templates of the climbing game's levels.
namespace orvessa::content {

void BuildFirstHolds(SceneObject& root);

// Straight up, past bombs.
void BuildGrumpyGorge(SceneObject& root);
void BuildFuseTower(SceneObject& root);
void BuildBombardPeak(SceneObject& root);

// Up or sideways, round overhangs.
void BuildZigzagWall(SceneObject& root);
void BuildThornyShelves(SceneObject& root);

// Without a stop: straight up, and along a winding trail.
void BuildStarLadder(SceneObject& root);
void BuildCometTrail(SceneObject& root);

}  // namespace orvessa::content
