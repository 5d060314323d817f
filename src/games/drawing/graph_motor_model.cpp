/*
 * Records the strokes of one attempt at a shape and scores them against the links the shape
 * requires. Setup fills validCells; StartPathUpdate then opens a stroke, UpdateUserPath extends it
 * as the pointer moves, and StopPathUpdate closes it. Cells that get connected pass through
 * AddConnectedPoint, which adds the link and retires cells the shape no longer needs. The judging
 * methods compare pathLinks with the required links, and the stroke limits count pathBreaks. The
 * shape data must be set before Setup runs.
 */
#include "games/drawing/graph_motor_model.h"

#include <algorithm>
#include <cmath>

namespace orvessa::games {
namespace {

using Type = GraphMotorData::Cell::Type;

}  // namespace

// Leaves isActive and lastValidCell as they are; GraphMotorPrepareEntryState resets both right
// after calling this.
void GraphMotorModel::Setup() {
  userPath.clear();
  pathBreaks.clear();
  connectedPoints.clear();
  lines.clear();
  pathLinks.clear();
  validCells.clear();
  for (int index = 0; index < static_cast<int>(data->cells.size()); ++index) {
    if (data->cells[static_cast<size_t>(index)].type != Type::None) validCells.push_back(data->GetCellGridIndex(index));
  }
}

// The shape data is shared, not duplicated. The copy has no valid cells until its Setup runs, and
// a new tuning field has to be added here or copies will carry its default.
GraphMotorModel GraphMotorModel::Copy() const {
  GraphMotorModel copy;
  copy.data = data;
  copy.minScore = minScore;
  copy.durationRequirement = durationRequirement;
  copy.maxPathBreaks = maxPathBreaks;
  copy.cellRadiusBuffer = cellRadiusBuffer;
  copy.visualSize = visualSize;
  copy.shouldPresentHints = shouldPresentHints;
  copy.allowErrors = allowErrors;
  copy.guidanceOverride = guidanceOverride;
  return copy;
}

// The positions follow the order of validCells at the time of the call and are not updated when a
// cell is retired later.
void GraphMotorModel::UpdateCellsScreenPositions(float width, const std::function<Vector2(Vector2)>& canvasToScreen) {
  screenPositions.clear();
  for (Cell cell : validCells) screenPositions.push_back(canvasToScreen(GetCenterForCell(cell, width)));
}

Rect GraphMotorModel::GetRectForCell(Cell cell, float width) const {
  const float side = CellWidth(width);
  const float height = side * static_cast<float>(data->rows());
  // Half the board is subtracted because the origin is its centre. On a 4 by 4 grid 400 wide, cell
  // (1, 2) starts at (-100, 0) and its centre is (-50, 50).
  return {static_cast<float>(cell.x) * side - width / 2, static_cast<float>(cell.y) * side - height / 2, side, side};
}

Vector2 GraphMotorModel::GetCenterForCell(Cell cell, float width) const { return GetRectForCell(cell, width).Center(); }

GraphMotorModel::Cell GraphMotorModel::GetCellFromCanvasPoint(float width, Vector2 point) const {
  const float side = CellWidth(width);
  const float height = side * static_cast<float>(data->rows());
  const auto truncated = [](float value) {
    // Far-off points and not-a-number land outside every grid.
    if (!(std::abs(value) < 1e6f)) return -1000000;
    return static_cast<int>(value);
  };
  return {truncated((point.x + width / 2) / side), truncated((point.y + height / 2) / side)};
}

bool GraphMotorModel::IsCellInGrid(Cell cell) const {
  return cell.x >= 0 && cell.x < data->columns() && cell.y >= 0 && cell.y < data->rows();
}

Type GraphMotorModel::GetCellAt(Cell cell) const {
  return IsCellInGrid(cell) ? data->GetCellAtGridIndex(cell).type : Type::None;
}

bool GraphMotorModel::Contains(const std::vector<Cell>& cells, Cell cell) const {
  return std::ranges::find(cells, cell) != cells.end();
}

bool GraphMotorModel::IsCellValid(Cell cell) const {
  return GetCellAt(cell) != Type::None && Contains(validCells, cell);
}

bool GraphMotorModel::IsPointInRangeFromCellCenter(Vector2 point, float width) const {
  const Cell cell = GetCellFromCanvasPoint(width, point);
  // The catch circle is smaller than the cell, so a point near a cell's edge is caught by none.
  // With cells 100 wide and a buffer of 3 the radius is 47.
  return Distance(point, GetCenterForCell(cell, width)) < CatchRadius(width);
}

bool GraphMotorModel::HasConnectableCell() const {
  return std::ranges::any_of(validCells, [&](Cell cell) { return cell != lastValidCell; });
}

void GraphMotorModel::StartPathUpdate(Cell startCell) {
  isActive = true;
  lines.emplace_back();
  AddToUserPath(startCell);
  // The start may miss the valid cells; the stroke then stays empty until UpdateUserPath connects
  // a first cell.
  if (IsCellInGrid(startCell) && IsCellValid(startCell) && startCell != lastValidCell) {
    AddConnectedPoint(startCell);
    lastValidCell = startCell;
  }
}

void GraphMotorModel::AddToUserPath(Cell cell) {
  if (cell == lastGridCell) return;
  lastGridCell = cell;
  userPath.push_back(cell);
}

// Callers must set lastValidCell after this call, not before, since the link runs from the old
// value. At the start of a stroke that value is invalidCell, so separate strokes are not linked to
// each other.
void GraphMotorModel::AddConnectedPoint(Cell cell) {
  connectedPoints.push_back(cell);
  if (!lines.empty()) lines.back().push_back(cell);
  if (lastValidCell != invalidCell) pathLinks.push_back({lastValidCell, cell});
  // Comes after the link is stored, because the test takes the number of pathLinks as the position
  // of the next required link. With A→B, B→C required, arriving at B makes that number 1; B only
  // starts the link at 1, where the pointer already is, so B is retired.
  if (!IsCellInAnyFurtherLink(cell)) std::erase(validCells, cell);
}

bool GraphMotorModel::IsCellInAnyFurtherLink(Cell cell) const {
  const auto& required = RequiredLinks();
  const size_t next = pathLinks.size();
  // The next link normally starts where the pointer is; but it may end here too, as A→B then C→B does.
  if (next < required.size() && required[next].point2 == cell) return true;
  for (size_t i = next + 1; i < required.size(); ++i) {
    if (required[i].point1 == cell || required[i].point2 == cell) return true;
  }
  return false;
}

bool GraphMotorModel::FindLineCircleIntersections(Vector2 centre, float radius, Vector2 point1, Vector2 point2) {
  const Vector2 d = point2 - point1;
  const float lengthSquared = d.SqrLength();
  if (lengthSquared <= 0) return false;
  float t = Dot(centre - point1, d);
  // The nearest point must lie between the two ends, so a circle beyond either end is no hit. From
  // (0, 0) to (10, 0) with centre (5, 1), t is 50 of 100, the nearest point is (5, 0) and the
  // distance is 1.
  if (t < 0 || t > lengthSquared) return false;
  t /= lengthSquared;
  return Distance(centre, point1 + d * t) <= radius;
}

bool GraphMotorModel::FindIntersectionsWith(Cell cell, Vector2 point, float width) const {
  return FindLineCircleIntersections(GetCenterForCell(cell, width), CatchRadius(width),
                                     GetCenterForCell(lastValidCell, width), point);
}

bool GraphMotorModel::TestForMidHits(float width, Vector2 point, Cell& cell) const {
  // Without a last cell the segment would start at the far-off centre of invalidCell and could
  // cross cells the pointer did not pass.
  if (lastValidCell == invalidCell) return false;
  for (Cell candidate : validCells) {
    if (candidate == lastValidCell) continue;
    if (FindIntersectionsWith(candidate, point, width)) {
      cell = candidate;
      return true;
    }
  }
  return false;
}

GraphMotorModel::UpdateUserPathResult GraphMotorModel::UpdateUserPath(float width, Vector2 point) {
  const Cell previous = lastValidCell;
  const Cell cell = GetCellFromCanvasPoint(width, point);
  // Cells passed on the way come before the cell under the pointer, or a fast move would skip
  // them. With centres A, B, C at 0, 100 and 200 and the pointer jumping from A to 190, this call
  // links A→B and the next one B→C. One call connects at most one cell.
  if (Cell hit; TestForMidHits(width, point, hit)) {
    AddConnectedPoint(hit);
    lastValidCell = hit;
    return {previous, hit, true};
  }
  if (IsPointInRangeFromCellCenter(point, width)) {
    AddToUserPath(cell);
    if (IsCellInGrid(cell) && IsCellValid(cell) && cell != lastValidCell) {
      AddConnectedPoint(cell);
      lastValidCell = cell;
      return {previous, cell, true};
    }
  }
  return {previous, cell, false};
}

void GraphMotorModel::StopPathUpdate() {
  if (!lines.empty()) {
    // A stroke of fewer than two cells has drawn no link, so it is dropped and does not count
    // towards pathBreaks.
    if (lines.back().size() < 2) {
      if (lines.back().size() == 1 && !connectedPoints.empty()) connectedPoints.pop_back();
      lines.pop_back();
    } else {
      pathBreaks.push_back(lastValidCell);
    }
  }
  isActive = false;
  lastValidCell = invalidCell;
}

int GraphMotorModel::GetMaxPathBreak() const {
  if (maxPathBreaks > 0) return maxPathBreaks;
  if (!data) return 10;
  return std::max(maxPathBreaks, data->minStepsToComplete);
}

bool GraphMotorModel::InMaxPathBreaks() const { return static_cast<int>(pathBreaks.size()) >= GetMaxPathBreak(); }

int GraphMotorModel::GetRemainingPathBreaks() const { return GetMaxPathBreak() - static_cast<int>(pathBreaks.size()); }

bool GraphMotorModel::CanFinishWithLeftMoves() const {
  const auto& required = RequiredLinks();
  int needed = 0;
  for (size_t i = pathLinks.size(); i < required.size(); ++i) {
    // Counts the strokes still needed: one for the next link, and one wherever a link does not
    // start at the end of the one before. With A→B, B→C, D→E required and nothing drawn, that is
    // two.
    if (i == pathLinks.size() || required[i].point1 != required[i - 1].point2) ++needed;
  }
  return GetRemainingPathBreaks() >= needed;
}

GraphMotorModel::Cell GraphMotorModel::GetNextTargetAnchor() const {
  const auto& required = RequiredLinks();
  if (required.empty()) return invalidCell;
  const int index = std::clamp(static_cast<int>(pathLinks.size()) - 1, 0, static_cast<int>(required.size()) - 1);
  return required[static_cast<size_t>(index)].point2;
}

float GraphMotorModel::EvaluateRequiredLinks() const {
  const auto& required = RequiredLinks();
  if (required.empty()) return 1;
  // Strict judging is all or nothing: the same links in the same order give 1, anything else 0.
  if (!allowErrors) {
    if (pathLinks.size() != required.size()) return 0;
    return std::ranges::equal(pathLinks, required) ? 1.0f : 0.0f;
  }
  // Lenient judging gives the share of required links found anywhere in the drawing, so 3 of 4
  // score 0.75.
  const auto matched = std::ranges::count_if(
      required, [&](const PathLink& link) { return std::ranges::find(pathLinks, link) != pathLinks.end(); });
  return static_cast<float>(matched) / static_cast<float>(required.size());
}

float GraphMotorModel::EvaluateWrongLinks() const {
  const auto& required = RequiredLinks();
  if (required.empty()) return 0;
  if (!allowErrors) {
    if (pathLinks.size() > required.size()) return 1;
    // A correct but unfinished drawing has no wrong link yet; the first one out of place makes the
    // result 1.
    for (size_t i = 0; i < pathLinks.size(); ++i) {
      if (pathLinks[i] != required[i]) return 1;
    }
    return 0;
  }
  float wrong = 0;
  for (const PathLink& link : pathLinks) {
    if (std::ranges::find(required, link) == required.end()) wrong += 0.1f;
  }
  return wrong;
}

float GraphMotorModel::EvaluatePerformance() const {
  // Wrong links are subtracted only when more links were drawn than required. In lenient judging
  // with 4 required, all 4 plus one wrong link score 1 - 0.1 = 0.9, while 3 right and 1 wrong
  // score 0.75 without a deduction. In strict judging a drawing that is too long scores 0 - 1 =
  // -1.
  if (pathLinks.size() > RequiredLinks().size()) return EvaluateRequiredLinks() - EvaluateWrongLinks();
  return EvaluateRequiredLinks();
}

}  // namespace orvessa::games
