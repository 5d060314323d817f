#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/drawing/graph_motor_loader.h"

/// The shapes, digits and letters of the drawing game, and the catalogues that the therapist chooses from.
namespace orvessa::content::drawing {

using Stroke = std::vector<Vector2Int>;

/// A shape on a grid of that size whose anchors are the cells of the strokes; each stroke begins on a start cell.
std::shared_ptr<games::GraphMotorData> MakeShape(std::string id, Vector2Int gridSize, std::vector<Stroke> strokes);

/// Nine shapes, in the order of their catalogue's items; those whose direction matters have a mirrored variant.
const games::GraphMotorShapeLevelConfiguration& Shapes();
/// The digits 0 to 9.
const games::GraphMotorNumbersLevelConfiguration& Numbers();
/// The 27 Hebrew letters, final forms last.
const games::GraphMotorHebrewLettersLevelConfiguration& Letters();

/// A challenge of one shape, with the level's tuning.
games::GraphMotorController::Entry EntryOf(std::shared_ptr<const games::GraphMotorData> shape,
                                           std::shared_ptr<const games::GraphMotorData> mirrored = nullptr);

}  // namespace orvessa::content::drawing
