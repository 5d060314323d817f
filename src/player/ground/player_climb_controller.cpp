/*
 * Moves an avatar along climbable walls by casting shapes ahead of it in each frame.
 * `ClimbIfPossible` drives it all: it finishes a move over the top edge, lets go, takes a hold or
 * makes a step, in that order of precedence, and returns the wall still held or null.
 * `UpdateClimbable` is the one place that changes the held wall, so walls get their callbacks
 * there. The start and end events follow a separate flag, because the measured climb ends at the
 * top edge while the wall is held a little longer.
 */
#include "player/ground/player_climb_controller.h"

#include "input/character/character_probes.h"
#include "level/physics/layer_mask_util.h"
#include "player/core/player_events.h"

namespace orvessa::player {
namespace {

using input::Climbable;
using input::LevelForward;
using Bus = PlayerEventsTrackingSystem;

constexpr float kGripHeight = 1;
constexpr float kSidewaysFactor = 1.5f;
constexpr float kCornerTurnRate = 15;

Physics::Hit ProbeWall(const SceneObject& body, float height) {
  const OrientedBox box{body.Position() + body.Up() * height, Vector3::One() * 0.2f, body.Rotation()};
  return Physics::BoxCast(box, body.Forward(), 1, Triggers::Ignore);
}

// Null covers both a cast that met nothing and one that met something without a Climbable.
Ref<Climbable> ClimbableAt(const Physics::Hit& hit) {
  return hit ? hit->collider->Object().Find<Climbable>() : nullptr;
}

Capsule CapsuleOf(const SceneObject& body) { return input::BodyCapsule(body, 0.3f, 1.2f, 0.28f); }

Ref<Collider> FindOverlap(const SceneObject& body) {
  // The player's own layers are left out, or the capsule would find the body that it stands for.
  const auto found =
      Physics::OverlapCapsule(CapsuleOf(body), {level::LayerMaskUtil::LayerMaskExcludingPlayer(), Triggers::Ignore});
  return found.empty() ? nullptr : found.front();
}

void Face(SceneObject& body, Vector3 direction, float fraction) {
  body.SetRotation(Slerp(body.Rotation(), Quaternion::LookRotation(direction), fraction));
}

/// A step into something is nudged out of it, or else undone.
void TryMove(SceneObject& body, Vector3 step, float deltaTime) {
  const Vector3 before = body.Position();
  const Vector3 moved = before + step;
  body.SetPosition(moved);
  const Ref<Collider> obstacle = FindOverlap(body);
  if (!obstacle) return;
  // Terrain pushes the body straight back; other obstacles push it away from their closest point.
  // The nudge is as long as `deltaTime`, one unit a second.
  const Vector3 away = obstacle->IsTerrain() ? -body.Forward() : (moved - obstacle->ClosestPoint(moved)).Normalized();
  body.SetPosition(moved + away * deltaTime);
  if (FindOverlap(body)) body.SetPosition(before);
}

/// Keeps the climber facing the wall, and a hand's breadth from it.
void HugWall(SceneObject& body, Vector3 wallDirection, float deltaTime) {
  // `wallDirection` is the reversed normal, so this is a surface whose normal points up by more
  // than 0.5. Facing it would pitch the body down toward a floor.
  if (wallDirection.y < -0.5f) return;
  const Quaternion before = body.Rotation();
  Face(body, wallDirection, deltaTime * 5);
  if (FindOverlap(body)) {
    body.SetRotation(before);
    return;
  }
  const auto ahead = Physics::CapsuleCast(CapsuleOf(body), body.Forward(), 2);
  // The gap is not held exactly: the body creeps in while it is farther than 0.1 or finds nothing
  // ahead, and back out when nearer.
  const bool tooNear = ahead && ahead->distance <= 0.1f;
  TryMove(body, body.Forward() * (tooNear ? -deltaTime : deltaTime), deltaTime);
}

/// Whether something is close above or below, in the way of the step. Turns onto it if the wall bends there.
bool MeetsBend(SceneObject& body, float stepY, float deltaTime) {
  if (stepY == 0) return false;
  const auto hit = Physics::SphereCast(body.Position() + body.Up(), 0.2f, Vector3::Up() * Sign(stepY), 2);
  if (!hit || hit->distance > 0.55f) return false;
  // Floors and ceilings have a steep normal and fail the 0.5 test; they still count as met, but
  // the body does not turn to them.
  if (std::abs(hit->normal.y) < 0.5f && ClimbableAt(hit)) Face(body, -hit->normal, deltaTime * kCornerTurnRate);
  return true;
}

/// The same sideways, for an inside corner.
bool MeetsCorner(SceneObject& body, Vector3 levelStep, float deltaTime) {
  if (levelStep == Vector3::Zero()) return false;
  const auto hit = Physics::CapsuleCast(CapsuleOf(body), levelStep.Normalized(), 2);
  if (!hit || hit->distance > 0.4f) return false;
  const Vector3 normal = hit->normal.WithY(0);
  // A wall angled 30 degrees from the one being climbed gives 0.5, and the body turns onto it. One
  // square to the side gives 1 and is merely reported as met.
  if (std::abs(Dot(normal, body.Right())) < 2.0f / 3 && ClimbableAt(hit)) {
    Face(body, -normal, deltaTime * kCornerTurnRate);
  }
  return true;
}

void Move(SceneObject& body, Vector3 step, Vector3 wallDirection, float deltaTime) {
  const bool bend = MeetsBend(body, step.y, deltaTime);
  const bool corner = MeetsCorner(body, step.WithY(0), deltaTime);
  TryMove(body, step, deltaTime);
  // Hugging would turn the body back toward the old wall and undo the turn just made at a bend or
  // corner.
  if (!bend && !corner) HugWall(body, wallDirection, deltaTime);
}

}  // namespace

bool PlayerClimbController::CanTraceClimbable(const SceneObject& transform) const {
  return static_cast<bool>(ClimbableAt(ProbeWall(transform, climbYBuffer)));
}

Ref<Climbable> PlayerClimbController::ClimbIfPossible(GenericMeterController* stamina,
                                                      const input::ClimbInputResult& inputData,
                                                      input::CanClimb& climber, SceneObject& transform,
                                                      float deltaTime) {
  // Comes before the stamina and input checks, so that nothing there can break off the move
  // halfway over the edge.
  if (state == State::MovingToPeak) {
    MoveToPeak(climber, transform, deltaTime);
    return climbable;
  }
  if (!climbable) SetMeasuredClimb(false);  // The wall may have been destroyed.

  // Without a stamina meter the climb has no limit. An empty meter drops the held wall, and also
  // blocks a new hold.
  if (stamina && stamina->GetFill() <= 0) {
    if (climbable) {
      UpdateClimbable(climber, nullptr);
      Bus::AddEvent<ClimbingDropStaminaEndedEvent>();
    }
    Face(transform, LevelForward(transform), deltaTime * 5);
    return nullptr;
  }

  // The start gesture takes hold without a step; moving begins with a later frame.
  if (inputData.isStartClimbing && !climbable) {
    UpdateClimbable(climber, ClimbableAt(ProbeWall(transform, kGripHeight)));
    return climbable;
  }

  // Resting is holding on without input where falling off is disabled. The event is sent on the
  // first such frame, not repeated.
  const bool rests = climbable && !inputData.hasInput && !canFallOff;
  if (rests && !fallDisabled_) Bus::AddEvent<ClimbingFallOffDisabled>();
  fallDisabled_ = rests;

  if (!inputData.hasInput && !inputData.isStartClimbing && !rests) {
    if (climbable) {
      // A fraction of 1 sets the body upright at once, since no later climbing step would finish
      // an eased turn.
      Face(transform, LevelForward(transform), 1);
      UpdateClimbable(climber, nullptr);
      Bus::AddEvent<ClimbingDropPlayerInputEvent>();
    }
    return nullptr;
  }

  const auto reach = ProbeWall(transform, climbYBuffer);
  // Nothing at reach height while a wall is held means that the top edge has been passed. Without
  // a held wall there is nothing to climb, and null is returned.
  if (!reach) {
    if (climbable) HandleReachingTop(transform);
    return climbable;
  }
  // Looking again in each frame lets the climber pass from one Climbable to its neighbour, or lose
  // the hold where the wall at grip height cannot be climbed.
  UpdateClimbable(climber, ClimbableAt(ProbeWall(transform, kGripHeight)));
  if (climbable) {
    // Holding on costs stamina even when the step is zero.
    if (stamina) stamina->DrainAmount(consumptionMultiplier * staminaConsumption * deltaTime, true);
    // The input vector is already a distance for this frame, so it is not multiplied by
    // `deltaTime` again.
    Move(transform, GetStep(inputData.inputVector, transform) * climbSpeed, -reach->normal, deltaTime);
    state = State::Climb;
  }
  return climbable;
}

Vector3 PlayerClimbController::GetStep(Vector3 inputVector, const SceneObject& transform) const {
  const Vector3 sideways = transform.Right() * (kSidewaysFactor * inputVector.x);
  const Vector3 upward = transform.Up() * inputVector.y;
  switch (climbMode) {
    case ClimbMode::UpOnly:
      // Moves along the world's vertical, however the body is tilted.
      return {0, inputVector.y, 0};
    case ClimbMode::FreeClimb:
      return sideways + upward;
    case ClimbMode::SingleDirection: {
      const Vector3 direction = inputVector.Normalized();
      // Drops input too close to a diagonal: (0.3, 0.4) normalizes to (0.6, 0.8), a difference of
      // 0.2, and gives no step if the minimum is 0.25.
      if (singleDirectionMinDelta > std::abs(std::abs(direction.x) - std::abs(direction.y))) return {};
      return std::abs(inputVector.x) > std::abs(inputVector.y) ? sideways : upward;
    }
  }
  return {};
}

void PlayerClimbController::UpdateClimbable(input::CanClimb& climber, Ref<Climbable> wall) {
  // The old wall is told before the new one. While the same wall is held, it gets `OnClimbing`
  // again on each call.
  if (climbable && climbable != wall) climbable->OnEndClimbing(climber);
  if (wall) wall->OnClimbing(climber);
  climbable = wall;
  SetMeasuredClimb(static_cast<bool>(wall));
}

void PlayerClimbController::SetMeasuredClimb(bool on) {
  // Repeating the present value sends nothing, so start and end events alternate.
  if (std::exchange(started_, on) == on) return;
  if (on) {
    Bus::AddEvent<StartClimbingEvent>();
  } else {
    Bus::AddEvent<EndClimbingEvent>();
  }
}

void PlayerClimbController::HandleReachingTop(const SceneObject& transform) {
  const Vector3 start = transform.Position();
  const Vector3 end = start + LevelForward(transform) + Vector3::Up() * climbYBuffer;
  const Vector3 lift = Vector3::Up() * reachAnimationHeight;
  // The control points lie right above the two ends, so the path goes up before it goes forward
  // and comes down onto the ledge.
  peakPath_ = {.start = start, .control1 = start + lift, .control2 = end + lift, .end = end};
  elapsedTime_ = 0;
  state = State::MovingToPeak;
  // Ends the measured climb now; the release at the end of the path then finds the flag cleared
  // and sends no second end event.
  SetMeasuredClimb(false);
  Bus::AddEvent<ClimbingReachTopEvent>();
}

void PlayerClimbController::MoveToPeak(input::CanClimb& climber, SceneObject& transform, float deltaTime) {
  elapsedTime_ += deltaTime;
  // A time of zero or less finishes the path in its first frame, and avoids a division by zero.
  const float progress = reachAnimationTime <= 0 ? 1 : Clamp01(elapsedTime_ / reachAnimationTime);
  transform.SetPosition(peakPath_.Calculate(progress));
  Face(transform, LevelForward(transform), progress);
  if (progress < 1) return;
  state = State::None;
  // Letting go only here keeps the caller in its climbing state until the avatar stands on top.
  UpdateClimbable(climber, nullptr);
}

}  // namespace orvessa::player
