#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// One lap alone, after learning to drive and to steer.
void BuildRaceTutorial(SceneObject& root);
/// Four laps against two easy bots.
void BuildCanyonLoop(SceneObject& root);
/// Three laps of a longer loop against three bots.
void BuildFrostRing(SceneObject& root);
/// Four laps of the longest loop against four bots up to the hardest.
void BuildCandyCircuit(SceneObject& root);

/// Two laps against the players of other devices, once the relay has brought two to eight together.
void BuildOnlineRace(SceneObject& root);

}  // namespace orvessa::content
