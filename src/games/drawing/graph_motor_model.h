#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "games/drawing/graph_motor_data.h"
#include "platform/math/geometry.h"

namespace orvessa::games {

/// One challenge of the drawing game: a shape with its tuning, and the record of the player's current attempt.
///
/// Canvas points are in the board's own space, whose origin is its centre; `width` is the board's width, over which
/// the columns spread as square cells. The model draws nothing and reads no input.
class GraphMotorModel {
 public:
  using Cell = Vector2Int;
  using PathLink = GraphMotorData::PathLink;

  struct GuidanceOverride {
    bool overrideGuidance = false;  ///< The other two come from the level, or from repeated failures.
    bool fadedLine = false;         ///< Show the whole shape faintly while drawing.
    bool nextTargetAid = false;     ///< Mark the next anchor, with a hint line towards it.
  };

  struct UpdateUserPathResult {
    Cell previousCell;  ///< `lastValidCell` before the update.
    Cell currentCell;   ///< The cell connected, or else the cell under the pointer.
    bool didChange = false;
  };

  static constexpr Cell invalidCell{-100000, -10000};

  // Tuning.
  std::shared_ptr<const GraphMotorData> data;
  float minScore = 0.8f;
  bool shouldPresentHints = true;
  float durationRequirement = 60;  ///< Seconds the meteor takes to strike.
  int maxPathBreaks = 1;           ///< Strokes allowed; 0 or less takes the shape's own minimum.
  float cellRadiusBuffer = 3;      ///< By which a cell's catch circle is smaller than half the cell.
  float visualSize = 100;          ///< Of a tile's picture.
  bool allowErrors = false;        ///< Lenient judging: any order, wrong links cost a tenth each.
  GuidanceOverride guidanceOverride;

  // The attempt.
  std::vector<Cell> userPath;  ///< Every cell the pointer was caught in, without repeats in a row.
  std::vector<Cell> connectedPoints;
  std::vector<std::vector<Cell>> lines;  ///< The connected cells of each stroke.
  std::vector<PathLink> pathLinks;       ///< In the order drawn.
  Cell lastValidCell = invalidCell;
  Cell lastGridCell = invalidCell;
  std::vector<Cell> pathBreaks;  ///< The last cell of each finished stroke.
  bool isActive = false;         ///< A stroke is under way.
  std::vector<Cell> validCells;  ///< Those that may still be connected.
  std::vector<Vector2> screenPositions;

  Vector2Int gridSize() const { return data->gridSize; }
  const std::vector<PathLink>& RequiredLinks() const { return data->requiredLinks.links; }

  /// A fresh attempt record, with every cell of the shape valid.
  void Setup();
  /// The tuning, with an empty record.
  GraphMotorModel Copy() const;
  /// From the centres of the valid cells, through a map from canvas points to screen pixels.
  void UpdateCellsScreenPositions(float width, const std::function<Vector2(Vector2)>& canvasToScreen);

  // Geometry.
  float CellWidth(float width) const { return width / static_cast<float>(data->columns()); }
  Rect GetRectForCell(Cell cell, float width) const;
  Vector2 GetCenterForCell(Cell cell, float width) const;
  /// Truncates toward zero, so that a point less than a cell off the grid's left or bottom maps to column or row 0.
  Cell GetCellFromCanvasPoint(float width, Vector2 point) const;
  bool IsCellInGrid(Cell cell) const;
  bool IsCanvasPointOnCell(float width, Vector2 point) const {
    return IsCellInGrid(GetCellFromCanvasPoint(width, point));
  }
  GraphMotorData::Cell::Type GetCellAt(Cell cell) const;
  GraphMotorData::Cell::Type GetCellAt(int column, int row) const { return GetCellAt(Cell{column, row}); }
  bool IsCellValid(Cell cell) const;
  bool IsCellStartPoint(Cell cell) const { return GetCellAt(cell) == GraphMotorData::Cell::Type::PatternStart; }
  bool IsPointInRangeFromCellCenter(Vector2 point, float width) const;
  /// Whether a cell other than the stroke's own last one can still be connected.
  bool HasConnectableCell() const;

  // Recording.
  void StartPathUpdate(Cell startCell);
  UpdateUserPathResult UpdateUserPath(float width, Vector2 point);
  void StopPathUpdate();
  void AddToUserPath(Cell cell);
  void AddConnectedPoint(Cell cell);
  /// The first valid cell, but for the last one, whose catch circle the way from the last cell to the point touches.
  bool TestForMidHits(float width, Vector2 point, Cell& cell) const;
  bool FindIntersectionsWith(Cell cell, Vector2 point, float width) const;
  /// Whether the segment comes within the radius of the centre.
  static bool FindLineCircleIntersections(Vector2 centre, float radius, Vector2 point1, Vector2 point2);
  /// Whether a later part of the shape still needs the cell.
  bool IsCellInAnyFurtherLink(Cell cell) const;

  // Strokes and targets.
  int GetMaxPathBreak() const;
  bool InMaxPathBreaks() const;
  int GetRemainingPathBreaks() const;
  bool CanFinishWithLeftMoves() const;
  Cell GetNextTargetAnchor() const;

  // Judging.
  float EvaluateRequiredLinks() const;
  float EvaluateWrongLinks() const;
  float EvaluatePerformance() const;

 private:
  float CatchRadius(float width) const { return CellWidth(width) / 2 - cellRadiusBuffer; }
  bool Contains(const std::vector<Cell>& cells, Cell cell) const;
};

}  // namespace orvessa::games
