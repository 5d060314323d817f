#pragma once

#include "platform/scene/scene_object.h"
#include "screens/home/gamified_user_home_controller.h"

namespace orvessa::content {

/// The object that holds the 3D home beside the 2D screens.
void AddGamifiedHome(SceneObject& sceneRoot);
/// The 3D home itself: a `screens::GamifiedUserHomeController` with its world, ship, cameras and controls.
void BuildGamifiedHome(SceneObject& root);
/// The home's first-visit flight: its path, cameras, timeline and voice-over, as cut-scenes of the controller.
void AddHomeIntro(SceneObject& root, screens::GamifiedUserHomeController& home);

/// Its music.
void RegisterGamifiedHome();

/// The 2D home's card that leads into the 3D home.
void BuildStartGameViewCard(SceneObject& root);

}  // namespace orvessa::content
