#pragma once

#include <memory>
#include <vector>

#include "content/games/tracing/figures.h"
#include "games/tracing/tracing_controllers.h"
#include "platform/render/texture.h"

namespace orvessa {
class Canvas;
}

namespace orvessa::content::tracing {

/// The board's side in canvas units, and the figures' units in canvas units: a figure of -3.5..3.5 fills it.
inline constexpr float kBoardSide = 700;
inline constexpr float kPixelsPerUnit = kBoardSide / 7;

struct TraceStyle {
  Color ink = Color::Hex(0x4B4DED);
  Color inkEnd = Color::Hex(0xE0489A);  ///< The ink's colour at the figure's end.
  Color track = Color::Hex(0xDCE0F2);
  float strokeWidth = 46;  ///< Canvas units.
  float brushSize = 112;
  float connectRadius = 44;  ///< How near its end the hand must lead the brush along a stroke.
};

/// The figure's track, with a green spot where each stroke begins; and its ink, which the brush reveals. Both fill the
/// board.
TexturePtr PaintTrack(const Figure& figure, const TraceStyle& style);
TexturePtr PaintInk(const Figure& figure, const TraceStyle& style);

/// One geometry child of `shape` for each piece of the figure, in its order, listed in the container.
void AddGeometry(SceneObject& shape, games::GeometryContainer& container, const Figure& figure);
/// The soft round stamp with which a brush reveals the ink, 64 pixels square.
TexturePtr BrushStamp();

struct TracingFigure {
  Ref<SceneObject> root;
  Ref<games::TracePainter> painter;
  Ref<games::TraceInput> input;
  Ref<games::TraceFiller> filler;
  Ref<games::GeometryContainer> container;
};

/// One figure on the board, traced with the mouse, a touch, or the pinch of the camera's hand.
TracingFigure AddTracingFigure(SceneObject& board, Canvas& canvas, const Figure& figure, const TraceStyle& style,
                               missions::Handedness hand);

/// Keeps an input's distances, given in canvas units, in screen pixels as the canvas is scaled.
class TraceInputScale : public Component {
 public:
  static constexpr int kExecutionOrder = -5;  ///< Before the input reads them.

  Ref<games::TraceInput> input;
  Ref<Canvas> canvas;
  float connectRadius = 44;

 private:
  void OnFrame() override;
};

/// Sets each figure that is done, small, on a shelf along the board's top edge, in the reading direction, so that the
/// next figure has the board to itself.
class TracingShelf : public Component {
 public:
  std::vector<TracingFigure> figures;
  float slotStep = 150;  ///< Canvas units between figures on the shelf.
  float scale = 0.19f;

 private:
  void OnCreate() override;
  void Shelve(std::size_t index);
};

}  // namespace orvessa::content::tracing
