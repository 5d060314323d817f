/*
 * Connects tracing figures to a canvas, a hand and the level's events. The scaler stores the
 * canvas scale and the container's position, compares them on later frames and samples the figure
 * again when either differs. Hand data is polled frame by frame and passed to a trace input or a
 * pointer object. A finished figure reports through its input's event, which moves the chain on to
 * the next painter.
 */
#include "games/tracing/tracing_controllers.h"

#include "input/motion/motion_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "player/core/player_events.h"
#include "player/core/player_events_tracking_system.h"

namespace orvessa::games {
namespace {

std::shared_ptr<const input::FingerPinchInputData> Pinches() {
  return input::MotionInput::GetRaw<input::FingerPinchInputData>(input::MotionInputDeclaration::FingerPinch);
}

}  // namespace

// The scale is set before the segments are updated, and the filler and the input set themselves up
// after that, so they start from the rescaled figure.
void TraceCanvasScaler::Rescale() {
  canvasScale_ = Canvas ? Canvas->ScaleFactor() : 0;
  if (Container) containerPosition_ = Container->Object().Position();
  // The canvas's own scale reaches the figure through its parents.
  Object().SetLocalScale(PixelsPerUnit);
  if (Container) {
    Container->UpdateSegmentsData = false;
    Container->UpdateSegments();
  }
  if (Filler) {
    Filler->Init();
  } else {
    Log::Warn("Can't find TraceFiller Component!");
  }
  if (Input) {
    Input->InitRanges();
    Input->SetBrushPosition();
  } else {
    Log::Warn("Can't find TraceInput Component!");
  }
}

void TraceCanvasScaler::Forget() {
  canvasScale_ = 0;
  containerPosition_ = {};
}

void TraceCanvasScaler::OnEnable() {
  Forget();
  Rescale();
}

void TraceCanvasScaler::OnFirstFrame() { StartRoutine(RescaleLater()); }

Routine TraceCanvasScaler::RescaleLater() {
  co_await NextFrame();
  Rescale();
}

void TraceCanvasScaler::OnFrame() {
  if (!Canvas || !Container) return;
  const float scale = Canvas->ScaleFactor();
  // Both sides are squared, so the threshold is a difference of 1e-5: a scale going from 1 to
  // 1.001 rescales, while rounding noise of 1e-6 does not.
  if ((scale - canvasScale_) * (scale - canvasScale_) >= 1e-10f ||
      (Container->Object().Position() - containerPosition_).SqrLength() >= 1e-10f)
    Rescale();
}

void AdaptTraceBrushOnSelect::OnCreate() {
  if (!image || !TraceInput) return;
  orgColor_ = image->color;
  Keep(TraceInput->OnGeometryStart.Add([this](Geometry*) { image->color = ActiveColor; }));
  Keep(TraceInput->OnGeometryCancel.Add([this](Geometry*) { image->color = orgColor_; }));
}

void SimpleTraceController::OnFirstFrame() {
  for (std::size_t i = 1; i < Painters.size(); ++i) {
    if (!Painters[i]) continue;
    if (Painters[i]->BrushObject) Painters[i]->BrushObject->SetActive(false);
    Painters[i]->Object().SetActive(false);
  }
  for (const Ref<TracePainter>& painter : Painters) {
    if (const auto input = painter ? painter->Object().Find<TraceInput>() : Ref<TraceInput>()) {
      Keep(input->OnAllGeometryFinish.Add([this](Geometry*) { Advance(); }));
    }
  }
  if (Painters.empty() || !Painters.back()) return;
  if (const auto last = Painters.back()->Object().Find<TraceInput>()) {
    Keep(last->OnAllGeometryFinish.Add(
        [](Geometry*) { player::PlayerEventsTrackingSystem::AddEvent<player::PlayerFinishedTracing>(); }));
  }
}

// With three painters, the first finish takes `active_` from 0 to 1 and shows the second figure.
// The last finish makes it 3, which shows nothing more. A null entry also stops here, with
// `active_` left on it.
void SimpleTraceController::Advance() {
  if (active_ < int(Painters.size()) && Painters[active_] && Painters[active_]->BrushObject)
    Painters[active_]->BrushObject->SetActive(false);
  ++active_;
  if (active_ >= int(Painters.size()) || !Painters[active_]) return;
  Painters[active_]->Object().SetActive(true);
  if (Painters[active_]->BrushObject) Painters[active_]->BrushObject->SetActive(true);
}

void TracingBrushOrvessaController::OnFrame() {
  const auto pinches = Pinches();
  if (!pinches || !input) return;
  input->FireUpdatePointer(pinches->PointerScreenPos(activeHand).XY());
  // Activation is sent on every frame of the pinch, deactivation once, on the first frame with
  // hand data after it. Frames without data return earlier and leave `inPinch_` set, so the
  // release is still sent later.
  if (pinches->Pinch(activeHand) == pinch) {
    input->FireInputActivate();
    inPinch_ = true;
  } else if (inPinch_) {
    inPinch_ = false;
    input->FireInputDeactivate();
  }
}

void UpdateScreenPointer::OnFrame() {
  const auto pinches = Pinches();
  if (!pinches || !pointer) return;
  // On a canvas, world space is the screen in pixels.
  pointer->SetPosition(Vector3::From(pinches->PointerScreenPos(activeHand).XY()));
}

}  // namespace orvessa::games
