/*
 * Runs the player on foot, one frame at a time. Update samples the input, answers hits and picks
 * the camera, then either holds a shaking avatar still or runs turning, movement, interacting,
 * climbing and picking up in that order; gliding and jumping follow in both cases. The steps share
 * actionState, so one can bar another, and its value also steers the camera, idle clips and
 * effects. The overrides and the shaking branch go through MoveToDirection, which keeps the
 * animator in step with the movement controller.
 */
#include "player/ground/player_ground_behaviour.h"

#include "input/motion/motion_input.h"
#include "platform/device/device.h"
#include "platform/device/input.h"
#include "platform/render/cameras/camera_brain.h"
#include "platform/scene/scene.h"
#include "player/core/player_events.h"
#include "player/ground/ground_animations.h"
#include "player/ground/ground_executors.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::player {
namespace {

using input::MotionInput;
namespace Keys = input::MotionInputDeclaration;

/// Eases an animator's float, and gives its new value.
float EaseParameter(Animator& animator, AnimationId id, float target) {
  const float value = Eased(animator.GetFloat(id), target, 10);
  animator.SetFloat(id, value);
  return value;
}

}  // namespace

// Defined here because the header only declares GroundBehaviourExecutors, and the unique_ptr that
// owns it needs the full type to destroy it.
PlayerGroundBehaviour::PlayerGroundBehaviour() = default;
PlayerGroundBehaviour::~PlayerGroundBehaviour() = default;

Animator& PlayerGroundBehaviour::MainAnimator() const { return *Parts().mainAnimator; }

PlayerShakeController& PlayerGroundBehaviour::ShakeController() const { return Parts().shakeController; }

void PlayerGroundBehaviour::Setup(IPlayerController& controller, const std::vector<AttributeInfo>& attributes) {
  inputController.UpdateDisabled();
  playerController_ = controller;
  transform_ = controller.GetTransform();
  // Reads Parts(), so visualComponentsHolder must be set before Setup is called.
  OnVisualsUpdate(controller);
  for (const AttributeInfo& attribute : attributes) {
    if (attribute.type == AttributeType::Stamina) staminaController_ = attribute.meter;
  }
  executors_ = std::make_unique<GroundBehaviourExecutors>();
  developmentLink_ = Scene::Find<app::DevelopmentLinkStatus>();
}

void PlayerGroundBehaviour::OnVisualsUpdate(IPlayerController&) {
  MainAnimator().SetController(Parts().animationController);
  idleController_.animator = Parts().mainAnimator;
  idleController_.minInterval = 10;
  idleController_.maxInterval = 20;
  idleController_.availableAnimations = {Animations::IdleAction1, Animations::IdleAction2, Animations::IdleAction4};

  // The thresholds are copied, so a later change to useSurfboard or to either configuration takes
  // effect at the next call of this method.
  const MovementInputConfiguration& input = useSurfboard ? hoverboardConfiguration : bootsConfiguration;
  movementController.minMovement = input.minForward;
  movementController.maxMovement = input.maxForward;
  movementController.minTurn = input.minTurn;
  movementController.maxTurn = input.maxTurn;
  movementController.turnCompensation = input.compensation;
}

void PlayerGroundBehaviour::Update() {
  inputController.UpdateResult();
  glideController.disableTurn = disableTurn;
  ReactToHits();
  // Runs before the executors, so it judges by the actionState and canClimb that the last frame
  // left.
  UpdateCamera();

  PlayerShakeController& shake = ShakeController();
  if (shake.IsShaking()) {
    shake.Update(Time::Delta());
    if (GetInputIsShaking()) shake.Shake(Time::Delta());
  }
  UpdateIdle(true);

  if (shake.IsShaking()) {
    MoveToDirection(MoveState::None, movementController.currentDirection, 0, true);
    UpdateThrustDirection(0);
    UpdateFollowPosition(0);
  } else {
    GroundBehaviourRotationExecutor::Update(*this);
    GroundBehaviourMovementExecutor::Update(*this);
    InteractIfNeeded();
    GroundBehaviourClimbExecutor::Update(*this);
    // Picking up comes last because it gives way to the state that interacting and climbing leave
    // in this frame.
    PickUpIfNeeded();
    executors_->handExpansion.Update(*this);
  }

  const bool walksUphill = movementController.currentSpeed > 0.5f && movementController.actualDirection.y > 0.05f;
  // Done before the glide executor, so that an uphill walk enters it with no vertical speed left
  // from earlier frames.
  if (walksUphill) glideController.ResetCurrentForce();
  executors_->glide.Update(*this);
  UpdateMovementType();
  executors_->jump.Update(*this);

  float& armsWeight = Parts().freeArmsController->weight;
  armsWeight = Eased(armsWeight, canInteract || forceFreeHands || shake.IsShaking() ? 1 : 0, 5);
}

void PlayerGroundBehaviour::UpdateWhenDisabled() {
  inputController.UpdateDisabled();
  StopMovingOverride(true);
  Rig &climbRig = *Parts().climbRig, &glideRig = *Parts().glideRig;
  // actionState is not changed here, so an avatar stopped in mid-climb keeps its climbing rig
  // while the gliding one fades.
  climbRig.weight = Eased(climbRig.weight, actionState == ActionState::Climbing ? 1 : 0, 10);
  glideRig.weight = Eased(glideRig.weight, 0, 10);
  UpdateIdle(false);
}

void PlayerGroundBehaviour::LateUpdate() {
  // In an editor the keys play, and an engine on another device poses the arms itself.
  if (!Device::IsEditor() && !CompanionConnected()) Parts().freeArmsController->ManualUpdate();
  UpdateEffects();
}

std::optional<std::string> PlayerGroundBehaviour::GetHint() const {
  if (actionState != ActionState::None) return std::nullopt;
  if (!canClimb || disableClimb) return "";
  // The marks for interacting and picking up are added to the climbing hint alone; without a climb
  // in reach they do not show.
  return std::string("▲") + (canInteract ? "''" : "") + (canPickup ? "/" : "");
}

void PlayerGroundBehaviour::StopMovingOverride(bool immediate) {
  if (transform_) MoveToDirection(MoveState::None, transform_->Forward(), 0, immediate);
}

void PlayerGroundBehaviour::MoveForwardOverride(float speed, MoveState state) {
  if (!transform_) return;
  // Borrows movementSpeed for one call and puts it back, so the caller's speed does not leak into
  // normal movement.
  const float usualSpeed = std::exchange(movementController.movementSpeed, speed);
  MoveToDirection(state, transform_->Forward(), 1, false);
  movementController.movementSpeed = usualSpeed;
}

void PlayerGroundBehaviour::MoveToDirection(MoveState state, Vector3 direction, float amount, bool immediate) {
  if (!transform_) return;
  // Set on each call, so the glide factor does not outlast the open wings.
  movementController.SetSpeedMultiplier(glideController.IsWingsOpen() ? glideController.glideSpeedMultiplier : 1);
  movementController.MoveTarget(state, direction, amount, *transform_, actionState != ActionState::Climbing, immediate,
                                Time::Delta());
  MainAnimator().SetBool(Animations::IsMovingForward, state == MoveState::Forward);
  UpdateThrustDirection(state == MoveState::Forward ? 1 : state == MoveState::Backward ? -1 : 0);
}

void PlayerGroundBehaviour::UpdateThrustDirection(float value) {
  const bool moving =
      !glideController.IsGliding() && actionState != ActionState::Climbing && movementController.currentSpeed > 0.1f;
  const float thrust = EaseParameter(MainAnimator(), Animations::ThrustDirection, value);
  Animator& board = *Parts().hoverboardAnimator;
  if (board.IsActiveAndEnabled()) {
    // The eased thrust keeps the board open for a while after the input ends: coming from 1, it
    // closes once the value has eased to 0.5 or the speed has dropped to 0.1.
    board.SetBool(Animations::IsHoverboardOpen, moving && (value != 0 || std::abs(thrust) > 0.5f));
  }
}

void PlayerGroundBehaviour::UpdateTurnDirection(float value, float max) {
  movementController.currentTurn = value;
  UpdateFollowPosition(value);
  EaseParameter(MainAnimator(), Animations::TurnDirection, Clamp(value, -max, max));
}

void PlayerGroundBehaviour::UpdateFollowPosition(float turn) {
  const Vector3 place = followTarget->LocalPosition();
  // The sideways offset grows with speed: a speed of 3 at a turn of 0.5 aims for 1.5, and standing
  // still aims for 0. Turns ease in at 2 and back to the middle at 4.
  followTarget->SetLocalPosition(
      place.WithX(Eased(place.x, movementController.currentSpeed * turn, std::abs(turn) > 0.1f ? 2 : 4)));
}

void PlayerGroundBehaviour::SetTrapped(bool trapped) {
  forwardDisabled_ = trapped;
  MainAnimator().SetBool(Animations::IsTrapped, trapped);
}

void PlayerGroundBehaviour::ReactToHits() {
  if (PlayerEventsTrackingSystem::HasEvent<PlayerHitByLavaEvent>()) {
    MainAnimator().CrossFadeInSeconds(Animations::TouchLava, 0.1f);
  }
  if (PlayerEventsTrackingSystem::HasEvent<PlayerHitByObstacleEvent>()) {
    // A hit in mid-climb skips the animation but still adds the tag and drops the speed.
    if (actionState != ActionState::Climbing) MainAnimator().CrossFadeInSeconds(Animations::HitByBomb, 0.1f);
    Player().AddTag(DisableForTime{.time = 0.5f});
    movementController.currentSpeed = 0;
  }
}

void PlayerGroundBehaviour::SetCarryCamera() {
  // Comparing the old name keeps repeated calls from starting the one-second blend again. Unless
  // canUpdateCamera is off, UpdateCamera may replace this camera in the next frame.
  if (std::exchange(currentCamera_, Cameras::CarryItemCamera) == Cameras::CarryItemCamera) return;
  if (const auto cameras = world::VirtualCamerasController::Shared()) {
    cameras->SetCamera(currentCamera_, CameraBlend{.style = BlendStyle::EaseInOut, .seconds = 1});
  }
}

void PlayerGroundBehaviour::UpdateCamera() {
  if (!canUpdateCamera) return;
  const char* wanted = actionState == ActionState::Climbing || canClimb ? Cameras::ClimbCamera
                       : glideController.IsWingsOpenAndFlying()         ? Cameras::GlideCamera
                       : !glideController.canOpenWings                  ? Cameras::PlayCamera
                                                                        : nullptr;
  // Nothing is wanted while the wings could open but no glide is on, so a high fall keeps its
  // camera: PlayCamera after a step off a ledge, GlideCamera after a broken glide.
  if (!wanted || currentCamera_ == wanted) return;
  currentCamera_ = wanted;
  if (const auto cameras = world::VirtualCamerasController::Shared()) cameras->SetCamera(currentCamera_);
}

void PlayerGroundBehaviour::UpdateIdle(bool permitted) {
  if (disableIdleLoops) return;
  const bool still = movementController.currentSpeed < 0.01f && std::abs(movementController.currentTurn) < 0.01f;
  const bool allowed = permitted && still && actionState == ActionState::None && !glideController.IsWingsOpen() &&
                       !glideController.isFalling && !ShakeController().IsShaking() &&
                       !Player().HasTag<ShowHandsExpansionTag>();
  idleController_.Update(allowed, Time::Delta());
  MainAnimator().SetBool(Animations::CanIdleAction, allowed);
}

void PlayerGroundBehaviour::InteractIfNeeded() {
  // A pickup or climb in progress keeps its hold on actionState, which the last line would
  // otherwise overwrite; canInteract then keeps its last value.
  if (actionState != ActionState::None && actionState != ActionState::Interacting) return;
  canInteract = interactionController.CanTraceInteraction(*this, *transform_);
  const auto worked = interactionController.Update(GetInputIsInteracting, *this, *transform_, Time::Delta());
  actionState = worked ? ActionState::Interacting : ActionState::None;
}

void PlayerGroundBehaviour::PickUpIfNeeded() {
  // Returning here keeps the lines below from overwriting the climb or interaction with PickingUp
  // or None.
  if (IsClimbingOrInteracting()) return pickupController.Abort(*this);
  canPickup = pickupController.CanTracePickable(*transform_);
  const auto held = pickupController.HandlePickUp([this] { return GetInputIsPickingUp(); }, *this, *transform_);
  actionState = held ? ActionState::PickingUp : ActionState::None;
}

void PlayerGroundBehaviour::UpdateMovementType() {
  using Animations::MovementMode;
  const float stance = MotionInput::GetValue(Keys::MoveForwardSurfboard);
  const bool surfs =
      IsUsingSurfboardMovements() && (std::abs(stance) > movementController.minMovement || Input::IsHeld(Key::W));
  // For a player with surfboard movements and minMovement 0.2, a stance of 0.3 gives
  // SkateboardRight and -0.3 SkateboardLeft, while 0.1 needs the W key. W with a stance of 0 gives
  // SkateboardLeft.
  const MovementMode mode = !surfs       ? MovementMode::Standard
                            : stance > 0 ? MovementMode::SkateboardRight
                                         : MovementMode::SkateboardLeft;
  MainAnimator().SetFloat(Animations::AnimationMode, static_cast<float>(mode));
  Animator& board = *Parts().hoverboardAnimator;
  if (board.IsActiveAndEnabled()) board.SetBool(Animations::FlipHoverLegs, mode == MovementMode::SkateboardLeft);
}

void PlayerGroundBehaviour::UpdateEffects() {
  GroundBehaviourEffectsManager& effects = Parts().effectsManager;
  const bool climbing = actionState == ActionState::Climbing;
  const float power = movementController.currentSpeed;
  // The power is left alone during a glide, when the flame is off. Climbing gets a fixed 0.5,
  // since the power otherwise follows the movement speed.
  if (!glideController.isGliding) effects.SetBurnerFlamePower(climbing ? 0.5f : power);
  effects.SetBurnerFlameActive(!glideController.isGliding);
  effects.SetBurnerDustPower(climbing || glideController.isGliding || glideController.isFalling ? 0 : power);
  if (climbing) effects.UpdateDustCrumbles();
}

bool PlayerGroundBehaviour::GetInputWaveLeftHand() {
  // Right Shift counts for both hands, so the key waves them together; the vectors below have no
  // such key and read motion alone.
  return MotionInput::GetOnGoing(Keys::LeftWaveHand) || Input::IsHeld(Key::RightShift);
}

bool PlayerGroundBehaviour::GetInputWaveRightHand() {
  return MotionInput::GetOnGoing(Keys::RightWaveHand) || Input::IsHeld(Key::RightShift);
}

Vector3 PlayerGroundBehaviour::GetWaveLeftHandVector() { return MotionInput::GetVectorValue(Keys::LeftWaveHand); }

Vector3 PlayerGroundBehaviour::GetWaveRightHandVector() { return MotionInput::GetVectorValue(Keys::RightWaveHand); }

}  // namespace orvessa::player
