#pragma once

#include <vector>

#include "missions/metrics/handedness.h"
#include "platform/math/vector.h"
#include "player/ground/player_climb_controller.h"

/// Finds completed pulls in the frame-by-frame movement of the hands. Metres; x is toward the player's right, y up.
namespace orvessa::games {

enum class ClimbState { Stopped, ClimbUp, ClimbHorizontal, ClimbDown, Diagonal };

/// One arm's move in progress, and its counts.
struct ClimbingArm {
  ClimbState climbState = ClimbState::Stopped;
  std::vector<Vector3> climbStepWindow;
  float climbStateCurrentDisplacement = 0;
  int climbStateFinalizationCount = 0;  ///< Frames since the last progress, that one included.
  float climbStateCooldown = 0;
  ClimbState lastClimbEvent = ClimbState::Stopped;

  int horizontalPullCount = 0, upPullCount = 0, downPullCount = 0, diagonalPullCount = 0;
  int upPullFailureCount = 0, horizontalPullFailureCount = 0, keepSteadyFailureCount = 0,
      excessiveLateralMovementFailureCount = 0;
  int ignoredHorizontalMovements = 0;

  int TotalMoves() const { return horizontalPullCount + upPullCount; }
  int Successes() const {
    return TotalMoves() - upPullFailureCount - horizontalPullFailureCount - keepSteadyFailureCount -
           excessiveLateralMovementFailureCount;
  }
  void CancelMove();
};
using ClimbingArms = missions::Handed<ClimbingArm>;

/// The part of a hand's movement that counts in that mode.
Vector3 ClimbStep(Vector3 sideDelta, player::PlayerClimbController::ClimbMode mode, float singleDirectionMinDelta);

/// Advances one arm by a frame of `seconds`. Gives the move that ended in it, or `Stopped`. Of two sideways pulls at
/// once only the longer counts, and it cancels the other.
ClimbState StepArm(ClimbingArms& arms, missions::Handedness side, Vector3 step, bool playerMovesDown, float seconds);

}  // namespace orvessa::games
