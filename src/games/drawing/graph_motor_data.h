#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/vector.h"

namespace orvessa::games {

/// One shape of the drawing game: a grid of cells, and the ordered links that draw it. Cells are (column, row), row 0
/// at the bottom; the array is row-major. Shared by all the challenges that play it, and never changed by them.
struct GraphMotorData {
  struct Cell {
    /// Every kind but `None` can be connected; `PatternStart` is where a stroke of the shape must begin.
    enum class Type {
      None = 0,
      PatternAnchor = 1,
      PatternHint = 2,
      PatternHidden = 3,
      PatternBuffer = 4,
      PatternStart = 5
    };
    Type type = Type::None;
  };

  /// A directed link. Its reverse is a different link, though it hashes alike.
  struct PathLink {
    Vector2Int point1, point2;

    friend constexpr bool operator==(const PathLink&, const PathLink&) = default;
    size_t Hash() const;
    std::string ToString() const;
  };

  /// In drawing order; consecutive links that share an anchor are one stroke.
  struct RequiredLinks {
    std::vector<PathLink> links;
  };

  std::string modelId;
  Vector2Int gridSize{10, 10};  ///< Columns, rows.
  Vector2 cellSize{1, 1};       ///< For authoring only; the game lays cells out by its board's width.
  std::vector<Cell> cells = std::vector<Cell>(100);
  RequiredLinks requiredLinks;
  int minStepsToComplete = 1;  ///< Strokes that the shape needs at least.

  int columns() const { return gridSize.x; }
  int rows() const { return gridSize.y; }
  int GetIndexFor(int column, int row) const { return column + row * columns(); }
  Vector2Int GetCellGridIndex(int index) const { return {index % columns(), index / columns()}; }
  /// A cell of kind `None` for a cell outside the grid.
  Cell GetCellAtGridIndex(Vector2Int cell) const;
  /// With both dimensions set, empties the grid to `None` cells.
  void UpdateCells();
  float GetGridWidth() const { return cellSize.x * static_cast<float>(columns()); }
  float GetGridHeight() const { return cellSize.y * static_cast<float>(rows()); }
  Vector2 GetGridSize() const { return {GetGridWidth(), GetGridHeight()}; }
};

}  // namespace orvessa::games
