/*
 * Drives the character as a small state machine, whose state at the start of a frame is the action
 * left active by the last one. Movement comes first, then interacting, climbing and picking up are
 * tried in that order, and each writes the state from its controller's result. The helpers at the
 * top merge motion input with the keys.
 */
#include "input/character/simple_motion_controller.h"

#include "input/motion/motion_input.h"
#include "platform/device/input.h"
#include "platform/physics/physics.h"

namespace orvessa::input {
namespace {

using MoveState = SimpleMovementController::State;

constexpr float kRestHeight = 0.1f;
constexpr float kSettleSpeed = 5;

bool IsPickingUp() { return MotionInput::GetOnGoing(MotionInputDeclaration::PickUp) || Input::IsHeld(Key::LeftShift); }

bool IsInteracting(const std::string& key) {
  return MotionInput::GetOnGoing(key.empty() ? MotionInputDeclaration::Interact : key) || Input::IsHeld(Key::F);
}

ClimbInputResult ReadClimbing() {
  if (MotionInput::GetOnGoing(MotionInputDeclaration::Climb)) {
    return {.hasInput = true, .inputValue = std::abs(MotionInput::GetValue(MotionInputDeclaration::Climb))};
  }
  // The climb controller takes the value as this frame's step, so the key climbs one unit a second
  // at a climbSpeed of 1.
  return {.hasInput = Input::IsHeld(Key::F), .inputValue = Time::Delta()};
}

float ReadTurn(bool isCarrying) {
  if (Input::IsHeld(Key::A)) return -1;
  if (Input::IsHeld(Key::D)) return 1;
  return MotionInput::GetValue(isCarrying ? MotionInputDeclaration::TurnWhilePickup : MotionInputDeclaration::Turn);
}

}  // namespace

void SimpleMotionController::OnFrame() {
  using enum ActionState;
  if (actionState_ != Climbing) {
    Turn();
    if (actionState_ != Interacting) Walk();
    FollowGround();
  }
  // The guards matter because each call overwrites the state: without them Climb could replace
  // Interacting with None. Carrying skips both calls, but a pick-up that is still charging leaves
  // the state at None, so either action can cut it short through Abort.
  if (actionState_ == None || actionState_ == Interacting) Interact();
  if (actionState_ == None || actionState_ == Climbing) Climb();
  if (actionState_ == Climbing || actionState_ == Interacting) {
    pickupController.Abort(*this);
  } else {
    PickUp();
  }
}

void SimpleMotionController::Turn() {
  const bool isCarrying = actionState_ == ActionState::PickingUp;
  const float turn = ReadTurn(isCarrying);
  // The dead zone is subtracted, so turning starts from zero at its edge. With a minTurn of 0.25
  // and a turnSpeed of 3, an input of -0.75 leaves 0.5 and turns by -150 times the frame time.
  const float beyondDeadZone = std::abs(turn) - (isCarrying ? 0 : movementController.minTurn);
  if (beyondDeadZone <= 0) return;
  Object().Rotate(
      Quaternion::Euler(0, Sign(turn) * beyondDeadZone * movementController.turnSpeed * 100 * Time::Delta(), 0));
}

void SimpleMotionController::Walk() {
  const float forward = Input::IsHeld(Key::W) ? 1 : MotionInput::GetValue(MotionInputDeclaration::MoveForward);
  const float backward = Input::IsHeld(Key::S) ? 1 : MotionInput::GetValue(MotionInputDeclaration::MoveBackwards);
  if (forward > movementController.minMovement) {
    Move(MoveState::Forward, Object().Forward(), forward);
  } else if (backward > movementController.minMovement) {
    Move(MoveState::Backward, -Object().Forward(), backward);
  } else {
    // Called even without input, so that the speed eases out along the last direction.
    Move(MoveState::None, movementController.currentDirection, 0);
  }
}

void SimpleMotionController::Move(MoveState state, Vector3 direction, float amount, bool immediate) {
  const bool updateOnSweep = actionState_ != ActionState::Climbing && !isFalling_;
  movementController.MoveTarget(state, direction, amount, Object(), updateOnSweep, immediate, Time::Delta());
}

void SimpleMotionController::FollowGround() {
  const Vector3 position = Object().Position();
  const Physics::Hit hit = Physics::SphereCast(position + Vector3{0, 0.5f, 0}, 0.45f, Vector3::Down());
  if (!hit) return;
  const Vector3 delta = hit->point + Vector3{0, kRestHeight, 0} - position;
  const Vector3 step = delta.Normalized() * Time::Delta() * kSettleSpeed;
  // Only the height is taken, as the sphere may touch ground to the side. With the target one unit
  // straight below and a frame of 0.02 seconds, the character sinks by 0.1; a gap shorter than the
  // step is closed exactly.
  Object().SetPosition(position.WithY(position.y + (delta.Length() < step.Length() ? delta.y : step.y)));
  isFalling_ = delta.y < -0.2f;
}

void SimpleMotionController::Interact() {
  const auto worked = interactionController.Update(IsInteracting, *this, Object(), Time::Delta());
  actionState_ = worked ? ActionState::Interacting : ActionState::None;
}

void SimpleMotionController::Climb() {
  const auto wall = climbController.ClimbIfPossible(ReadClimbing, *this, Object());
  // Walk is skipped during a climb, so the speed from before it is still stored. This zeroes it at
  // once, or the character would walk off with it.
  if (!wall && actionState_ == ActionState::Climbing) Move(MoveState::None, Object().Forward(), 0, true);
  actionState_ = wall ? ActionState::Climbing : ActionState::None;
}

void SimpleMotionController::PickUp() {
  const auto carried = pickupController.HandlePickUp(IsPickingUp, *this, Object());
  actionState_ = carried ? ActionState::PickingUp : ActionState::None;
}

}  // namespace orvessa::input
