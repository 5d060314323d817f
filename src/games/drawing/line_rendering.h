#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/templates.h"
#include "platform/ui/graphics/graphic.h"

namespace orvessa {
class Texture;
}

namespace orvessa::games {

/// A polyline drawn as a strip of quads of one thickness, with mitred joins and an optional arrow head. Points are in
/// the board's space, offset by the pivot of the line's own rectangle.
class UILineRenderer final : public Graphic {
 public:
  struct Segment {
    Vector2 v1, v2, v3, v4;  ///< Start right, start left, end left, end right of the way along.
    Vector2 direction;
  };

  /// Its middle column runs across the line's width; without one the line is plain.
  std::shared_ptr<Texture> texture;
  /// The part of the texture that the line takes, in texture coordinates: the whole of it by default.
  Rect uvRect{0, 0, 1, 1};
  float lineThickness = 2;
  std::vector<Vector2> points;
  bool arrowEnd = false;
  float arrowEndLength = 30;
  float arrowEndAngle = 45;  ///< Degrees of each wing to the line.

  const std::shared_ptr<Texture>& mainTexture() const { return texture; }
  float alpha() const { return alpha_; }
  void SetAlpha(float value) { alpha_ = value; }
  /// Fills `vertices` with four corners a quad; nothing for fewer than two points.
  static std::vector<Vector2> BuildQuads(const std::vector<Vector2>& points, float thickness, bool arrowEnd = false,
                                         float arrowLength = 30, float arrowAngle = 45);

  void Draw(UiDrawList& list, const Rect& rect) override;

 private:
  float alpha_ = 1;
};

/// The outline of every cell of a grid spread over the rectangle's width and centred on it.
class UIGridModelRenderer final : public Graphic {
 public:
  Vector2Int gridSize{1, 1};
  float lineWidth = 4;
  /// Added inside each cell, as a softly lit floor; clear for none.
  Color cellFill = Color::Clear();

  void UpdateGrid(Vector2Int size) { gridSize = size; }
  /// In the rectangle's own space, with the origin at its centre.
  Rect GetRectForCell(Vector2Int cell, float width) const;
  /// The eight corners of a cell's outline, outer four first.
  static std::array<Vector2, 8> OutlineCorners(const Rect& cell, float lineWidth);

  void Draw(UiDrawList& list, const Rect& rect) override;
};

/// Grows a line along its links one after the other, then takes them back, and starts over.
class UILineRendererAnimator {
 public:
  struct Link {
    Vector2 point1, point2;
    float progress = 0;
  };

  float segmentDuration = 0.5f;
  std::vector<Link> links;
  Ref<UILineRenderer> renderer;

  UILineRendererAnimator(Ref<UILineRenderer> line, const std::vector<Vector2>& points);
  void Update(float deltaTime);
  /// Destroys the line.
  void Clear();

 private:
  void StepOn();

  float stepElapsedTime_ = 0;
  bool animatesForward_ = true;
  int currentIndex_ = 0;
};

/// Makes and retires the lines of the board: the player's, the shape's guidance and faded lines, and the hint.
class GraphMotorLineRendererController {
 public:
  struct LineConnection {
    Vector2 point1, point2;
  };
  enum class DrawConnectionsType { Guidance, Faded };

  Ref<SceneObject> container;
  /// Each makes an object with a `UILineRenderer`.
  Template linePrefab, guidanceLinePrefab, fadedLinePrefab, hintLinePrefab;

  Ref<UILineRenderer> StartDrawing(Vector2 position);
  /// The live end follows the pointer.
  void Update(Vector2 pointerPosition);
  /// Fixes the line at an anchor.
  void AddPoint(Vector2 position);
  /// The dangling end springs back to the last anchor.
  void EndDrawing();
  /// Each frame.
  void Update(float deltaTime);
  std::vector<Ref<UILineRenderer>> DrawAllConnections(const std::vector<LineConnection>& connections,
                                                      DrawConnectionsType type);
  void DrawFadedShape(const std::vector<LineConnection>& connections);
  void HideFadedShape();
  /// Animates a line from the first point halfway to the second.
  void DrawHint(const LineConnection& connection);
  void HideHint();

  bool IsDrawing() const { return static_cast<bool>(currentLine_); }
  bool HasHint() const { return hintAnimator_.has_value(); }

 private:
  struct EndedLine {
    Ref<UILineRenderer> line;
    std::vector<Vector2> finalPositions;
    float duration = 0.3f;
    float elapsedTime = 0;
  };

  Ref<UILineRenderer> MakeLine(const Template& source);

  Ref<UILineRenderer> currentLine_;
  std::vector<Vector2> currentPositions_;
  std::vector<EndedLine> endedLines_;
  std::optional<UILineRendererAnimator> hintAnimator_;
  std::vector<Ref<UILineRenderer>> currentFadedLines_;
};

}  // namespace orvessa::games
