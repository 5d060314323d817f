#pragma once

#include <functional>
#include <vector>

#include "games/tracing/trace_geometry.h"
#include "games/tracing/trace_painter.h"
#include "platform/core/notification.h"

namespace orvessa {
class Camera;
}

namespace orvessa::games {

/// Carries the brush from the end of one geometry to the start of the next, when the player must lift in between.
class TraceBrushMoverBase : public Component {
 public:
  std::function<void()> OnMoveStarted, OnMoveFinished;
  Ref<SceneObject> BrushTransform;
  Vector3 From, To;
  bool MoveStarted = false;
  bool FollowPath = false;
  float Angle = 0;  ///< Degrees about z at the end of the move.

  bool IsBusy() const { return isBusy_; }

  virtual void Init(SceneObject& brush) { BrushTransform = brush; }
  virtual void EnableFollowingPath(float angle) {
    FollowPath = true;
    Angle = angle;
  }
  virtual void DisableFollowingPath() { FollowPath = false; }
  virtual void StartMove(int geometryFrom, Vector3 positionFrom, int geometryTo, Vector3 positionTo);
  /// Each frame while busy.
  virtual void Move() = 0;

 protected:
  bool isBusy_ = false;
};

/// Moves the brush in a straight line in 1 / `Speed` seconds, whatever the distance.
class TraceBrushMover : public TraceBrushMoverBase {
 public:
  float Speed = 1;  ///< Jumps a second; must be positive.

  void StartMove(int geometryFrom, Vector3 positionFrom, int geometryTo, Vector3 positionTo) override;
  void Move() override;

 private:
  void Finish();

  Vector3 direction_;
  float totalDistance_ = 0;
};

/// Turns a pointer into progress along a figure: the player takes the brush and drags it, and the brush goes from
/// point to point only while the pointer leads it along the path. It reads the mouse and touches itself, or is driven
/// through the three Fire calls.
class TraceInput : public Component {
 public:
  enum class Move { Forward = 0, Backward = 1 };
  using Handler = Notification<>;
  using GeometryHandler = Notification<Geometry*>;
  using ProgressHandler = Notification<float>;

  static constexpr float Eps = 1e-5f;
  static constexpr int MaxIterationsCount = 256;

  Ref<Camera> Camera;  ///< Turns screen points into world points; the main camera when unset.
  Ref<TracePainter> TracePainter;
  Ref<GeometryContainer> GeometryContainer;
  Ref<TraceBrushMoverBase> BrushMover;
  Move MoveDirection = Move::Forward;
  float ConnectRadius = 0.1f;  ///< World units: pixels on a canvas.
  float BreakRange = -1;       ///< The farthest the pointer may stray from the brush in a drag; -1 for no limit.
  bool UpdateOnDown = false;   ///< A press stamps the brush at once.
  bool EnableTouchOnDevice = false;

  Handler OnBrake;
  GeometryHandler OnGeometryStart, OnGeometryFinish, OnGeometryCancel, OnAllGeometryFinish;
  ProgressHandler OnProgress;

  // Driving from outside, in screen pixels.
  void FireUpdatePointer(Vector2 screenPoint);
  void FireInputActivate();
  void FireInputDeactivate();

  /// Puts the brush on the current point.
  void SetBrushPosition();
  void SetProgress(int geometry, int point);
  void InitRanges();

  Geometry* CurrentGeometry() const;
  const std::vector<Vector3>& Points() const;
  Vector3 CurrentPoint() const;
  Vector3 PreviousPoint() const;
  Vector3 NextPoint() const;
  int LastGeometryIndex() const { return static_cast<int>(Segments().size()) - 1; }
  int LastPointIndex() const { return static_cast<int>(Points().size()) - 1; }
  bool IsFigureFinished() const { return pointIndex_ >= LastPointIndex(); }
  bool IsAllFiguresFinished() const { return IsFigureFinished() && geometryIndex_ == LastGeometryIndex(); }
  bool IsFinished() const { return finished_; }
  bool IsDragging() const { return dragStarted_; }
  int GeometryIndex() const { return geometryIndex_; }
  int PointIndex() const { return pointIndex_; }
  /// 0..1 of the figure's length, to the brush.
  float Progress();

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  const std::vector<GeometryData>& Segments() const;
  Vector2 ClickPositionOf(Vector2 screen) const;
  void PollPointer();
  void Press();
  void Drag();
  void Release();
  bool HasMoved() const;
  bool PathCheck(Vector2 target, Vector3& position);
  bool ForwardStep(Vector2 moving, Vector3& position);
  bool BackwardStep(Vector2 moving, Vector3& position);
  void MoveBrushTo(Vector3 position);
  std::optional<float> BrushAngle() const;
  void UpdateAngle();
  void UpdateBrushMoverAngle();
  void Raise(GeometryHandler& handler) { handler.Notify(CurrentGeometry()); }

  std::vector<Vector2> drawPositions_;
  Vector3 mousePosition_;
  Vector2 clickPosition_;
  Vector2 previousMousePosition_{-1, -1};
  Vector2 dragOffset_;
  Move previousMoveForward_ = Move::Forward;
  std::vector<GeometryRange> ranges_;
  bool rangesInited_ = false;
  bool finished_ = false;
  bool dragStarted_ = false;
  int geometryIndex_ = 0;
  int pointIndex_ = 0;
  int fingerId_ = -1;
};

}  // namespace orvessa::games
