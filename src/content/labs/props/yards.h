#pragma once

#include "platform/scene/scene_object.h"
#include "player/core/player_character_controller.h"

/// The prop gallery's exhibits. Each is laid out along +z from the origin, where the hero starts, so that walking
/// straight ahead meets what it shows.
namespace orvessa::content::yards {

using Hero = player::PlayerCharacterController;

// scenery_yards.cpp
void PickUps(SceneObject& root, Hero& hero);
void Course(SceneObject& root, Hero& hero);
void Islands(SceneObject& root, Hero& hero);
void Climbing(SceneObject& root, Hero& hero);

// mechanism_yards.cpp
void Switches(SceneObject& root, Hero& hero);
void Hazards(SceneObject& root, Hero& hero);
void Lifts(SceneObject& root, Hero& hero);
void Lanes(SceneObject& root, Hero& hero);

// staged_yards.cpp
void CutScenes(SceneObject& root, Hero& hero);
/// The camera follows the patient's shoulders.
void Mirror(SceneObject& root, Hero& hero);

}  // namespace orvessa::content::yards
