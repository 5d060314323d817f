/*
 * Hashes and prints links between cells, and reads and resizes the grid of cells.
 */
#include "games/drawing/graph_motor_data.h"

#include <fmt/format.h>

#include <functional>

namespace orvessa::games {
namespace {

size_t CombinedHash(Vector2Int a, Vector2Int b) {
  size_t hash = 17;
  for (int value : {a.x, a.y, b.x, b.y}) hash = hash * 31 + std::hash<int>()(value);
  return hash;
}

}  // namespace

// Adding the hashes of both directions makes a link and its reverse hash alike.
size_t GraphMotorData::PathLink::Hash() const { return CombinedHash(point1, point2) + CombinedHash(point2, point1); }

std::string GraphMotorData::PathLink::ToString() const {
  return fmt::format("[({}, {}),({}, {})]", point1.x, point1.y, point2.x, point2.y);
}

GraphMotorData::Cell GraphMotorData::GetCellAtGridIndex(Vector2Int cell) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= columns() || cell.y >= rows()) return {};
  const size_t index = static_cast<size_t>(GetIndexFor(cell.x, cell.y));
  // Guards against a cell list shorter than the grid size claims.
  return index < cells.size() ? cells[index] : Cell{};
}

void GraphMotorData::UpdateCells() {
  // Replaces all cells with default ones; a zero dimension leaves them untouched.
  if (gridSize.x != 0 && gridSize.y != 0) cells = std::vector<Cell>(static_cast<size_t>(gridSize.x * gridSize.y));
}

}  // namespace orvessa::games
