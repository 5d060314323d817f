/*
 * Runs the drawing game as states that replace one another through ChangeState. The start state
 * sets up the challenge list, and the prepare state resets the current model and fades the board
 * in. The switch and reset states fade it out and lead back to preparing, for the next challenge
 * or the same one again. The finished state tags the level as over. They share the controller,
 * which holds the entries, the current index and the panel's alpha. Update works through the
 * stored controller_, so that has to be set first.
 */
#include "games/drawing/graph_motor_states.h"

#include "games/drawing/graph_motor_events.h"
#include "level/session/level_tags.h"
#include "util/list_extensions.h"

namespace orvessa::games {
namespace {

using Bus = player::PlayerEventsTrackingSystem;

// A duration of 0 or less counts as complete at once, which also avoids dividing by zero.
float Progress(float elapsed, float duration) { return duration > 0 ? Clamp01(elapsed / duration) : 1; }

void FollowPointer(GraphMotorController& controller) { controller.UpdatePointer(controller.input->GetInput()); }

void SetLinesAlpha(GraphMotorController::Entry& entry, float alpha, bool disableWhenGone) {
  for (const auto& line : entry.lines) {
    if (!line) continue;
    line->SetAlpha(alpha);
    if (disableWhenGone && alpha <= 0) line->SetEnabled(false);
  }
}

}  // namespace

void GraphMotorPauseState::Start(GraphMotorController& controller) {
  if (controller.pointer) controller.pointer->Hide();
}

void GraphMotorStartState::Start(GraphMotorController& controller) {
  controller_ = &controller;
  if (controller.pointer) controller.pointer->Hide();
  controller.currentIndex = 0;
  controller.SetPointerRig(false);
  const auto& random = *controller.randomParameters;
  if (!random.randomize) return;
  auto& entries = controller.entries;
  util::ListExtensions::Shuffle(entries);
  std::vector<GraphMotorController::Entry> drawn;
  // Takes the shuffled entries once each, then random repeats: 3 entries and 5 challenges give all
  // three plus two picks. The models are copied so that a repeated challenge keeps a record of its
  // own. An empty list or an amount of 0 leaves no challenges, and the prepare state then ends the
  // game.
  for (int i = 0; i < random.numberOfChallenges && !entries.empty(); ++i) {
    const auto& source = i < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(i)]
                                                              : util::ListExtensions::PickRandom(entries);
    drawn.emplace_back(std::make_shared<GraphMotorModel>(source.Model()->Copy()), source.weight);
  }
  entries = std::move(drawn);
}

void GraphMotorStartState::Update() {
  controller_->ChangeState(std::make_unique<GraphMotorPrepareEntryState>(true, 1));
}

void GraphMotorStartState::End() {
  if (controller_->feedbackController) controller_->feedbackController->OnChallengePresented(*controller_);
}

void GraphMotorPrepareEntryState::Start(GraphMotorController& controller) {
  controller_ = &controller;
  // With no challenge left, or none at all, the game is over.
  if (controller.IsFinished()) return controller.ChangeState(std::make_unique<GraphMotorFinishedState>());
  controller.verdict = GraphMotorController::Verdict::None;
  const auto model = controller.GetCurrentEntry().Model();
  // Refills validCells, from which the screen positions below are computed, so the two calls
  // cannot change places.
  model->Setup();
  // A new attempt has no stroke that a pause left open.
  model->isActive = false;
  model->lastValidCell = GraphMotorModel::invalidCell;
  model->UpdateCellsScreenPositions(controller.BoardWidth(),
                                    [&controller](Vector2 point) { return controller.BoardToScreen(point); });
  controller.GetCurrentEntry().lines.clear();
  if (createNewGrid) {
    controller.CreateGrid(controller.currentIndex);
    controller.UpdateGridView(model->gridSize());
    // Starts the new board invisible; Update raises the alpha from here.
    controller.SetPanelAlpha(0);
  }
  if (controller.pointer) controller.pointer->Hide();
  controller.UpdateGraphMotorMoves();
  controller.SetMovesUIVisible(true);
  if (controller.feedbackController) controller.feedbackController->OnChallengePrepared(controller);
  Bus::AddEvent(GraphMotorEvents::ShapePresented{{.model = model}});
}

void GraphMotorPrepareEntryState::Update() {
  // Held as a local reference so that the calls after ChangeState do not go through this state's
  // own members.
  GraphMotorController& controller = *controller_;
  elapsedTime += Time::Delta();
  const float alpha = Progress(elapsedTime, duration);
  controller.SetPanelAlpha(alpha);
  if (alpha >= 1) {
    if (controller.GetCurrentChallenge().shouldPresentHints) {
      controller.ChangeState(std::make_unique<GraphMotorPresentHintState>());
    } else {
      controller.ChangeState(std::make_unique<GraphMotorWaitToDrawState>());
      // Without a presentation, drawing may begin now: the feedback hears of each challenge all the same.
      if (controller.feedbackController) controller.feedbackController->OnChallengePresented(controller);
      controller.ActivateAllAnchors();
      controller.PresentFadedShapeIfNeeded();
      controller.PresentNextStepHintIfNeeded();
    }
  }
  FollowPointer(controller);
}

void GraphMotorEvaluationState::Start(GraphMotorController& controller) {
  if (controller.pointer) controller.pointer->Hide();
  controller.SetMovesUIVisible(false);
  controller.HideNextStepHint();
  controller.HideFadedShape();
  controller.SetPointerRig(false);
  // Judging comes last, once the pointer, the moves display and both guides have been put away.
  controller.Evaluate();
}

void GraphMotorSwitchEntryState::Start(GraphMotorController& controller) {
  controller_ = &controller;
  if (controller.pointer) controller.pointer->Hide();
}

void GraphMotorSwitchEntryState::Update() {
  GraphMotorController& controller = *controller_;
  FollowPointer(controller);
  elapsedTime += Time::Delta();
  const float alpha = 1 - Progress(elapsedTime, duration);
  // Lines are disabled once fully faded, as this entry is being left behind.
  SetLinesAlpha(controller.GetCurrentEntry(), alpha, true);
  controller.SetPanelAlpha(alpha);
  // The wait after the animation starts counting only when the fade is complete and the feedback
  // has finished playing. Until then the timer below stands still, so a long animation does not
  // use up the wait.
  if (alpha > 0 || (controller.feedbackController && controller.feedbackController->IsInAnimation())) return;
  elapsedWaitAfterAnimation += Time::Delta();
  if (elapsedWaitAfterAnimation <= waitAfterAnimationDuration) return;
  // Comes after the fade, which works on the current entry, and before IsFinished, which must
  // judge the new position.
  controller.MoveToNextChallenge();
  if (controller.IsFinished()) {
    controller.ChangeState(std::make_unique<GraphMotorFinishedState>());
  } else {
    controller.ChangeState(std::make_unique<GraphMotorPrepareEntryState>(true, 1));
  }
}

void GraphMotorResetEntryState::Update() {
  GraphMotorController& controller = *controller_;
  FollowPointer(controller);
  elapsedTime += Time::Delta();
  const float alpha = 1 - Progress(elapsedTime, animationDuration);
  // Unlike in the switch state, lines stay enabled at alpha 0; the entry is reset below and used
  // again.
  SetLinesAlpha(controller.GetCurrentEntry(), alpha, false);
  controller.SetPanelAlpha(alpha);
  if (alpha > 0 || (controller.feedbackController && controller.feedbackController->IsInAnimation())) return;
  elapsedWaitTime += Time::Delta();
  if (elapsedWaitTime < waitAfterAnimationTime) return;
  // The current index does not change, so the prepare state sets up the same challenge for another
  // attempt.
  controller.GetCurrentEntry().Reset();
  controller.ChangeState(std::make_unique<GraphMotorPrepareEntryState>(true, 0.5f));
}

void GraphMotorFinishedState::Start(GraphMotorController& controller) {
  controller_ = &controller;
  controller.SetPointerRig(false);
  if (controller.pointer) controller.pointer->Hide();
  // Added in Start rather than Update, so entering the state marks the level once and not on each
  // frame.
  level::LevelTags::Container().AddTag<level::LevelIsFinishedTag>();
}

void GraphMotorFinishedState::Update() {
  // Lowers the alpha by 1 per second from whatever it is now, so a fully visible panel is gone
  // after one second, and clamping keeps it at 0 from then on.
  controller_->SetPanelAlpha(Clamp01(controller_->PanelAlpha() - Time::Delta()));
}

}  // namespace orvessa::games
