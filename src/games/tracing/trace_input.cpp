/*
 * Moves the brush along the sampled points of a figure as a pointer leads it, and hands the
 * painter the stretches it covers. A pointer position is stored first; a press near the brush then
 * starts a drag, and the drag takes as many steps along the path as the pointer allows. The
 * geometry and point indices are the shared state: the steps change them, while events, angles and
 * progress are derived from them. Where the next stroke needs a new press, an optional mover
 * carries the brush over, and pointer polling rests until it is done.
 */
#include "games/tracing/trace_input.h"

#include <cmath>

#include "platform/device/input.h"
#include "platform/math/scalar.h"
#include "platform/render/camera.h"

namespace orvessa::games {
namespace {

float Distance2(Vector3 a, Vector3 b) { return Distance(a.XY(), b.XY()); }

}  // namespace

void TraceBrushMoverBase::StartMove(int, Vector3 positionFrom, int, Vector3 positionTo) {
  From = positionFrom;
  To = positionTo;
  isBusy_ = true;
}

void TraceBrushMover::StartMove(int geometryFrom, Vector3 positionFrom, int geometryTo, Vector3 positionTo) {
  TraceBrushMoverBase::StartMove(geometryFrom, positionFrom, geometryTo, positionTo);
  if (BrushTransform) BrushTransform->SetPosition(From);
  // Points from the target back to the start, which is why `Move` subtracts it.
  direction_ = From - To;
  totalDistance_ = direction_.Length();
}

void TraceBrushMover::Move() {
  if (!isBusy_) return;
  // Raised in the first frame of the move, not in `StartMove`, so the step that began the jump has
  // finished its own work by then.
  if (!std::exchange(MoveStarted, true) && OnMoveStarted) OnMoveStarted();
  // A jump of no length would have no direction to turn along: it is over at once.
  if (!BrushTransform || totalDistance_ <= 0) return Finish();
  // The step is a share of the whole jump: over 300 units at `Speed` 2, a frame of 0.1 s covers
  // 60.
  const Vector3 position = BrushTransform->Position() - direction_ * (Time::Delta() * Speed);
  const float travelled = Distance(position, From);
  // A step that would reach or pass the target ends exactly on it.
  if (travelled >= totalDistance_) return Finish();
  BrushTransform->SetPosition(position);
  if (FollowPath) {
    const Vector3 angles = BrushTransform->EulerAngles();
    // The angle sweeps from 0, not from the angle the brush had: a quarter of the way to 80
    // degrees it stands at 20.
    BrushTransform->SetEulerAngles({angles.x, angles.y, Angle * (travelled / totalDistance_)});
  }
}

void TraceBrushMover::Finish() {
  if (BrushTransform) BrushTransform->SetPosition(To);
  MoveStarted = false;
  // Cleared before the callback, so a callback that starts another move leaves the mover busy with
  // it.
  isBusy_ = false;
  if (OnMoveFinished) OnMoveFinished();
}

const std::vector<GeometryData>& TraceInput::Segments() const {
  static const std::vector<GeometryData> kNone;
  return GeometryContainer ? GeometryContainer->SegmentsData : kNone;
}

Geometry* TraceInput::CurrentGeometry() const {
  const auto& segments = Segments();
  if (geometryIndex_ < 0 || geometryIndex_ >= int(segments.size()) || !segments[geometryIndex_].Object) return nullptr;
  return segments[geometryIndex_].Object.Get();
}

const std::vector<Vector3>& TraceInput::Points() const {
  static const std::vector<Vector3> kNone;
  const auto& segments = Segments();
  return geometryIndex_ >= 0 && geometryIndex_ < int(segments.size()) ? segments[geometryIndex_].Points : kNone;
}

Vector3 TraceInput::CurrentPoint() const {
  const auto& points = Points();
  return pointIndex_ >= 0 && pointIndex_ < int(points.size()) ? points[pointIndex_] : Vector3{};
}

// At the first point of a stroke this looks into the stroke before and takes its last point but
// one, since its last point is where a continuing stroke begins. At the very start it answers the
// current point.
Vector3 TraceInput::PreviousPoint() const {
  const auto& points = Points();
  if (pointIndex_ > 0 && pointIndex_ <= int(points.size())) return points[pointIndex_ - 1];
  if (pointIndex_ == 0 && geometryIndex_ > 0) {
    const auto& before = Segments()[geometryIndex_ - 1].Points;
    if (before.size() >= 2) return before[before.size() - 2];
  }
  return CurrentPoint();
}

// At the last point of a stroke this takes the second point of the next stroke, skipping its
// start. At the end of the figure it answers the current point, which leaves no direction to
// follow.
Vector3 TraceInput::NextPoint() const {
  const auto& points = Points();
  if (pointIndex_ + 1 < int(points.size())) return points[pointIndex_ + 1];
  if (geometryIndex_ < LastGeometryIndex()) {
    const auto& after = Segments()[geometryIndex_ + 1].Points;
    if (after.size() >= 2) return after[1];
  }
  return CurrentPoint();
}

void TraceInput::InitRanges() {
  ranges_ = BuildRanges(Segments());
  rangesInited_ = true;
}

float TraceInput::Progress() {
  // The ranges are rebuilt here when the number of strokes changes. After a sampling that keeps
  // that number, `InitRanges` has to be called for the new lengths to count.
  if (!rangesInited_ || ranges_.size() != Segments().size()) InitRanges();
  if (ranges_.empty() || !TracePainter || !TracePainter->BrushObject) return 0;
  const auto& points = Points();
  float d = ranges_[geometryIndex_].Start;
  for (int i = 1; i <= pointIndex_ && i < int(points.size()); ++i) d += Distance2(points[i - 1], points[i]);
  // The stretch from the last point passed to the brush. With ranges 0..10 and 10..15, a brush 2
  // past the start of the second stroke gives 12 / 15 = 0.8.
  d += Distance2(CurrentPoint(), TracePainter->BrushObject->Position());
  // The total is shortened by a hair so that rounding in the sum cannot keep a finished figure
  // just below 1.
  return Clamp01(d / (ranges_.back().End - Eps));
}

void TraceInput::SetBrushPosition() {
  if (Segments().empty() || !TracePainter || !TracePainter->BrushObject) return;
  SceneObject& brush = *TracePainter->BrushObject;
  brush.SetPosition(CurrentPoint().WithZ(brush.Position().z));
  UpdateAngle();
}

// Changes the indices without moving the brush or raising events; `SetBrushPosition` then brings
// the brush along.
void TraceInput::SetProgress(int geometry, int point) {
  geometryIndex_ = geometry;
  pointIndex_ = point;
  finished_ = geometry == LastGeometryIndex() && point == LastPointIndex();
}

Vector2 TraceInput::ClickPositionOf(Vector2 screen) const {
  if ((TracePainter && TracePainter->IsCanvasOverlay()) || !Camera) return screen;
  return Camera->ScreenToWorldPoint(Vector3::From(screen)).XY();
}

void TraceInput::FireUpdatePointer(Vector2 screenPoint) {
  mousePosition_ = Vector3::From(screenPoint);
  clickPosition_ = ClickPositionOf(screenPoint);
}

// Works on the positions stored by `FireUpdatePointer`, which therefore has to come first.
void TraceInput::FireInputActivate() {
  Press();
  if (dragStarted_ && HasMoved()) Drag();
}

void TraceInput::FireInputDeactivate() { Release(); }

bool TraceInput::HasMoved() const { return (mousePosition_.XY() - previousMousePosition_).SqrLength() >= 1e-10f; }

void TraceInput::OnFirstFrame() {
  // On a canvas positions are already screen pixels, and the level's own camera is left as it is.
  if (!Camera && !(TracePainter && TracePainter->IsCanvasOverlay())) {
    Camera = orvessa::Camera::Main();
    if (Camera && !Camera->lens.orthographic) {
      Log::Warn("Camera should be orthographic! Fixing it...");
      Camera->lens.orthographic = true;
    }
  }
  if (BrushMover && TracePainter && TracePainter->BrushObject) {
    BrushMover->Init(*TracePainter->BrushObject);
    UpdateBrushMoverAngle();
    // By the time a move starts, the indices already stand on the stroke being jumped to, so the
    // angle set here is that stroke's. Drawing is off during the jump, or the brush would leave a
    // trail between the strokes.
    BrushMover->OnMoveStarted = [this] {
      UpdateAngle();
      UpdateBrushMoverAngle();
      TracePainter->SetCanDraw(false);
    };
    BrushMover->OnMoveFinished = [this] {
      UpdateAngle();
      TracePainter->SetCanDraw(true);
    };
  }
  SetBrushPosition();
}

void TraceInput::OnFrame() {
  if (BrushMover && BrushMover->IsBusy()) return BrushMover->Move();
  if (MoveDirection != previousMoveForward_) {
    // A figure finished in one direction can be traced again in the other, with its events.
    finished_ = false;
    previousMoveForward_ = MoveDirection;
  }
  if (EnableTouchOnDevice) PollPointer();
}

// Touches go first, and the mouse is read only while no finger is held as the tracing one. The
// first finger to go down is kept until it lifts, even if its press missed the brush, and other
// fingers cannot press or drag meanwhile.
void TraceInput::PollPointer() {
  for (const Pointer& pointer : Input::Pointers()) {
    if (pointer.id == Pointer::kMouseId) continue;
    // Stored for every touch, so each one's own position is in place before its press or drag
    // reads it.
    FireUpdatePointer(pointer.position);
    if (pointer.wentDown && fingerId_ == -1) {
      fingerId_ = pointer.id;
      Press();
    }
    if (pointer.id != fingerId_) continue;
    if (pointer.wentUp) {
      fingerId_ = -1;
      Release();
    } else if (pointer.isHeld && dragStarted_ && pointer.delta.SqrLength() > 0) {
      Drag();
    }
  }
  if (fingerId_ != -1) return;
  for (const Pointer& pointer : Input::Pointers()) {
    if (pointer.id != Pointer::kMouseId) continue;
    FireUpdatePointer(pointer.position);
    if (pointer.wentDown) Press();
    if (pointer.isHeld && dragStarted_ && HasMoved()) Drag();
    if (pointer.wentUp) Release();
  }
}

void TraceInput::Press() {
  if (!TracePainter || !TracePainter->BrushObject || Segments().empty()) return;
  const Vector3 brush = TracePainter->BrushObject->Position();
  // The brush can be taken anywhere in its box: a size of 40 with 10 extra allows 25 to either
  // side.
  const Vector2 half = (TracePainter->BrushBoundsSize() + TracePainter->BrushExtraBounds) / 2;
  const Vector2 offset = clickPosition_ - brush.XY();
  if (std::abs(offset.x) > half.x || std::abs(offset.y) > half.y) return;

  if (!finished_) Raise(OnGeometryStart);
  dragStarted_ = true;
  // Kept so that a drag follows the pointer from where the brush was gripped, instead of pulling
  // its centre under the pointer.
  dragOffset_ = offset;
  if (UpdateOnDown) {
    previousMousePosition_ = mousePosition_.XY();
    // The same point twice, because the painter drops batches of fewer than two points.
    TracePainter->AddToRenderQueue({clickPosition_, clickPosition_});
    TracePainter->UpdateOnce = true;
  }
  const Geometry* geometry = CurrentGeometry();
  // A dot has no path to drag along, so the press itself takes its step, paints it and releases.
  // Other strokes wait for a drag.
  if (!geometry || geometry->CurveType() != Geometry::Type::Dot) return;
  Vector3 position = brush;
  bool tried = false;
  if (MoveDirection == Move::Forward && !IsAllFiguresFinished()) {
    ForwardStep(clickPosition_, position);
    tried = true;
  } else if (MoveDirection == Move::Backward) {
    BackwardStep(clickPosition_, position);
    tried = true;
  }
  if (!tried) return;
  MoveBrushTo(position);
  OnProgress.Notify(Progress());
  drawPositions_.push_back(position.XY());
  TracePainter->AddToRenderQueue(std::exchange(drawPositions_, {}));
  Release();
  TracePainter->UpdateOnce = true;
}

void TraceInput::Drag() {
  if (Segments().empty()) return Log::Warn("Can't find segments data!");
  if (!TracePainter || !TracePainter->BrushObject) return;
  Vector3 position = TracePainter->BrushObject->Position();
  // Measured from the pointer itself, without the grip offset. Beyond the range the drag ends and
  // the brush stays where it is.
  if (BreakRange != -1 && Distance(clickPosition_, position.XY()) > BreakRange) {
    OnBrake.Notify();
    dragStarted_ = false;
    return;
  }
  drawPositions_.push_back(position.XY());
  // One fast pointer movement can pass many points, and each turn passes at most one. The limit
  // bounds the work of a single drag; what is left is taken up by the next.
  for (int i = 0; i < MaxIterationsCount; ++i) {
    if (!PathCheck(clickPosition_ - dragOffset_, position)) break;
  }
  // When a step has started the mover, the brush already stands at the start of the jump and must
  // not be placed again.
  if (!(BrushMover && BrushMover->IsBusy())) {
    if (dragStarted_ && (position - TracePainter->BrushObject->Position()).SqrLength() >= 1e-10f)
      drawPositions_.push_back(position.XY());
    MoveBrushTo(position);
    UpdateAngle();
    OnProgress.Notify(Progress());
  }
  TracePainter->AddToRenderQueue(std::exchange(drawPositions_, {}));
  previousMousePosition_ = mousePosition_.XY();
}

void TraceInput::Release() {
  if (!finished_) Raise(OnGeometryCancel);
  // No longer the last drag position, so the next drag is not compared with where this one ended.
  previousMousePosition_ = {-1, -1};
  dragStarted_ = false;
  dragOffset_ = {};
}

void TraceInput::MoveBrushTo(Vector3 position) {
  SceneObject& brush = *TracePainter->BrushObject;
  brush.SetPosition(Vector3::From(position.XY(), brush.Position().z));
}

// Lets a step happen only when the target is past the line drawn through the current point across
// the path. At (0, 0) heading for (10, 0), that means x above 0. Without a direction the test
// fails, which is why a press on a dot calls the steps directly.
bool TraceInput::PathCheck(Vector2 target, Vector3& position) {
  if (MoveDirection == Move::Forward) {
    const auto [a, b] = MathHelper::GetPerpendiculars(CurrentPoint().XY(), NextPoint().XY());
    return !IsAllFiguresFinished() && MathHelper::HalfSpace(a, b, target) && ForwardStep(target, position);
  }
  const auto [a, b] = MathHelper::GetPerpendiculars(CurrentPoint().XY(), PreviousPoint().XY());
  return MathHelper::HalfSpace(a, b, target) && BackwardStep(target, position);
}

// Projects the pointer onto the stretch to the next point and passes that point once the
// projection is within `ConnectRadius` of it. From (0, 0) to (1, 0) with radius 0.1, a pointer at
// (0.95, 0.3) projects to (0.95, 0) and passes; one at (0.5, 0.3) just brings the brush to (0.5,
// 0). True means that another step may follow.
bool TraceInput::ForwardStep(Vector2 moving, Vector3& position) {
  const Vector3 current = CurrentPoint(), next = NextPoint();
  const Vector3 m = Vector3::From(moving, current.z);
  Vector3 connect;
  if (MathHelper::NearestPointOnLine(current, current - next, m) < ConnectRadius) {
    connect = MathHelper::NearestPointOnFiniteLine(current, next, m);
    // The brush only gains ground: a projection farther from the next point than the brush is
    // leaves it in place.
    if (Distance2(connect, next) < Distance2(position, next)) position = connect;
  } else {
    connect = PreviousPoint();
  }
  if (Distance2(connect, next) >= ConnectRadius) return false;

  ++pointIndex_;
  if (pointIndex_ < LastPointIndex()) {
    position = CurrentPoint();
    drawPositions_.push_back(position.XY());
    return true;
  }
  if (IsAllFiguresFinished()) {
    position = NextPoint();
    drawPositions_.push_back(position.XY());
    finished_ = true;
    dragStarted_ = false;
    Raise(OnGeometryFinish);
    Raise(OnAllGeometryFinish);
    return false;
  }
  // Raised before the index changes, because the handlers receive the current geometry.
  Raise(OnGeometryFinish);
  const int left = geometryIndex_;
  const Vector3 end = Points().back();
  ++geometryIndex_;
  pointIndex_ = 0;
  dragStarted_ = CurrentGeometry() && CurrentGeometry()->ShouldContinue;
  if (dragStarted_) {
    position = CurrentPoint();
    drawPositions_.push_back(position.XY());
    return true;
  }
  const float z = TracePainter->BrushObject->Position().z;
  if (BrushMover) {
    BrushMover->StartMove(left, end.WithZ(z), geometryIndex_, CurrentPoint().WithZ(z));
    // Forgets the finger, so one that is still down cannot go on dragging after the jump; a new
    // press is needed.
    fingerId_ = -1;
  } else {
    position = CurrentPoint();
  }
  // Paints the finished stroke up to its very end, though the pointer may have stopped within the
  // connect radius.
  drawPositions_.push_back(end.XY());
  dragStarted_ = false;
  return false;
}

bool TraceInput::BackwardStep(Vector2 moving, Vector3& position) {
  const Vector3 current = CurrentPoint(), previous = PreviousPoint();
  const Vector3 m = Vector3::From(moving, current.z);
  Vector3 connect;
  if (MathHelper::NearestPointOnLine(current, current - previous, m) < ConnectRadius) {
    connect = MathHelper::NearestPointOnFiniteLine(current, previous, m);
    position = connect;
  } else {
    connect = NextPoint();
  }
  if (Distance2(connect, previous) >= ConnectRadius) return false;

  // Read before the indices change: it is the stroke being left that tells whether it was joined
  // to the one before.
  const bool continues = CurrentGeometry() && CurrentGeometry()->ShouldContinue;
  --pointIndex_;
  if (pointIndex_ > 0) {
    position = CurrentPoint();
    if (!continues) drawPositions_.push_back(position.XY());
    return dragStarted_;
  }
  if (!continues) {
    Raise(OnGeometryCancel);
    dragStarted_ = false;
  }
  Raise(OnGeometryFinish);
  const int left = geometryIndex_;
  const Vector3 start = Points().front();
  --geometryIndex_;
  if (geometryIndex_ < 0) {
    // Back at the beginning there is no stroke to enter, so the index returns to 0 before the
    // events read it.
    geometryIndex_ = 0;
    pointIndex_ = 0;
    finished_ = true;
    position = CurrentPoint();
    Raise(OnAllGeometryFinish);
    return false;
  }
  pointIndex_ = LastPointIndex();
  if (continues) {
    position = CurrentPoint();
    return dragStarted_;
  }
  const float z = TracePainter->BrushObject->Position().z;
  if (BrushMover) {
    BrushMover->StartMove(left, start.WithZ(z), geometryIndex_, CurrentPoint().WithZ(z));
    fingerId_ = -1;
  } else {
    position = CurrentPoint();
  }
  drawPositions_.push_back(start.XY());
  Raise(OnGeometryCancel);
  dragStarted_ = false;
  return false;
}

std::optional<float> TraceInput::BrushAngle() const {
  const Vector3 current = CurrentPoint(), next = NextPoint();
  // Points this close give no direction; `UpdateAngle` then keeps the angle the brush has.
  if (Distance(current, next) <= 1e-4f) return std::nullopt;
  // Measured from the next point back to the current one: a path going straight up gives -90
  // before the offset.
  return std::atan2(current.y - next.y, current.x - next.x) * kRadToDeg + TracePainter->BrushAngleOffset;
}

void TraceInput::UpdateAngle() {
  if (!TracePainter || !TracePainter->SetBrushAngleFollowPath || !TracePainter->BrushObject) return;
  if (const auto angle = BrushAngle()) {
    SceneObject& brush = *TracePainter->BrushObject;
    const Vector3 angles = brush.EulerAngles();
    brush.SetEulerAngles({angles.x, angles.y, *angle});
  }
}

void TraceInput::UpdateBrushMoverAngle() {
  if (!BrushMover || !TracePainter) return;
  if (TracePainter->SetBrushAngleFollowPath) {
    BrushMover->EnableFollowingPath(BrushAngle().value_or(0));
  } else {
    BrushMover->DisableFollowingPath();
  }
}

}  // namespace orvessa::games
