/*
 * Turns hand movement into finished climbing moves. `ClimbStep` reduces a movement to what the
 * mode allows, and `StepArm` feeds it to `Follow`, which starts or extends a move along one axis.
 * A return of the hand or a lack of progress leads to `EndMove`, which names the move from its
 * summed steps. State lives in the two arms, and a sideways move can change the other arm too.
 */
#include "games/gatherers/climbing/climb_move_detection.h"

namespace orvessa::games {
namespace {

using enum ClimbState;

constexpr float CLIMB_STATE_START_VELOCITY_THRESHOLD = 0.1f;  ///< A faster pull starts a move.
constexpr float CLIMB_BREAK_VELOCITY_THRESHOLD = 0.2f;        ///< A faster return ends it.
constexpr int CLIMB_END_MIN_FRAMES_THRESHOLD = 7;             ///< So do this many frames without progress.
constexpr float CLIMB_END_MIN_DISPLACEMENT_THRESHOLD = 0.1f;  ///< A move must be longer.
constexpr float NEXT_CLIMB_STATE_COOLDOWN = 0.2f;

/// Follows a step along one axis; `pull` is positive toward the body. Answers whether the step ends the move.
bool Follow(ClimbingArm& arm, ClimbState direction, float pull, float progress, float seconds) {
  const float speed = std::abs(pull) / seconds;
  // Going back along the move's own direction ends it at any speed; otherwise only a fast return
  // does.
  if (pull < 0) return speed > CLIMB_BREAK_VELOCITY_THRESHOLD || arm.climbState == direction;
  const bool starts = arm.climbState == Stopped && speed > CLIMB_STATE_START_VELOCITY_THRESHOLD;
  if (starts) arm.climbStepWindow.clear();
  if (starts || arm.climbState == direction) {
    arm.climbState = direction;
    arm.climbStateCurrentDisplacement += progress;
    arm.climbStateFinalizationCount = 0;
  }
  return false;
}

ClimbState EndMove(ClimbingArm& arm, ClimbingArm& otherArm) {
  // Read before `CancelMove`, which clears all of it.
  const ClimbState state = arm.climbState;
  const float displacement = arm.climbStateCurrentDisplacement;
  Vector3 total;
  for (const Vector3 step : arm.climbStepWindow) total += step;
  arm.CancelMove();
  if (std::abs(displacement) <= CLIMB_END_MIN_DISPLACEMENT_THRESHOLD) return Stopped;

  arm.climbStateCooldown = NEXT_CLIMB_STATE_COOLDOWN;
  const float width = std::abs(total.x), height = std::abs(total.y);
  if (state == ClimbUp) return displacement < 0 ? ClimbDown : width > height ? Diagonal : ClimbUp;
  if (state != ClimbHorizontal) return state;
  if (width < height) return Diagonal;
  // A pull of 0.3 against 0.4 is ignored. On a tie this one is ignored too, but its displacement
  // is already zero, so the other can still count.
  if (displacement <= otherArm.climbStateCurrentDisplacement) {
    ++arm.ignoredHorizontalMovements;
    return Stopped;
  }
  otherArm.CancelMove();
  return ClimbHorizontal;
}

}  // namespace

void ClimbingArm::CancelMove() {
  climbState = Stopped;
  climbStateCurrentDisplacement = 0;
  climbStateFinalizationCount = 0;
  climbStepWindow.clear();
}

Vector3 ClimbStep(Vector3 sideDelta, player::PlayerClimbController::ClimbMode mode, float singleDirectionMinDelta) {
  using enum player::PlayerClimbController::ClimbMode;
  const Vector3 sideways{sideDelta.x, 0, 0}, upright{0, sideDelta.y, 0};
  if (mode == UpOnly) return upright;
  if (mode == FreeClimb) return sideways + upright;
  const Vector3 direction = sideDelta.Normalized();
  // Too near a diagonal to pick an axis: (0.03, 0.04) has direction (0.6, 0.8), a difference of
  // 0.2, and is dropped when the minimum is 0.3.
  if (singleDirectionMinDelta > std::abs(std::abs(direction.x) - std::abs(direction.y))) return {};
  return std::abs(sideDelta.x) > std::abs(sideDelta.y) ? sideways : upright;
}

ClimbState StepArm(ClimbingArms& arms, missions::Handedness side, Vector3 step, bool playerMovesDown, float seconds) {
  ClimbingArm& arm = arms.GetHanded(side);
  arm.climbStateCooldown -= seconds;
  // `Follow` takes one axis at a time, so a step along both is passed over.
  if (arm.climbStateCooldown > 0 || (step.x != 0 && step.y != 0)) return Stopped;

  bool breaks = false;
  if (step.y != 0) {
    breaks = Follow(arm, ClimbUp, -step.y, playerMovesDown ? step.y : -step.y, seconds);
  } else if (step.x != 0) {
    const float inward = side == missions::Handedness::Left ? step.x : -step.x;
    breaks = Follow(arm, ClimbHorizontal, inward, inward, seconds);
  }
  if (arm.climbState != Stopped) arm.climbStepWindow.push_back(step);
  // A frame with progress leaves the count at 1, so the seventh frame after it makes 8 and ends
  // the move.
  if (!breaks && ++arm.climbStateFinalizationCount <= CLIMB_END_MIN_FRAMES_THRESHOLD) return Stopped;
  return EndMove(arm, arms.GetHanded(Opposite(side)));
}

}  // namespace orvessa::games
