/*
 * Judges finished moves by the metrics' windows and notices when the climbing has stopped. A
 * failure in an upward or sideways pull is at first only suspected. The next move that is not
 * diagonal confirms it by going on the same way, or drops it as a change of direction and rolls
 * the noted windows back. Pending failures, noted windows and the last direction carry over
 * between calls, so moves must arrive in the order they were made.
 */
#include "games/gatherers/climbing/climb_move_judge.h"

namespace orvessa::games {
namespace {

using missions::Handedness;
using enum ClimbState;
using enum FailedMoveCause;

/// The window spans a run of upward pulls. Its checkpoint trails by a pull, so that the run's last one is cut off.
void ExtendBilateralWindow(ClimbingSymmetricBilateralCoordinationMetric& metric) {
  if (!metric.IsWindowOpen()) return metric.OpenWindow();
  metric.CheckpointCount() >= 2 ? metric.CommitAndOpenCheckpoint() : metric.OpenCheckpoint();
}

void EndAllWindows(ClimbingMetrics& metrics) {
  metrics.SymmetricBilateralCoordinationMetric.CloseWindowAtCheckpoint();
  metrics.DiscardSidewaysWindows();
  metrics.DiscardUpwardWindows();
}

}  // namespace

bool ClimbMoveJudge::Evaluate(ClimbState move, Handedness side, ClimbingData& data, ClimbingMetrics& metrics,
                              float seconds) {
  if (move == Stopped) {
    if ((timeToStop -= seconds) > 0) return false;
    // Subtracting a frame's time from so large a value changes nothing, so one stop is counted
    // once, until the next move sets the timer again.
    timeToStop = FLT_MAX;
    // With the list empty, the next move has no windows from before the stop to roll back.
    data.preliminaryWindows.clear();
    ++data.stopCount;
    data.timeSinceLastStop = 0;
    EndAllWindows(metrics);
    return true;
  }

  timeToStop = TIME_TO_STOP;
  // Must come before the judging, which fills the pending lists that this call clears. A diagonal
  // move leaves them and the last direction alone, so up, diagonal, up still counts as going on
  // upward.
  if (move != Diagonal) SettlePreviousMove(move, side, data);
  if (move == ClimbUp) {
    JudgeUpwardPull(side, data, metrics);
    ExtendBilateralWindow(metrics.SymmetricBilateralCoordinationMetric);
  } else if (move == ClimbHorizontal) {
    JudgeSidewaysPull(side, data, metrics);
    metrics.SymmetricBilateralCoordinationMetric.CloseWindowAtCheckpoint();
  } else if (move == ClimbDown) {
    ++data.arms.GetHanded(side).downPullCount;
    successiveFailedMoves = {};
    EndAllWindows(metrics);
  } else {
    ++data.arms.GetHanded(side).diagonalPullCount;
    metrics.FailedMoveCounter.Inc(side);
    // Confirmed at once, without waiting for the next move.
    Confirm({side, DiagonalMovement});
    EndAllWindows(metrics);
  }
  return false;
}

void ClimbMoveJudge::SettlePreviousMove(ClimbState move, Handedness side, ClimbingData& data) {
  // An arm that pulls sideways and then up counts as going on; left sideways followed by right up
  // is a switch.
  const bool sameArmGoesUp = move == ClimbUp && data.lastSeenState == ClimbHorizontal && side == data.lastSeenStateHand;
  if (move == data.lastSeenState || sameArmGoesUp) {
    for (const ClimbFailure failure : preliminaryFailures) Confirm(failure);
  } else {
    ++data.directionSwitchCount;
    ResetFailureCount();
    for (const auto [handedness, metric] : data.preliminaryWindows) metric->RollbackLastWindow(handedness);
  }
  preliminaryFailures.clear();
  data.preliminaryWindows.clear();
  data.lastSeenState = move;
  data.lastSeenStateHand = side;
}

void ClimbMoveJudge::JudgeUpwardPull(Handedness side, ClimbingData& data, ClimbingMetrics& metrics) {
  ClimbingArm& arm = data.arms.GetHanded(side);
  auto& bent = metrics.ArmsUpProperlyBentMetric;
  auto& lateral = metrics.ArmsProperLateralMovementMetric;
  ++arm.upPullCount;
  metrics.TotalMoveCounter.Inc(side);
  metrics.DiscardSidewaysWindows();
  metrics.ArmsUpProperlyStretchedMetric.OpenWindow(side);
  bent.OpenWindow(side);
  metrics.HandReachMetric.OpenWindow(side);
  for (const Handedness each : missions::kBothSides) {
    if (bent.IsWindowOpen(each)) data.preliminaryWindows.push_back({each, &bent});
  }
  lateral.OpenWindow();

  // The first check that fails names the cause, so the pulling arm gets at most one suspicion
  // here.
  if (!metrics.ArmsUpProperlyStretchedMetric.IsLastWindowMatching(side)) {
    Suspect(side, NotStretchedWhileGoingUp, arm.upPullFailureCount);
  } else if (!bent.IsLastWindowMatching(side)) {
    Suspect(side, NotBentWhileGoingDown, arm.upPullFailureCount);
  } else if (!lateral.IsLastWindowMatching(side)) {
    Suspect(side, ExcessiveLateralMovement, arm.excessiveLateralMovementFailureCount);
  } else {
    successiveFailedMoves.GetHanded(side) = 0;
  }
  // Checked apart from the chain above, so one pull can put both arms under suspicion.
  if (const Handedness other = Opposite(side); !lateral.IsLastWindowMatching(other)) {
    Suspect(other, ExcessiveLateralMovement, data.arms.GetHanded(other).excessiveLateralMovementFailureCount);
  }
  // The list was emptied before this pull, so an entry comes from it. The pulling side is counted
  // once, even if the other arm failed.
  if (!preliminaryFailures.empty()) metrics.FailedMoveCounter.Inc(side);
}

void ClimbMoveJudge::JudgeSidewaysPull(Handedness side, ClimbingData& data, ClimbingMetrics& metrics) {
  ClimbingArm& arm = data.arms.GetHanded(side);
  const Handedness other = Opposite(side);
  auto& anchor = metrics.SteadyWristAnchorMetric.GetHanded(other);
  ++arm.horizontalPullCount;
  metrics.TotalMoveCounter.Inc(side);
  metrics.ArmsHorizontalProperlyStretchedMetric.OpenWindow(side);
  metrics.ArmsHorizontalProperlyBentMetric.OpenWindow(side);
  // Noted before the next window opens, so that a change of direction can roll this one back.
  if (anchor.IsWindowOpen()) data.preliminaryWindows.push_back({other, &metrics.SteadyWristAnchorMetric});
  anchor.OpenWindow();
  metrics.DiscardUpwardWindows();

  if (!metrics.ArmsHorizontalProperlyStretchedMetric.IsLastWindowMatching(side)) {
    Suspect(side, NotStretchedWhileGoingOut, arm.horizontalPullFailureCount);
  } else if (!metrics.ArmsHorizontalProperlyBentMetric.IsLastWindowMatching(side)) {
    Suspect(side, NotBentWhileGoingIn, arm.horizontalPullFailureCount);
  } else if (!anchor.LastWindowIsMatching()) {
    // The resting arm has to hold steady, so the suspicion falls on it and not on the pulling one.
    Suspect(other, NoSteadyAnchorDuringHorizontal, data.arms.GetHanded(other).keepSteadyFailureCount);
  } else {
    successiveFailedMoves.GetHanded(side) = 0;
  }
  if (!preliminaryFailures.empty()) metrics.FailedMoveCounter.Inc(side);
}

void ClimbMoveJudge::Suspect(Handedness side, FailedMoveCause cause, int& failureCount) {
  // The arm's own count rises at once; `successiveFailedMoves` waits for `Confirm`.
  ++failureCount;
  preliminaryFailures.push_back({side, cause});
}

void ClimbMoveJudge::Confirm(ClimbFailure failure) {
  ++successiveFailedMoves.GetHanded(failure.handedness);
  lastFailure = failure;
}

void ClimbMoveJudge::ResetFailureCount() {
  successiveFailedMoves = {};
  lastFailure.cause = None;
}

void ClimbMoveJudge::Interrupt(ClimbingData& data, ClimbingMetrics& metrics) {
  ResetFailureCount();
  preliminaryFailures.clear();
  metrics.EnableDataGathering(false);
  data.arms.left.climbState = data.arms.right.climbState = Stopped;
  // Disarms the timer, so the interruption is not counted as a stop.
  timeToStop = FLT_MAX;
}

}  // namespace orvessa::games
