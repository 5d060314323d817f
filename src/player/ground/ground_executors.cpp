/*
 * Carries out one frame of turning, moving, climbing, arm spreading, jump tricks and gliding on
 * the fields of the ground behaviour. The executors work together through those fields: climbing
 * writes `actionState`, and gliding reads it to fold the wings and reset the flight. Turning and
 * moving ask the glide controller whether the avatar flies, and switch their limits or speed to
 * suit. The classes with members remember the last frame, either to notice a change or to ease a
 * value, so their objects must outlive a single frame.
 */
#include "player/ground/ground_executors.h"

#include "input/motion/motion_input.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/device/input.h"
#include "player/ground/ground_animations.h"

namespace orvessa::player {
namespace {

using input::MotionInput;
using ActionState = PlayerGroundBehaviour::ActionState;
using MoveState = PlayerGroundBehaviour::MoveState;

float HandsExpansionInput() {
  namespace Keys = input::MotionInputDeclaration;
  // Without live motion input Space stands for fully open arms. With it, the measured value counts
  // only while the activating gesture goes on.
  if (!MotionInput::IsLive()) return Input::IsHeld(Key::Space) ? 1 : 0;
  return MotionInput::GetOnGoing(Keys::HandsExpansionActive) ? MotionInput::GetValue(Keys::HandsExpansion) : 0;
}

/// Returns false while the flap cooldown lasts, and counts it down.
bool TickFlapCooldown(PlayerGroundBehaviour& ground) {
  auto* cooldown = ground.Player().GetTag<WingsFlapCooldown>();
  if (!cooldown) return true;
  cooldown->time -= Time::Delta();
  ground.glideController.isPushingUp = false;
  // The frame in which the time runs out still returns false, so flapping comes back one frame
  // later. `cooldown` is not touched after the tag is removed.
  if (cooldown->time < 0) ground.Player().RemoveTag<WingsFlapCooldown>();
  return false;
}

void ShowWings(const PlayerGroundBehaviour& ground, bool open, float rigRate) {
  GroundBehaviourComponentsHolder& parts = ground.Parts();
  parts.wingsAnimator->SetBool(Animations::IsWingsOpen, open);
  parts.mainAnimator->SetBool(Animations::IsGliding, open && ground.glideController.IsGliding());
  // The weights ease toward their goal, so a rate of 1 lowers the arms more slowly than the 5 used
  // in flight.
  for (const auto& rig : {parts.wingsRig, parts.glideRig}) rig->weight = Eased(rig->weight, open ? 1 : 0, rigRate);
}

void StopGlideEffects(GroundBehaviourEffectsManager& effects) {
  effects.HideGlideEffects();
  effects.StopGlidingSoundEffects();
}

}  // namespace

// The vector's upward part shrinks as its sideways part grows, so the angle is not proportional to
// the input: 0.25 gives the vector (0.25, 0.75), about 18 degrees.
float ConvertTurnToAngle(float turnValue) {
  return Sign(turnValue) * Angle(Vector2::Up(), Vector2{turnValue, 1 - std::abs(turnValue)});
}

void GroundBehaviourRotationExecutor::Update(PlayerGroundBehaviour& ground) {
  if (ground.disableTurn) return ground.UpdateTurnDirection(0, 0.25f);
  // The climb controller turns a climber toward the wall itself, and a second rotation here would
  // work against it.
  if (ground.IsClimbingOrInteracting()) return;

  const input::SimpleMovementController& walk = ground.movementController;
  const PlayerGlideController& glide = ground.glideController;
  const bool flying = glide.IsWingsOpenAndFlying();
  const float min = flying ? glide.minTurnValue : walk.minTurn;
  const float max = flying ? glide.maxTurnValue : walk.maxTurn;
  const float speed = flying ? glide.turnSpeed : walk.turnSpeed;

  float angle = ConvertTurnToAngle(ground.GetInputTurnValue());
  // The stance's lean belongs to a body; in an editor the keys turn.
  const float compensation = Device::IsEditor() ? 0 : walk.turnCompensation;
  // The lean is added before the dead zone is tested, so a steady stance can cancel out to no
  // turn. Walking backward reverses its sign.
  if (!flying && walk.state == MoveState::Forward) angle += compensation;
  if (!flying && walk.state == MoveState::Backward) angle -= compensation;
  const float size = std::abs(angle);
  if (size <= min) return ground.UpdateTurnDirection(0, 1);

  // With limits of 10 and 40 degrees, an angle of 25 normalizes to 0.5, and 40 or more to 1.
  // Without normalizing, the 25 degrees themselves scale the speed.
  const float turn = Sign(angle) * (walk.normalizeTurn ? Clamp01((size - min) / (max - min)) : Clamp(size, min, max));
  ground.GetTransform().Rotate(Quaternion::Euler(0, speed * turn * Time::Delta(), 0));
  ground.UpdateTurnDirection(turn, 1);
}

void GroundBehaviourMovementExecutor::Update(PlayerGroundBehaviour& ground) {
  if (ground.disableMovement || ground.Player().HasTag<IsAutoLanding>()) return ground.UpdateThrustDirection(0);

  const input::SimpleMovementController& walk = ground.movementController;
  const Vector3 forward = ground.GetTransform().Forward();
  const auto stop = [&](bool immediate) {
    ground.MoveToDirection(MoveState::None, walk.currentDirection, 0, immediate);
  };

  if (ground.IsClimbingOrInteracting()) {
    stop(true);
  } else if (ground.glideController.IsWingsOpenAndFlying()) {
    // Flight keeps at least 0.35 of forward drive, so the avatar glides on even when the player
    // gives no power.
    ground.MoveToDirection(MoveState::Forward, forward, std::max(0.35f, ground.GetInputGlidingPower()), false);
    ground.MainAnimator().SetBool(Animations::IsMovingForward, false);
    ground.UpdateThrustDirection(0);
  } else if (ground.GetInputMoveForwardValue() > walk.minMovement) {
    if (ground.IsForwardDisabled()) {
      stop(true);
    } else {
      ground.MoveToDirection(MoveState::Forward, forward, ground.GetInputMoveForwardValue(), false);
    }
    ground.MainAnimator().SetFloat(Animations::NormalizedSpeed, ground.IsForwardDisabled() ? 0 : walk.currentSpeed);
  } else if (ground.GetInputMoveBackwardsValue() > walk.minMovement) {
    ground.MoveToDirection(MoveState::Backward, -forward, ground.GetInputMoveBackwardsValue(), false);
  } else {
    stop(false);
  }
}

void GroundBehaviourClimbExecutor::Update(PlayerGroundBehaviour& ground) {
  if (ground.disableClimb) return;
  // Returning here keeps these two states alive, since the end of this method overwrites
  // `actionState` with Climbing or None.
  if (ground.actionState == ActionState::PickingUp || ground.actionState == ActionState::Interacting) {
    return ground.MainAnimator().SetBool(Animations::IsClimbing, false);
  }

  SceneObject& body = ground.GetTransform();
  ground.canClimb = ground.climbController.CanTraceClimbable(body);
  // The result stays set while the avatar is carried over the top edge, so that stretch still
  // counts as climbing.
  const bool climbing = static_cast<bool>(ground.climbController.ClimbIfPossible(
      ground.Stamina(), ground.GetInputIsClimbing(), ground, body, Time::Delta()));
  // Has to be read before `actionState` is overwritten below, or the start and the end of a climb
  // would go unnoticed.
  const bool wasClimbing = ground.actionState == ActionState::Climbing;
  if (climbing && !wasClimbing) ground.Parts().effectsManager.ResetDustCrumbles();
  if (!climbing && wasClimbing) ground.StopMovingOverride(true);

  Rig& rig = *ground.Parts().climbRig;
  rig.weight = Eased(rig.weight, climbing ? 1 : 0, 5);
  ground.actionState = climbing ? ActionState::Climbing : ActionState::None;
  ground.MainAnimator().SetBool(Animations::IsClimbing, climbing);
}

void GroundBehaviourHandExpansionExecutor::Update(PlayerGroundBehaviour& ground) {
  const bool active = ground.Player().HasTag<ShowHandsExpansionTag>();
  // The animator's flag is written only when the tag comes or goes. The eased value drops to 0
  // without the tag, so the arms open from 0 the next time.
  if (std::exchange(isActive_, active) != active) ground.MainAnimator().SetBool(Animations::IsHandsExpanding, active);
  currentValue_ = active ? Eased(currentValue_, HandsExpansionInput(), 5) : 0;
  if (active) ground.MainAnimator().SetFloat(Animations::HandsExpansionValue, currentValue_);
}

void GroundBehaviourJumpExecutor::Update(PlayerGroundBehaviour& ground) {
  static constexpr AnimationId kTricks[] = {Animations::Somersault, Animations::AirSpin};
  if (jumpController_) {
    jumpController_->TickTime(Time::Delta());
    if (jumpController_->IsFinished()) {
      jumpController_.reset();
      // Which trick was picked is not remembered, so both flags are cleared.
      for (const AnimationId trick : kTricks) ground.MainAnimator().SetBool(trick, false);
    }
  }
  // Comparing with the last frame starts one trick for each take-off, not one for each frame in
  // the air.
  const bool wasJumping = std::exchange(isJumping_, ground.movementController.IsJumping());
  if (isJumping_ && !wasJumping) {
    ground.MainAnimator().SetBool(Random().Pick(kTricks), true);
    // The trick's flag stays up for 0.3 seconds; another take-off within that time starts the
    // countdown afresh.
    jumpController_.emplace(0.3f);
  }
}

void GroundBehaviourGlideExecutor::Update(PlayerGroundBehaviour& ground) {
  PlayerGlideController& glide = ground.glideController;
  if (ground.Player().HasTag<HitByLavePlayerTag>()) glide.ResetCurrentForce();
  if (ground.Player().HasTag<IsAutoLanding>()) {
    glide.isPushingUp = false;
    // Leaving here also makes the flap cooldown stand still until the automatic landing is over.
    return;
  }
  // Runs before the branch below, so that the cooldown goes on during a climb or a shake as well.
  const bool mayFlap = TickFlapCooldown(ground);
  const bool climbing = ground.actionState == ActionState::Climbing;
  if (!climbing && !ground.ShakeController().IsShaking()) return Fly(ground, mayFlap);

  StopGlideEffects(ground.Parts().effectsManager);
  ground.Parts().effectsManager.SetClimbFallEffectPower(0);
  ShowWings(ground, false, 1);
  if (climbing) {
    glide.Reset();
  } else {
    // A shaken avatar loses its wings but must still fall; a climber hangs on the wall, so its
    // flight is reset instead.
    glide.UpdateGravityOnly(ground.GetTransform(), Time::Delta());
  }
}

void GroundBehaviourGlideExecutor::Fly(PlayerGroundBehaviour& ground, bool mayFlap) {
  PlayerGlideController& glide = ground.glideController;
  // Taken before the flight model's update, which may end the fall; the landing animation needs
  // both values.
  const bool wasFlying = glide.isFalling && glide.IsGliding();
  const auto state = glide.Update(ground.Stamina(), ground.GetTransform(), mayFlap ? ground.GetInputGlidingPower() : 0,
                                  mayFlap && ground.GetInputGlidePushUp(), Time::Delta());

  Animator& animator = ground.MainAnimator();
  if (wasFlying && !glide.isFalling) animator.CrossFadeInSeconds(Animations::Landing, 0.15f);
  // Lift and leftover force add up but stop at 1: 0.6 and 0.7 show as 1. The low rate lets the
  // pose follow slowly.
  glidePowerValue_ = Eased(glidePowerValue_, Clamp01(state.glideValue + Clamp01(glide.currentForce)), 1);
  animator.SetFloat(Animations::GlidePower, glidePowerValue_);

  GroundBehaviourEffectsManager& effects = ground.Parts().effectsManager;
  const bool open = mayFlap && glide.IsWingsOpen();
  ShowWings(ground, open, 5);
  // Sliding dust shows during a fall close to a wall with the wings shut.
  effects.SetClimbFallEffectPower(!open && glide.CloseToWall() && glide.isFalling ? 1 : 0);

  // Called in each frame without gliding, which gives the sound loops the repeated steps that they
  // need to fade out.
  if (!glide.IsGliding() || glide.disableWingsFlap) return StopGlideEffects(effects);
  effects.ShowGlideEffects();
  effects.GlideWindSoundVolume(1);
  // Less power means a steeper, louder dive: a glide value of 0.2 asks for 0.8, and 0.9 asks for
  // the floor of 0.3.
  effects.GlideDiveSoundVolume(std::max(1 - state.glideValue, 0.3f));
  if (state.didOpenWings) effects.PlayGlideWingsOpenSound();
  if (state.didPushUp && glide.flapPower > 0) effects.PlayGlideFlapSound();
}

}  // namespace orvessa::player
