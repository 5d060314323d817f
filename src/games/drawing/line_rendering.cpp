/*
 * Builds lines and grids out of triangles for the draw list, and runs the lines of the drawing
 * board. The board controller makes a line from a template and then rewrites its `points`; `Draw`
 * builds the quads anew from them. A stroke is kept as fixed anchors plus a live end, and ending
 * it queues the line for the per-frame `Update` to settle. That `Update` also drives the hint, so
 * neither moves without it.
 */
#include "games/drawing/line_rendering.h"

#include <cmath>
#include <numbers>

#include "platform/animation/tween/ease.h"
#include "platform/ui/paint/ui_draw_list.h"

namespace orvessa::games {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

Vector2 Rotated(Vector2 v, float degrees) {
  const float radians = degrees / kDegrees;
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// Where the line through `p` along `d` crosses the one through `q` along `e`, taken as very long segments.
std::optional<Vector2> Meet(Vector2 p, Vector2 d, Vector2 q, Vector2 e) {
  // `AddPolyline` passes the second direction reversed. A straight run therefore gives a dot near
  // -1 and needs no mitre, while a value above 0.75 is a turn sharper than about 139 degrees,
  // whose mitre would reach far out. A right angle gives 0 and is mitred.
  const float dot = Dot(d, e);
  if (dot > 0.75f || dot < -0.99f) return std::nullopt;
  constexpr float kReach = 1e5f;
  const float det = d.x * e.y - d.y * e.x;
  if (std::abs(det) < 1e-4f) return std::nullopt;
  const Vector2 w = q - p;
  const float s = (w.x * e.y - w.y * e.x) / det;
  const float u = (w.x * d.y - w.y * d.x) / det;
  if (std::abs(s) > kReach || std::abs(u) > kReach) return std::nullopt;
  return p + d * s;
}

UILineRenderer::Segment SegmentOf(Vector2 start, Vector2 end, float thickness) {
  // With thickness 2, (0, 0) to (10, 0) gives the corners (0, -1), (0, 1), (10, 1), (10, -1).
  const Vector2 along = end - start;
  const float angle = std::atan2(along.y, along.x) * kDegrees;
  const Vector2 right = Rotated({0, -thickness / 2}, angle), left = Rotated({0, thickness / 2}, angle);
  return {start + right, start + left, end + left, end + right, along.Normalized()};
}

void AddPolyline(std::vector<Vector2>& vertices, const std::vector<Vector2>& points, float thickness) {
  std::optional<UILineRenderer::Segment> previous;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto segment = SegmentOf(points[i - 1], points[i], thickness);
    if (!previous) {
      vertices.insert(vertices.end(), {segment.v1, segment.v2, segment.v3, segment.v4});
    } else {
      // The previous quad's end left and end right sit at n - 2 and n - 1; `n` is taken before the
      // pushes below make the list longer.
      const size_t n = vertices.size();
      // Both right edges are cut where they cross, and the quads share that corner. For (0, 0),
      // (10, 0), (10, 10) at thickness 2 the right edges meet at (11, -1) and the left ones at (9,
      // 1).
      if (const auto p = Meet(previous->v1, previous->direction, segment.v4, -segment.direction)) {
        vertices[n - 1] = *p;
        vertices.push_back(*p);
      } else {
        vertices.push_back(segment.v1);
      }
      if (const auto q = Meet(previous->v2, previous->direction, segment.v3, -segment.direction)) {
        vertices[n - 2] = *q;
        vertices.push_back(*q);
      } else {
        vertices.push_back(segment.v2);
      }
      vertices.push_back(segment.v3);
      vertices.push_back(segment.v4);
    }
    previous = segment;
  }
}

}  // namespace

std::vector<Vector2> UILineRenderer::BuildQuads(const std::vector<Vector2>& points, float thickness, bool arrowEnd,
                                                float arrowLength, float arrowAngle) {
  std::vector<Vector2> vertices;
  if (points.size() < 2) return vertices;
  AddPolyline(vertices, points, thickness);
  if (arrowEnd) {
    const Vector2 tip = points.back();
    const Vector2 back = points[points.size() - 2] - tip;
    // When the last two points coincide there is no direction to take, and both wings fall on the
    // tip.
    const Vector2 d = back.Length() > 1e-5f ? back.Normalized() : Vector2{};
    // A polyline of its own, so the head is mitred at the tip but not joined to the shaft. For (0,
    // 0) to (100, 0), length 30 and angle 45, the wings reach about (78.8, -21.2) and (78.8,
    // 21.2).
    AddPolyline(vertices,
                {tip + Rotated(d, arrowAngle) * arrowLength, tip, tip + Rotated(d, -arrowAngle) * arrowLength},
                thickness);
  }
  return vertices;
}

void UILineRenderer::Draw(UiDrawList& list, const Rect& rect) {
  // Size (100, 50) with pivot (0.5, 0.5) shifts the points by (-50, -25). `MakeLine` sets a zero
  // size, so its lines are not shifted.
  const Vector2 shift = -Scale(RectOf(*this).Pivot(), RectOf(*this).Size());
  std::vector<Vector2> shifted;
  shifted.reserve(points.size());
  for (Vector2 point : points) shifted.push_back(point + shift);
  const auto vertices = BuildQuads(shifted, lineThickness, arrowEnd, arrowEndLength, arrowEndAngle);
  const Color shown = ShownColor();
  const Color color{shown.r * alpha_, shown.g * alpha_, shown.b * alpha_, shown.a * alpha_};
  if (color.a <= 0) return;
  // The middle column of the texture's part, all but its outermost hundredths, runs across the line.
  const auto uv = [&](float across) {
    return Vector2{uvRect.x + 0.5f * uvRect.width, uvRect.y + across * uvRect.height};
  };
  for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
    const UiDrawList::Corner a{vertices[i], color, uv(0.01f)}, b{vertices[i + 1], color, uv(0.99f)},
        c{vertices[i + 2], color, uv(0.99f)}, d{vertices[i + 3], color, uv(0.01f)};
    list.AddTriangle(a, b, c, texture);
    list.AddTriangle(c, d, a, texture);
  }
}

Rect UIGridModelRenderer::GetRectForCell(Vector2Int cell, float width) const {
  // Cells are square and sized by the width alone. A 4 by 2 grid 400 wide has sides of 100, with
  // cell (0, 0) at (-200, -100) and cell (3, 1) at (100, 0). The maximum avoids a division by zero
  // for a grid without columns.
  const float side = width / static_cast<float>(std::max(1, gridSize.x));
  return {side * static_cast<float>(cell.x) - width / 2,
          side * static_cast<float>(cell.y) - side * static_cast<float>(gridSize.y) / 2, side, side};
}

std::array<Vector2, 8> UIGridModelRenderer::OutlineCorners(const Rect& cell, float lineWidth) {
  // The inset on each axis, chosen so that the diagonal from an outer corner to its inner one is
  // `lineWidth` long. For 4 each band is about 2.83 wide.
  const float k = lineWidth / std::numbers::sqrt2_v<float>;
  const float x = cell.x, y = cell.y, w = cell.width, h = cell.height;
  return {Vector2{x, y},  {x, y + h},         {x + w, y + h},         {x + w, y},
          {x + k, y + k}, {x + k, y + h - k}, {x + w - k, y + h - k}, {x + w - k, y + k}};
}

void UIGridModelRenderer::Draw(UiDrawList& list, const Rect& rect) {
  constexpr int kTriangles[8][3] = {{0, 1, 5}, {5, 4, 0}, {1, 2, 6}, {6, 5, 1},
                                    {2, 3, 7}, {7, 6, 2}, {3, 0, 4}, {4, 7, 3}};
  const Color color = ShownColor();
  for (int column = 0; column < gridSize.x; ++column) {
    for (int row = 0; row < gridSize.y; ++row) {
      Rect cell = GetRectForCell({column, row}, rect.width);
      cell.x += rect.Center().x;
      cell.y += rect.Center().y;
      if (cellFill.a > 0) {
        // A full `lineWidth` reaches past the outline's inner edge, so the fill stays clear of the
        // outline.
        const float inset = lineWidth;
        list.AddBox({.rect = cell.Grown({-inset, -inset}), .color = cellFill, .radius = lineWidth * 2});
      }
      const auto corners = OutlineCorners(cell, lineWidth);
      for (const auto& [a, b, c] : kTriangles) {
        const auto corner = [&](int i) {
          return UiDrawList::Corner{corners[static_cast<size_t>(i)], color, {0.5f, i < 4 ? 0.0f : 1.0f}};
        };
        list.AddTriangle(corner(a), corner(b), corner(c));
      }
    }
  }
}

UILineRendererAnimator::UILineRendererAnimator(Ref<UILineRenderer> line, const std::vector<Vector2>& points)
    : renderer(std::move(line)) {
  for (size_t i = 1; i < points.size(); ++i) links.push_back({points[i - 1], points[i]});
}

void UILineRendererAnimator::StepOn() {
  const int count = static_cast<int>(links.size());
  if (animatesForward_) {
    if (++currentIndex_ >= count) {
      // Turns round on the last link with its clock full, so that the time can run down from
      // there.
      animatesForward_ = false;
      currentIndex_ = count - 1;
      stepElapsedTime_ = segmentDuration;
    } else {
      stepElapsedTime_ = 0;
    }
  } else if (--currentIndex_ < 0) {
    animatesForward_ = true;
    currentIndex_ = 0;
    stepElapsedTime_ = 0;
  } else {
    stepElapsedTime_ = segmentDuration;
  }
}

void UILineRendererAnimator::Update(float deltaTime) {
  if (!renderer || links.empty()) return;
  if (currentIndex_ >= 0 && currentIndex_ < static_cast<int>(links.size())) {
    stepElapsedTime_ += animatesForward_ ? deltaTime : -deltaTime;
    const float p = segmentDuration > 0 ? Clamp01(stepElapsedTime_ / segmentDuration) : 1;
    Link& link = links[static_cast<size_t>(currentIndex_)];
    // On the way back the link keeps its full length until its time has run down and `StepOn`
    // moves on.
    link.progress = animatesForward_ ? p : 1;
    if ((animatesForward_ && p >= 1) || (!animatesForward_ && p <= 0)) StepOn();
  }
  // Links before the current one are complete, so their start points are enough; the current one
  // adds its partial end. For a first link from (0, 0) to (50, 0), 0.25 of 0.5 seconds forward
  // puts the end at (25, 0).
  const size_t current = static_cast<size_t>(std::clamp(currentIndex_, 0, static_cast<int>(links.size()) - 1));
  std::vector<Vector2> points;
  for (size_t i = 0; i <= current; ++i) points.push_back(links[i].point1);
  const Link& link = links[current];
  points.push_back(link.point1 + (link.point2 - link.point1) * link.progress);
  renderer->points = std::move(points);
}

void UILineRendererAnimator::Clear() {
  if (renderer) renderer->Object().DestroyNow();
  renderer = {};
}

Ref<UILineRenderer> GraphMotorLineRendererController::MakeLine(const Template& source) {
  SceneObject& object = Instantiate(source, SpawnOptions{.parent = &*container, .name = "Line"});
  UILineRenderer& line = object.GetOrAdd<UILineRenderer>();
  RectOf(line).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}).SetSizeDelta({}).SetAnchoredPosition({});
  line.raycastTarget = false;
  return line;
}

Ref<UILineRenderer> GraphMotorLineRendererController::StartDrawing(Vector2 position) {
  currentLine_ = MakeLine(linePrefab);
  currentPositions_ = {position};
  currentLine_->points = currentPositions_;
  return currentLine_;
}

void GraphMotorLineRendererController::Update(Vector2 pointerPosition) {
  if (!currentLine_) return;
  // Works on a copy, so that a new pointer position replaces the last one and `currentPositions_`
  // keeps the anchors only.
  std::vector<Vector2> points = currentPositions_;
  points.push_back(pointerPosition);
  currentLine_->points = std::move(points);
}

void GraphMotorLineRendererController::AddPoint(Vector2 position) {
  currentPositions_.push_back(position);
  Update(position);
}

void GraphMotorLineRendererController::EndDrawing() {
  if (!currentLine_) return;
  // The line still shows its live end, which the stored anchors leave out; the frame update closes
  // that difference.
  endedLines_.push_back({currentLine_, currentPositions_});
  currentLine_ = {};
}

void GraphMotorLineRendererController::Update(float deltaTime) {
  // Goes backwards, so that erasing an entry does not skip another.
  for (size_t i = endedLines_.size(); i-- > 0;) {
    EndedLine& ended = endedLines_[i];
    if (!ended.line) {
      endedLines_.erase(endedLines_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ended.elapsedTime += deltaTime;
    const float f = Eased(Ease::OutBounce, Clamp01(ended.elapsedTime / ended.duration));
    auto& points = ended.line->points;
    if (f >= 1 || points.size() < 2) {
      // Copied before the erase, which ends the entry. A stroke with a single anchor is left with
      // one point, for which `BuildQuads` gives nothing.
      points = ended.finalPositions;
      endedLines_.erase(endedLines_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      Vector2& last = points.back();
      // Takes a share of the distance still left: from 100 units out, shares of 0.2 and then 0.5
      // leave 80 and then 40.
      last = last + (points[points.size() - 2] - last) * f;
    }
  }
  if (hintAnimator_) hintAnimator_->Update(deltaTime);
}

// Only faded lines are remembered here, by `DrawFadedShape`; references to guidance lines are left
// to the caller.
std::vector<Ref<UILineRenderer>> GraphMotorLineRendererController::DrawAllConnections(
    const std::vector<LineConnection>& connections, DrawConnectionsType type) {
  std::vector<Ref<UILineRenderer>> lines;
  for (const LineConnection& connection : connections) {
    const Ref<UILineRenderer> line =
        MakeLine(type == DrawConnectionsType::Guidance ? guidanceLinePrefab : fadedLinePrefab);
    line->points = {connection.point1, connection.point2};
    lines.push_back(line);
  }
  return lines;
}

void GraphMotorLineRendererController::DrawFadedShape(const std::vector<LineConnection>& connections) {
  HideFadedShape();
  currentFadedLines_ = DrawAllConnections(connections, DrawConnectionsType::Faded);
}

void GraphMotorLineRendererController::HideFadedShape() {
  for (const auto& line : currentFadedLines_) {
    if (!line) continue;
    line->SetAlpha(0);
    line->Object().SetActive(false);
  }
  currentFadedLines_.clear();
}

void GraphMotorLineRendererController::DrawHint(const LineConnection& connection) {
  // Replacing the animator alone would leave the old line's object in the scene; `HideHint`
  // destroys it first.
  HideHint();
  hintAnimator_.emplace(MakeLine(hintLinePrefab),
                        std::vector<Vector2>{connection.point1, (connection.point1 + connection.point2) / 2});
}

void GraphMotorLineRendererController::HideHint() {
  if (hintAnimator_) hintAnimator_->Clear();
  hintAnimator_.reset();
}

}  // namespace orvessa::games
