#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::content {

/// A robot that mirrors the player, and shows how the rig behaviours are set. It stands on its origin, faces -z, and
/// needs holistic results. Its bones are named after the player's side that drives them.
void BuildPuppet(SceneObject& root);

/// A robot that copies the bones of a puppet, with its arms changed over.
void BuildPuppetTwin(SceneObject& root, SceneObject& puppet);

}  // namespace orvessa::content
