/*
 * Samples the keys and the body's gestures into one result for the frame. The ground behaviour's
 * state decides which gesture is read: climbing, gliding, picking up and surfing each change the
 * choice. For walking and turning, a held key wins over the gesture. Sampling also writes back to
 * the ground behaviour: it sets the sign of the walking lean and keeps the flight power built up
 * by the keys, so an extra call within a frame is not free of effects.
 */
#include "player/ground/ground_behaviour_input.h"

#include "input/motion/motion_input.h"
#include "input/providers/body/climbing_input_data.h"
#include "platform/device/device.h"
#include "platform/device/input.h"
#include "player/ground/ground_animations.h"
#include "player/ground/ground_behaviour_components_holder.h"
#include "player/ground/player_ground_behaviour.h"

namespace orvessa::player {
namespace {

using input::MotionInput;
using ActionState = PlayerGroundBehaviour::ActionState;
namespace Keys = input::MotionInputDeclaration;

bool IsHeld(const char* motion, Key key) { return MotionInput::GetOnGoing(motion) || Input::IsHeld(key); }

// Opposite keys held together cancel out to 0.
float KeyAxis(Key positive, Key negative) {
  return static_cast<float>(Input::IsHeld(positive)) - static_cast<float>(Input::IsHeld(negative));
}

/// Shrinks a step that is shorter than `fullStep` in proportion, so that tremor does not climb.
float SoftDeadZone(float step, float fullStep) {
  // With a full step of 0.1, a step of 0.05 shrinks to 0.025, while 0.1 passes unchanged. A full
  // step of 0 never enters the division.
  return std::abs(step) < fullStep ? step * (std::abs(step) / fullStep) : step;
}

}  // namespace

GroundBehaviourInput::InputResult GroundBehaviourInput::GetResult() {
  // Returning before the getters run also leaves the lean's sign and the stored key power as they
  // were.
  if (ground_.Player().HasTag<DisableInput>()) return {};
  return {.isPickingUp = IsHeld(Keys::PickUp, Key::LeftShift),
          .climbInputResult = GetInputIsClimbing(),
          .moveForwardValue = GetInputMoveForwardValue(),
          .glidePushUp = Input::WentDown(Key::W) || MotionInput::GetPulse(Keys::Glide),
          .isGliding = IsHeld(Keys::Glide, Key::Space),
          .glidePower = GetInputGlidingPower(),
          .turnValue = GetInputTurnValue(),
          .isShaking = IsHeld(Keys::Shake, Key::S)};
}

bool GroundBehaviourInput::GetInputIsInteracting(const std::string& motionInputName) {
  return IsHeld(motionInputName.empty() ? Keys::Interact : motionInputName.c_str(), Key::F);
}

input::ClimbInputResult GroundBehaviourInput::GetInputIsClimbing() const {
  if (!MotionInput::IsLive()) {
    const Vector3 step = Vector3{KeyAxis(Key::D, Key::A), KeyAxis(Key::W, Key::S), 0} * Time::Delta();
    // A, D and W keep a hold that exists already; F is needed to take one, so walking up to a wall
    // does not start a climb.
    const bool moves = Input::IsHeld(Key::A) || Input::IsHeld(Key::D) || Input::IsHeld(Key::W);
    return {.hasInput = Input::IsHeld(Key::F) || (ground_.actionState == ActionState::Climbing && moves),
            .inputValue = step.y,
            .inputVector = step};
  }
  const auto data = MotionInput::GetRaw<input::ClimbingInputData>(Keys::Climb);
  const Vector3 raw = MotionInput::GetVectorValue(Keys::Climb);
  const float fullStep = ground_.climbController.minStepLength;
  const Vector3 step{SoftDeadZone(raw.x, fullStep), SoftDeadZone(raw.y, fullStep), raw.z};
  // There may be no raw climbing data, which counts as not being in the start position.
  return {.isStartClimbing = data && data->playerInStartPosition,
          .hasInput = MotionInput::GetOnGoing(Keys::Climb),
          .inputValue = step.y,
          .inputVector = step};
}

float GroundBehaviourInput::GetInputMoveForwardValue() {
  if (Input::IsHeld(Key::W)) return 1;
  const float value =
      MotionInput::GetValue(ground_.IsUsingSurfboardMovements() ? Keys::MoveForwardSurfboard : Keys::MoveForward);
  // The sign tells which foot is ahead, and so to which side the stance leans.
  input::SimpleMovementController& movement = ground_.movementController;
  // Just the sign changes, so the tuned size of the lean survives. With W held this is skipped,
  // and the last sign stays.
  movement.turnCompensation = std::copysign(movement.turnCompensation, value > 0 ? 1.0f : -1.0f);
  return std::abs(value) > movement.minMovement ? 1 : 0;
}

float GroundBehaviourInput::GetInputGlidingPower() {
  float& keys = ground_.inEditorFlightPower;
  // Holding Space adds 1 a second: half a second from rest gives 0.5, and the power stays at 1
  // after a full second.
  if (Input::IsHeld(Key::Space)) return keys = Clamp01(keys + Time::Delta());
  if (!Device::IsEditor() || ground_.CompanionConnected()) return MotionInput::GetValue(Keys::Glide);
  // An editor without a companion has no body to glide by: the keys' power ebbs through a fall.
  return keys = ground_.glideController.isFalling ? Clamp01(keys - Time::Delta()) : 0;
}

float GroundBehaviourInput::GetInputTurnValue() const {
  if (Input::IsHeld(Key::A)) return -1;
  if (Input::IsHeld(Key::D)) return 1;
  if (ground_.glideController.IsGliding()) return MotionInput::GetValue(Keys::TurnWhileGlide);
  if (ground_.actionState == ActionState::PickingUp) return MotionInput::GetValue(Keys::TurnWhilePickup);
  const Animator& board = *ground_.Parts().hoverboardAnimator;
  // The board's flag is asked for only once its animator is known to be active.
  const bool surfs =
      ground_.IsUsingSurfboardMovements() && board.IsActiveAndEnabled() && board.GetBool(Animations::IsHoverboardOpen);
  return MotionInput::GetValue(surfs ? Keys::TurnFromBend : Keys::Turn);
}

}  // namespace orvessa::player
