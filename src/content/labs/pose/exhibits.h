#pragma once

#include "platform/scene/scene_object.h"

/// Each is a whole stage with its camera and its controls, and needs a running holistic controller.
namespace orvessa::content {

/// The puppet and its twin, with a count of how often the player has raised both arms.
void BuildPuppetExhibit(SceneObject& root);
/// The player as joints and lines.
void BuildStickFigureExhibit(SceneObject& root);
/// Lights on the player's head, hands and feet.
void BuildLightsExhibit(SceneObject& root);
/// A star on each joint; they grow when the player's hands meet.
void BuildConstellationExhibit(SceneObject& root);
/// The touch widgets, each reporting what it notices. It needs no engine.
void BuildWidgetsExhibit(SceneObject& root);

}  // namespace orvessa::content
