/*
 * Steps the controller and turns its results into animation, effects and events. An OnStart gives
 * the controller its impulse or sets its jump count, Update carries the state to its end, and End
 * clears what would outlast it. Once a jump, thrust, knock-back, sinking or bounce is over,
 * ToMovement asks for the run again. AllowedStates, where a state gives it, lists the exact types
 * that may follow.
 */
#include "player/modes/side_scroll_states.h"

#include "player/core/player_events.h"

namespace orvessa::player {
namespace {

namespace Names = SideScrollAnimations;
using Effects = SideScrollEffectManager;

void ToMovement(SideScrollBehaviour& behaviour) {
  behaviour.ChangeState(std::make_shared<PlayerSideScrollerMovementState>());
}

}  // namespace

void PlayerSideScrollerIdleState::Update(float deltaTime) {
  const auto result = behaviour->sideScrollController.Update(behaviour->GetTransform(), false, true, deltaTime);
  behaviour->SetAnimatorBool(Names::IsFalling, result.isFalling);
  behaviour->UpdateForwardAnimation(false, deltaTime);
}

void PlayerSideScrollerMovementState::Update(float deltaTime) {
  const auto result = behaviour->sideScrollController.Update(behaviour->GetTransform(), true, true, deltaTime);
  behaviour->UpdateForwardAnimation(result.didMoveForward, deltaTime);
  // Compares the time before this frame's share is added. At 0.02 s a frame, five frames over a
  // bump pass in silence, while fifteen in the air show the fall and count as a landing.
  behaviour->SetAnimatorBool(Names::IsFalling, result.isFalling && timeNotGrounded > landAirTime);
  if (!result.isGrounded) {
    timeNotGrounded += deltaTime;
    return;
  }
  if (timeNotGrounded > landAirTime) {
    behaviour->PlayLandingSound();
    PlayerEventsTrackingSystem::AddEvent<PlayerSideLandedEvent>();
  }
  timeNotGrounded = 0;
}

void PlayerSideScrollerTutorialState::OnStart() {
  auto& controller = behaviour->sideScrollController;
  controller.maxJumps = numberOfJumpsOnStart;
  // Leaves one jump: with 2 the count starts at 1, so the jump is shown as a double jump. With 0
  // there is none.
  controller.currentJump = std::max(0, numberOfJumpsOnStart - 1);
}

void PlayerSideScrollerTutorialState::Update(float deltaTime) {
  // Without canMove the controller is not stepped at all: even gravity waits, and the velocity and
  // the jump count are kept.
  if (canMove) PlayerSideScrollerMovementState::Update(deltaTime);
}

void PlayerSideScrollerTutorialState::End() { behaviour->sideScrollController.maxJumps = numberOfJumpsOnEnd; }

std::optional<StateTypes> PlayerSideScrollerTutorialState::AllowedStates() const {
  StateTypes allowed;
  if (canJump) allowed.insert(typeid(PlayerSideScrollerJumpState));
  if (canDive) allowed.insert(typeid(PlayerSideScrollerThrustDownState));
  return allowed;
}

void PlayerSideScrollerJumpState::OnStart() {
  // Still the state being left, which tells a leap from a grab point: by the default tuning 3 m/s
  // up and 12.6 forward, against 5 and 9.1 for another jump.
  const PlayerSideScrollBehaviourState* previous = behaviour->State().get();
  const bool fromGrab = previous && typeid(*previous) == typeid(PlayerSideScrollerGrabState);
  const float up = fromGrab ? 0.6f : 1, forward = fromGrab ? 1.8f : 1.3f;

  auto& controller = behaviour->sideScrollController;
  // With no jump left the state is entered all the same, but gives no impulse, effect or event.
  if (controller.currentJump >= controller.maxJumps) return;
  const int before = controller.currentJump;
  const bool grounded = controller.GetLastResult().isGrounded;
  controller.currentJump = before + 1;
  // Belongs with the speed set below: UpdateMovement pulls velocity.z toward forwardPower times
  // the run speed, so without it the leap would lose its extra speed in flight.
  controller.forwardPower = forward;
  controller.velocity.y = up * controller.jumpPower;
  controller.velocity.z = forward * controller.movementPower;
  if (before > 0) {
    behaviour->Play(&Effects::doubleJumpFeedback);
    behaviour->CrossFade(Names::DoubleJump, 0.3f, 0.2f);
  } else {
    behaviour->Play(&Effects::jumpFeedback);
    behaviour->CrossFade(grounded ? Names::Jump : Names::Somersault, 0.3f, 0.2f);
  }
  PlayerEventsTrackingSystem::AddEvent(PlayerSideJumpEvent{.jumpValue = controller.currentJump});
}

void PlayerSideScrollerJumpState::Update(float deltaTime) {
  const auto result = behaviour->sideScrollController.Update(behaviour->GetTransform(), true, true, deltaTime);
  if (result.isFalling) behaviour->SetAnimatorBool(Names::IsFalling, true);
  // Not yet true just after the impulse, although the feet are near the ground: while the
  // character rises, the controller casts upward and reports no ground.
  if (result.isGrounded) {
    if (!done) behaviour->PlayLandingSound();
    // Set before the change, so IsDone already answers true when the run is asked for.
    done = true;
    ToMovement(*behaviour);
    PlayerEventsTrackingSystem::AddEvent<PlayerSideLandedEvent>();
    behaviour->SetAnimatorBool(Names::IsFalling, false);
  }
  behaviour->UpdateForwardAnimation(result.didMoveForward, deltaTime);
}

void PlayerSideScrollerThrustState::OnStart() {
  auto& controller = behaviour->sideScrollController;
  controller.velocity = velocity;
  if (velocity.y > 0) controller.currentJump += 1;
  // When started on the ground, the state skips the landing and counts its second of standing at
  // once.
  grounded = controller.GetLastResult().isGrounded;
  if (!grounded) behaviour->Play(&Effects::diveFeedback);
  PlayerEventsTrackingSystem::AddEvent<PlayerSideThrustEvent>();
  behaviour->SetAnimatorBool(Names::IsFalling, true);
  cooldownOnGrounded = 1;
}

void PlayerSideScrollerThrustState::Update(float deltaTime) {
  const auto result = behaviour->sideScrollController.Update(behaviour->GetTransform(), false, true, deltaTime);
  behaviour->UpdateForwardAnimation(false, deltaTime);
  if (!grounded) {
    grounded = result.isGrounded;
    if (!grounded) return;
    PlayerEventsTrackingSystem::AddEvent<PlayerSideLandedEvent>();
    behaviour->SetAnimatorBool(Names::IsFalling, false);
    behaviour->Stop(&Effects::diveFeedback);
    if (result.groundType != world::GroundTypeOption::None) behaviour->Play(&Effects::landFromDiveFeedback);
  }
  cooldownOnGrounded -= deltaTime;
  if (cooldownOnGrounded <= 0) ToMovement(*behaviour);
}

// For a dive broken off in the air, by a hit for example; a landing has stopped the effect
// already.
void PlayerSideScrollerThrustState::End() { behaviour->Stop(&Effects::diveFeedback); }

std::optional<StateTypes> PlayerSideScrollerThrustUpState::AllowedStates() const {
  return StateTypes{typeid(PlayerSideScrollerJumpState)};
}

void PlayerSideScrollerGrabState::OnStart() {
  // Gives back all jumps for the leap off.
  behaviour->sideScrollController.currentJump = 0;
  behaviour->CrossFade(Names::Grab, 0.1f);
  behaviour->SetAnimatorBool(Names::IsGrabbing, true);
  behaviour->SetAnimatorBool(Names::IsFalling, false);
  behaviour->SetAnimatorBool(Names::IsBouncing, false);
}

void PlayerSideScrollerGrabState::Update(float deltaTime) {
  behaviour->sideScrollController.Update(behaviour->GetTransform(), false, false, deltaTime);
  behaviour->UpdateForwardAnimation(false, deltaTime);
}

void PlayerSideScrollerGrabState::End() {
  if (grabbable) grabbable->DidStopGrabbing(*behaviour);
  behaviour->SetAnimatorBool(Names::IsGrabbing, false);
}

void PlayerSideScrollerHitState::OnStart() {
  behaviour->CrossFade(Names::HitByBomb, 0.1f);
  behaviour->sideScrollController.OnHit(hitPower);
  behaviour->Play(&Effects::hitByEnemyFeedback);
}

void PlayerSideScrollerHitState::Update(float deltaTime) {
  cooldownTime -= deltaTime;
  if (cooldownTime <= 0) ToMovement(*behaviour);
  auto& controller = behaviour->sideScrollController;
  // Asks for the run because standing would end the backward speed in this very step. From -6
  // toward 7, with forwardPower 1, it changes by 14 m/s a second and is gone after about 0.43 s.
  controller.Update(behaviour->GetTransform(), true, true, deltaTime);
  // The knock-back dies away, and the run waits for the state's end.
  if (controller.velocity.z >= 0) controller.velocity.z = 0;
  behaviour->UpdateForwardAnimation(false, deltaTime);
}

std::optional<StateTypes> PlayerSideScrollerHitState::AllowedStates() const {
  // Jumps and dives are left out, so input cannot break the knock-back; a new hit starts it over.
  return StateTypes{typeid(PlayerSideScrollerMovementState),    typeid(PlayerSideScrollerIdleState),
                    typeid(PlayerSideScrollerFellInWaterState), typeid(PlayerSideScrollerGrabState),
                    typeid(PlayerSideScrollerHitState),         typeid(PlayerSideScrollerBounceState)};
}

void PlayerSideScrollerFellInWaterState::OnStart() {
  behaviour->SetAnimatorBool(Names::IsSinking, true);
  behaviour->SetAnimatorBool(Names::IsFalling, false);
}

void PlayerSideScrollerFellInWaterState::Update(float deltaTime) {
  const bool inWater = behaviour->Player().HasTag<FellIntoTheWater>();
  // Gravity is off while the tag is there. When it goes, the character falls and coolDown starts
  // to count.
  behaviour->sideScrollController.Update(behaviour->GetTransform(), false, !inWater, deltaTime);
  behaviour->UpdateForwardAnimation(false, deltaTime);
  if (inWater) return;
  coolDown -= deltaTime;
  if (coolDown <= 0) ToMovement(*behaviour);
}

void PlayerSideScrollerFellInWaterState::End() { behaviour->SetAnimatorBool(Names::IsSinking, false); }

std::optional<StateTypes> PlayerSideScrollerFellInWaterState::AllowedStates() const {
  // Its own type is not listed, so another water event does not restart the wait.
  return StateTypes{typeid(PlayerSideScrollerMovementState), typeid(PlayerSideScrollerIdleState),
                    typeid(PlayerSideScrollerHitState), typeid(PlayerSideScrollerBounceState)};
}

void PlayerSideScrollerBounceState::OnStart() {
  auto& controller = behaviour->sideScrollController;
  controller.OnThrust(jumpPower);
  // Has to follow OnThrust, which counts an upward push as a jump; the other way round, one jump
  // would be missing.
  controller.ResetJump();
  behaviour->Play(&Effects::bounceFeedback);
  behaviour->SetAnimatorBool(Names::IsBouncing, true);
}

void PlayerSideScrollerBounceState::Update(float deltaTime) {
  SceneObject& transform = behaviour->GetTransform();
  if (target && target->ShouldSnapTo()) {
    const Vector3 position = transform.Position();
    // Drifts toward the target at 1 m/s, before the controller's step, which then takes the
    // capsule at the new place.
    transform.SetPosition(position.WithX(MoveTowards(position.x, target->GetTransform().Position().x, deltaTime * 1)));
  }
  pauseForwardTime -= deltaTime;
  // During the pause the controller sets velocity.z to 0, so a forward part of jumpPower lasts
  // only if there is no pause.
  const bool runs = pauseForwardTime <= 0;
  const auto result = behaviour->sideScrollController.Update(transform, runs, true, deltaTime);
  behaviour->UpdateForwardAnimation(runs, deltaTime);
  behaviour->SetAnimatorBool(Names::IsFalling, result.isFalling);
  behaviour->SetAnimatorBool(Names::IsBouncing, !result.isFalling);
  if (result.isGrounded) {
    ToMovement(*behaviour);
    PlayerEventsTrackingSystem::AddEvent<PlayerSideLandedEvent>();
  }
}

void PlayerSideScrollerBounceState::End() { behaviour->SetAnimatorBool(Names::IsBouncing, false); }

}  // namespace orvessa::player
