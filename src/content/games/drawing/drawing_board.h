#pragma once

#include "games/drawing/graph_motor_controller.h"

/// What the drawing game shows on the screen: the board of anchors, the lines, the pointer and the strokes left.
namespace orvessa::content::drawing {

/// The three looks of an anchor.
enum class AnchorLook { Reticule, Star, VanishStar };

/// The sprites and anchor templates of one look; start cells glow gold.
std::shared_ptr<const games::GraphMotorSpritesAsset> SpritesFor(AnchorLook look);

/// Adds the board's canvas below the HUD and fills the controller's references to it. The board stands on the
/// screen's right, leaving the base and the sky on its left in view.
void AddDrawingBoard(SceneObject& levelRoot, games::GraphMotorController& controller);

}  // namespace orvessa::content::drawing
