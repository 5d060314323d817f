#pragma once

#include "games/gatherers/climbing/climbing_measurement.h"

namespace orvessa::games {

enum class FailedMoveCause {
  None,
  NotStretchedWhileGoingUp,
  NotStretchedWhileGoingOut,
  NotBentWhileGoingDown,
  NotBentWhileGoingIn,
  ExcessiveLateralMovement,
  NoSteadyAnchorDuringHorizontal,
  DiagonalMovement,
};

struct ClimbFailure {
  missions::Handedness handedness = missions::Handedness::Left;
  FailedMoveCause cause = FailedMoveCause::None;
};

/// Judges each completed move by the windows that it closes, and notices stops.
///
/// A failure joins the run of failures that the cards watch only once the next move has gone the same way: the last
/// move before a change of direction is naturally a different one.
class ClimbMoveJudge {
 public:
  /// Both resting arms count it down, so a stop takes half as long.
  static constexpr float TIME_TO_STOP = 3.5f;

  missions::Handed<int> successiveFailedMoves;
  ClimbFailure lastFailure;
  std::vector<ClimbFailure> preliminaryFailures;
  float timeToStop = TIME_TO_STOP;

  /// Takes one arm's result of a frame of `seconds`. Answers whether the climber has just come to a stop.
  bool Evaluate(ClimbState move, missions::Handedness side, ClimbingData& data, ClimbingMetrics& metrics,
                float seconds);
  void ResetFailureCount();
  /// Abandons the climb in progress, and switches all gathering off.
  void Interrupt(ClimbingData& data, ClimbingMetrics& metrics);

 private:
  void SettlePreviousMove(ClimbState move, missions::Handedness side, ClimbingData& data);
  void JudgeUpwardPull(missions::Handedness side, ClimbingData& data, ClimbingMetrics& metrics);
  void JudgeSidewaysPull(missions::Handedness side, ClimbingData& data, ClimbingMetrics& metrics);
  void Suspect(missions::Handedness side, FailedMoveCause cause, int& failureCount);
  void Confirm(ClimbFailure failure);
};

}  // namespace orvessa::games
