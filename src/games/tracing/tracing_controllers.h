#pragma once

#include <vector>

#include "games/tracing/trace_filler.h"
#include "games/tracing/trace_input.h"
#include "input/providers/hand/finger_pinch_input_data.h"
#include "missions/metrics/handedness.h"

namespace orvessa {
class Canvas;
class Image;
}  // namespace orvessa

/// What puts a tracing figure on a canvas, and what ties it to a level: the pinch that holds the brush, the pointer
/// that shows where the hand is, and the chain of figures that ends the task.
namespace orvessa::games {

/// Keeps a figure on a canvas sampled as the canvas changes size: the figure's own scale is `PixelsPerUnit` canvas
/// units to one unit of its geometry, and the brush goes back to its point after each change.
class TraceCanvasScaler : public Component {
 public:
  Ref<Canvas> Canvas;
  Ref<GeometryContainer> Container;
  Ref<TraceInput> Input;
  Ref<TraceFiller> Filler;
  float PixelsPerUnit = 100;

  void Rescale();

 private:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override { Forget(); }
  void Forget();
  /// A frame after the start, once the canvas has its size.
  Routine RescaleLater();

  float canvasScale_ = 0;
  Vector3 containerPosition_;
};

/// Shows the brush in `ActiveColor` while the player holds it.
class AdaptTraceBrushOnSelect : public Component {
 public:
  Ref<Image> image;
  Ref<TraceInput> TraceInput;
  Color ActiveColor = Color::White();

 private:
  void OnCreate() override;

  Color orgColor_;
};

/// Figures traced one after the other: each shows once the one before is done, and the last one done tells the level.
class SimpleTraceController : public Component {
 public:
  std::vector<Ref<TracePainter>> Painters;  ///< In order.

  int Active() const { return active_; }

 private:
  void OnFirstFrame() override;
  void Advance();

  int active_ = 0;
};

/// Drives a tracing input from the camera's hand: the pinch of one finger holds the brush, and the hand moves it.
class TracingBrushOrvessaController : public Component {
 public:
  using PinchType = input::FingerPinchInputData::PinchType;
  /// After the input has read the mouse and touches, so that the hand has the last word.
  static constexpr int kExecutionOrder = 10;

  Ref<TraceInput> input;
  missions::Handedness activeHand = missions::Handedness::Right;
  PinchType pinch = PinchType::Index;

 private:
  void OnFrame() override;

  bool inPinch_ = false;
};

/// Puts a pointer picture where the camera's hand points, on a canvas.
class UpdateScreenPointer : public Component {
 public:
  Ref<SceneObject> pointer;
  Ref<Canvas> canvas;
  missions::Handedness activeHand = missions::Handedness::Right;

 private:
  void OnFrame() override;
};

}  // namespace orvessa::games
