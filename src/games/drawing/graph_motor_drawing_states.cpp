/*
 * Carries one attempt at a shape from hint to judgement as a chain of states: the hint's lines
 * grow, wait and fade, a press on a fitting cell opens a stroke, and each stroke leads to
 * evaluation or back to waiting. The states share the model, the line renderer and the anchors
 * through the controller, which they keep from Start, so Start must run before Update or End. A
 * state asks for its successor as the last act of a call.
 */
#include <cmath>

#include "games/drawing/graph_motor_events.h"
#include "games/drawing/graph_motor_states.h"

namespace orvessa::games {
namespace {

using Bus = player::PlayerEventsTrackingSystem;
using DrawType = GraphMotorLineRendererController::DrawConnectionsType;

// Samples the input once for each update and hands the same sample back, so that the shown pointer
// and the drawing act on one position.
GraphMotorInput::Result FollowPointer(GraphMotorController& controller) {
  const GraphMotorInput::Result sample = controller.input->GetInput();
  controller.UpdatePointer(sample);
  return sample;
}

// Event must have the fields of an anchor event. The screen position is worked out at the call,
// not when a listener reads it.
template <class Event>
void Publish(GraphMotorController& controller, Vector2Int cell) {
  Event event;
  event.anchor = cell;
  event.anchorScreenSpace = controller.GetAnchorScreenPosition(cell);
  Bus::AddEvent(std::move(event));
}

// Goes column by column, from row 0 up, and passes over cells for which the controller has no
// anchor: a 2 by 2 grid is tried as (0,0), (0,1), (1,0), (1,1).
template <class Visit>
void ForEachAnchor(GraphMotorController& controller, Visit visit) {
  const Vector2Int size = controller.GetCurrentChallenge().gridSize();
  for (int column = 0; column < size.x; ++column) {
    for (int row = 0; row < size.y; ++row) {
      if (const auto anchor = controller.AnchorAt({column, row})) visit(*anchor);
    }
  }
}

}  // namespace

void GraphMotorPresentHintState::Start(GraphMotorController& controller) {
  controller_ = &controller;
  controller.ActivateAllAnchors();
  const auto connections = controller.ConnectionsOf(controller.GetCurrentChallenge().RequiredLinks());
  const auto drawn = controller.lineRendererController.DrawAllConnections(connections, DrawType::Guidance);
  for (const auto& line : drawn) {
    // The lines come fully drawn, so the real end is saved here before the last point is folded
    // back onto the first. Swapping the two steps would lose the end to grow towards.
    HintSegment segment{.line = line, .start = line->points.front(), .end = line->points.back()};
    line->points.back() = line->points.front();
    lines.push_back(segment);
  }
}

void GraphMotorPresentHintState::Update() {
  GraphMotorController& controller = *controller_;
  FollowPointer(controller);
  elapsedTime += Time::Delta();
  switch (state) {
    case Phase::In: {
      // Lines grow one after another: only the first that is not done moves in this update.
      const auto growing = std::ranges::find_if(lines, [](const HintSegment& segment) { return !segment.isDone; });
      if (growing != lines.end()) {
        if (growing->line) {
          Vector2& p = growing->line->points.back();
          const Vector2 v = growing->end - p;
          const float d = v.Length();
          const Vector2 direction = d > 0.00001f ? v / d : Vector2{};
          const Vector2 step = direction * Time::Delta() * growing->speed;
          // Testing the step against the distance left keeps a long frame from overshooting: with
          // 0.3 left and a step of 0.5, the point is put exactly on the end.
          if (step.Length() >= d) {
            p = growing->end;
            growing->isDone = true;
          } else {
            p += step;
          }
        } else {
          // A line destroyed meanwhile counts as done, or the phase would never end.
          growing->isDone = true;
        }
      }
      // This holds for an empty list too, so a shape without guidance lines goes straight on to
      // the wait. The clock is set back at each change of phase because every phase measures its
      // own time.
      if (std::ranges::all_of(lines, &HintSegment::isDone)) {
        elapsedTime = 0;
        state = Phase::Wait;
        controller.PresentFadedShapeIfNeeded();
      }
      break;
    }
    case Phase::Wait:
      // A duration of 0 or less ends the wait at its first update, without a division by zero.
      if ((waitDuration > 0 ? Clamp01(elapsedTime / waitDuration) : 1) >= 1) {
        elapsedTime = 0;
        state = Phase::Out;
      }
      break;
    case Phase::Out: {
      // The fade is linear: with an outDuration of 2 and 0.5 seconds gone, t is 0.25 and the lines
      // stand at alpha 0.75.
      const float t = outDuration > 0 ? Clamp01(elapsedTime / outDuration) : 1;
      for (const HintSegment& segment : lines) {
        if (segment.line && segment.line->alpha() != 1 - t) segment.line->SetAlpha(1 - t);
      }
      if (t >= 1) {
        for (const HintSegment& segment : lines) {
          if (segment.line) segment.line->Object().DestroyNow();
        }
        lines.clear();
        // By now the hint's lines are gone, and the feedback learns that drawing may begin before
        // the waiting state is asked for.
        if (controller.feedbackController) controller.feedbackController->OnChallengePresented(controller);
        controller.ChangeState(std::make_unique<GraphMotorWaitToDrawState>());
      }
      break;
    }
  }
}

void GraphMotorPresentHintState::End() { controller_->PresentNextStepHintIfNeeded(); }

void GraphMotorWaitToDrawState::Start(GraphMotorController& controller) {
  controller_ = &controller;
  if (controller.pointer) controller.pointer->Show();
  controller.SetPointerRig(true);
  // A finished game stays in this state: none of the ways out below is open to it.
  if (controller.IsFinished()) return;
  // The attempt was judged before a pause: it is left as the judgement said, from where its fade had got to.
  using Verdict = GraphMotorController::Verdict;
  if (controller.verdict == Verdict::Switch) {
    auto leave = std::make_unique<GraphMotorSwitchEntryState>(2, 0.5f);
    // The fade's clock is set from what the panel shows: at alpha 0.75 a quarter of the duration
    // already lies behind it.
    leave->elapsedTime = (1 - controller.PanelAlpha()) * leave->duration;
    return controller.ChangeState(std::move(leave));
  }
  if (controller.verdict == Verdict::Reset) {
    auto retry = std::make_unique<GraphMotorResetEntryState>(2);
    retry->elapsedTime = (1 - controller.PanelAlpha()) * retry->animationDuration;
    return controller.ChangeState(std::move(retry));
  }
  // A pause from the mission left this stroke open: it goes on where it was.
  const GraphMotorModel& model = controller.GetCurrentChallenge();
  // Both the model's path and the renderer's line must still be open. The resumed state then adds
  // no new line and starts no new path.
  if (model.isActive && controller.lineRendererController.IsDrawing())
    controller.ChangeState(std::make_unique<GraphMotorDrawState>(model.lastValidCell, true));
}

void GraphMotorWaitToDrawState::Update() {
  GraphMotorController& controller = *controller_;
  const GraphMotorInput::Result sample = FollowPointer(controller);
  if (controller.IsFinished()) return;
  GraphMotorModel& model = controller.GetCurrentChallenge();
  // Nothing can be drawn any more: the attempt is judged as it stands.
  if (model.validCells.empty()) return controller.ChangeState(std::make_unique<GraphMotorEvaluationState>());
  const auto point = controller.ScreenToBoard(sample.pointerPosition);
  if (!point) return;
  const Vector2Int cell = model.GetCellFromCanvasPoint(controller.BoardWidth(), *point);
  Vector2Int start;
  // When the shape calls for a given start, only that cell will do; otherwise any valid cell does.
  // The value of start is read only if the call returned true.
  const bool qualifies = controller.NextIsStartAnchor(start) ? cell == start : model.IsCellValid(cell);
  // A button that is merely held is enough, so sliding onto a fitting cell with it down opens a
  // stroke. At the limit of path breaks none opens.
  if (sample.action1.ongoing && qualifies && !model.InMaxPathBreaks())
    controller.ChangeState(std::make_unique<GraphMotorDrawState>(cell));
}

void GraphMotorDrawState::Start(GraphMotorController& controller) {
  controller_ = &controller;
  GraphMotorController::Entry& entry = controller.GetCurrentEntry();
  GraphMotorModel& model = controller.GetCurrentChallenge();
  const float width = controller.BoardWidth();
  if (!resumes) {
    // The drawn line and the model's path must begin at the same cell, since later cells are added
    // to both.
    entry.lines.push_back(controller.lineRendererController.StartDrawing(model.GetCenterForCell(startCell, width)));
    model.StartPathUpdate(startCell);
    if (const auto anchor = controller.AnchorAt(startCell)) anchor->OnAnchorGrabbed();
  } else if (model.lastValidCell != GraphMotorModel::invalidCell) {
    // Without this, a resumed stroke that connects nothing more would end by reporting the default
    // cell instead of the one it had reached.
    lastCell = model.lastValidCell;
  }
  // Read once here, so the rule stays the same for the whole stroke.
  resetOnUnconnectedLink = controller.AutoRelease();
  if (controller.pointer && controller.pointer->drawStarted) controller.pointer->drawStarted->PlayFeedbacks();
  if (controller.pointer) controller.pointer->Show();
  controller.SetPointerRig(true);
  ForEachAnchor(controller, [](GraphMotorAnchor& anchor) { anchor.OnDrawStarted(); });
  // A resumed stroke comes through here too, with the cell from which it goes on.
  Publish<GraphMotorEvents::LineStarted>(controller, startCell);
}

void GraphMotorDrawState::Update() {
  GraphMotorController& controller = *controller_;
  const GraphMotorInput::Result sample = FollowPointer(controller);
  GraphMotorModel& model = controller.GetCurrentChallenge();
  const auto point = controller.ScreenToBoard(sample.pointerPosition);
  if (!point) return;
  // Release is handled before movement, so the position at which the button goes up connects no
  // further cell.
  if (sample.action1.end) {
    StopCurrentDrawing(model);
    return AfterRelease(model);
  }
  if (!sample.action1.ongoing) return;
  // The line gets the pointer at each update while the button is held, but a fixed point is added
  // below only when the model reports a change, and then at the cell's centre rather than under
  // the pointer.
  controller.lineRendererController.Update(*point);
  const auto result = model.UpdateUserPath(controller.BoardWidth(), *point);
  if (!result.didChange) return;

  lastCell = result.currentCell;
  controller.lineRendererController.AddPoint(model.GetCenterForCell(lastCell, controller.BoardWidth()));
  bool dueForRelease = false;
  const auto anchor = controller.AnchorAt(lastCell);
  if (lastCell == model.GetNextTargetAnchor()) {
    if (anchor) anchor->OnAnchorConnected();
    controller.PresentNextStepHintIfNeeded();
    Publish<GraphMotorEvents::CorrectAnchorConnected>(controller, lastCell);
    // With auto release on, a right link ends the stroke when the shape's next link does not carry
    // on from it. A wrong anchor never asks for this.
    dueForRelease = !controller.IsNextLinkConnected() && resetOnUnconnectedLink;
  } else {
    if (anchor) anchor->OnWrongAnchorConnected();
    Publish<GraphMotorEvents::WrongAnchorConnected>(controller, lastCell);
  }

  // The score is a float share of the required links, hence the tolerance around 1.
  const bool complete = std::abs(model.EvaluateRequiredLinks() - 1) < 0.001f;
  // With a minScore of 0.75, a wrong share of 0.25 still lets the stroke go on, while 0.3 ends the
  // attempt.
  const bool tooManyWrong = model.EvaluateWrongLinks() > 1 - model.minScore;
  // With every anchor used up, as a lenient attempt with a link drawn backwards may leave it, nothing more can come.
  const bool stuck = !model.HasConnectableCell();
  // Judgement takes precedence over release, so a link that completes the shape is evaluated even
  // if it was also due for release.
  if (complete || tooManyWrong || stuck) {
    StopCurrentDrawing(model);
    controller.ChangeState(std::make_unique<GraphMotorEvaluationState>());
  } else if (dueForRelease) {
    StopCurrentDrawing(model);
    AfterRelease(model);
  }
}

// Call it after StopCurrentDrawing, as both callers do: the tests are meant for a model whose path
// is closed.
void GraphMotorDrawState::AfterRelease(GraphMotorModel& model) {
  if (model.InMaxPathBreaks() || !model.CanFinishWithLeftMoves()) {
    controller_->ChangeState(std::make_unique<GraphMotorEvaluationState>());
  } else {
    controller_->ChangeState(std::make_unique<GraphMotorWaitToDrawState>());
  }
}

// The renderer's line and the model's path are closed together, and the moves are updated last,
// from the closed path.
void GraphMotorDrawState::StopCurrentDrawing(GraphMotorModel& model) {
  controller_->lineRendererController.EndDrawing();
  model.StopPathUpdate();
  controller_->UpdateGraphMotorMoves();
}

// Closes neither the line nor the path. Strokes that end by the rules above are closed before the
// change of state, while one interrupted from elsewhere stays open for the waiting state to
// resume.
void GraphMotorDrawState::End() {
  GraphMotorController& controller = *controller_;
  if (controller.pointer && controller.pointer->drawEnded) controller.pointer->drawEnded->PlayFeedbacks();
  ForEachAnchor(controller, [](GraphMotorAnchor& anchor) { anchor.OnDrawEnded(); });
  Publish<GraphMotorEvents::LineFinished>(controller, lastCell);
}

}  // namespace orvessa::games
