/*
 * Turns pinches, keys and player events into state changes for a character seen from the side, and
 * gives the states their helpers for animation and effects. In a frame, input is read first, then
 * the hit and water events, and last the current state runs and moves the character through
 * sideScrollController. Input therefore judges the ground by the step before. Changes go through
 * ChangeState, which does nothing until Setup has built the machine. The animator and the effects
 * may be missing, and the helpers then do nothing.
 */
#include "player/modes/side_scroll_behaviour.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "input/motion/motion_input.h"
#include "level/session/level_tags.h"
#include "platform/animation/animator/animator.h"
#include "platform/animation/feedback_player.h"
#include "platform/device/input.h"
#include "player/core/player_events.h"
#include "player/modes/side_scroll_states.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::player {
namespace {

namespace Keys = input::MotionInputDeclaration;
using input::MotionInput;

/// The keyboard first; the motion only when the key is not down.
bool Pulse(Key key, const char* rightHand, const char* leftHand, bool isUsingRightHand) {
  // A held key answers false here instead of going on to the motion, so one press gives one pulse
  // however long it lasts, and a pinch made meanwhile is ignored.
  if (Input::WentDown(key) || Input::IsHeld(key)) return Input::WentDown(key);
  return MotionInput::GetPulse(isUsingRightHand ? rightHand : leftHand);
}

}  // namespace

SideScrollerInputController::Result SideScrollerInputController::GetInputResult() const {
  if (!level::LevelTags::LevelIsRunning()) return {};
  return {.isJumping = GetInputIsJumping(), .isThrustDown = GetInputIsThrustingDown()};
}

bool SideScrollerInputController::GetInputIsJumping() const {
  return Pulse(Key::Space, Keys::PinchRightIndex, Keys::PinchLeftIndex, isUsingRightHand);
}

bool SideScrollerInputController::GetInputIsThrustingDown() const {
  return Pulse(Key::S, Keys::PinchRightMiddle, Keys::PinchLeftMiddle, isUsingRightHand);
}

void SideScrollBehaviour::Setup(IPlayerController& controller, const std::vector<AttributeInfo>&) {
  playerController_ = &controller;
  transform_ = &controller.GetTransform();
  if (const auto cameras = world::VirtualCamerasController::Shared()) {
    cameras->SetCamera(kCamera, CameraBlend{.style = BlendStyle::Linear, .seconds = 0});
  }
  controller.AddTag(PlayerSideScrollerTag{.behaviour = this});
  inputController.isUsingRightHand = !catalog::ExperienceConfigurationController::ShouldUseLeftHand();
  stateMachine_.reset();
  // A repeated set-up begins again from idle, whatever state was running.
  stateMachine_.emplace(std::make_shared<PlayerSideScrollerIdleState>(), *this);
  OnVisualsUpdate(controller);
}

void SideScrollBehaviour::OnVisualsUpdate(IPlayerController& controller) { animator_ = controller.GetAnimator(); }

void SideScrollBehaviour::Update() {
  if (!stateMachine_) return;
  // DisableInput silences the jump and the dive. Events and the current state's step go on, so the
  // character still falls and can be hit.
  if (!playerController_->HasTag<DisableInput>()) {
    const auto input = inputController.GetInputResult();
    UpdateJumpState(input.isJumping);
    UpdateThrustDownState(input.isThrustDown);
  }
  if (PlayerEventsTrackingSystem::HasEvent<PlayerHitByObstacleEvent>()) {
    auto hit = std::make_shared<PlayerSideScrollerHitState>();
    hit->cooldownTime = 2;
    // Up at 5 m/s and back at 6, as z runs along the facing.
    hit->hitPower = {0, 5, -6};
    ChangeState(hit);
  }
  if (PlayerEventsTrackingSystem::HasEvent<PlayerFellIntoWaterEvent>()) {
    ChangeState(std::make_shared<PlayerSideScrollerFellInWaterState>());
  }
  stateMachine_->Update(Time::Delta());
}

// Spends canJump, so an input that stays on gives one jump. A frame without the input sets it
// again from the jump count: with maxJumps 2 and two jumps used it stays off, and a third pinch
// starts nothing until the count is reset.
void SideScrollBehaviour::UpdateJumpState(bool jumping) {
  if (!jumping) {
    canJump = sideScrollController.CanJump();
    return;
  }
  if (!canJump) return;
  canJump = false;
  ChangeState(std::make_shared<PlayerSideScrollerJumpState>());
}

void SideScrollBehaviour::UpdateThrustDownState(bool diving) {
  if (sideScrollController.GetLastResult().isGrounded || !diving) return;
  auto dive = std::make_shared<PlayerSideScrollerThrustDownState>();
  // Replaces the whole velocity: the run speed goes, and the fall starts at 20 m/s, inside the
  // default limit of 25.
  dive->velocity = {0, -20, 0};
  ChangeState(dive);
}

void SideScrollBehaviour::SetCanMove(bool canMove) {
  if (!stateMachine_) return;
  if (!canMove) return ChangeState(std::make_shared<PlayerSideScrollerIdleState>());
  // Only idle gives way to the run, so enabling in the middle of a jump or a knock-back does not
  // cut it short.
  if (dynamic_cast<PlayerSideScrollerIdleState*>(State().get())) {
    ChangeState(std::make_shared<PlayerSideScrollerMovementState>());
  }
}

void SideScrollBehaviour::ChangeState(std::shared_ptr<PlayerSideScrollBehaviourState> newState, bool force) {
  if (stateMachine_) stateMachine_->ChangeState(std::move(newState), force);
}

std::shared_ptr<PlayerSideScrollBehaviourState> SideScrollBehaviour::State() const {
  return stateMachine_ ? stateMachine_->CurrentState() : nullptr;
}

SideScrollEffectManager* SideScrollBehaviour::EffectsManager() const {
  return visualsManager ? &visualsManager->effectsManager : nullptr;
}

void SideScrollBehaviour::JumpOffTarget(JumpableTarget& target, Vector3 jumpPower, float pauseMovementTime) {
  auto bounce = std::make_shared<PlayerSideScrollerBounceState>();
  bounce->jumpPower = jumpPower;
  bounce->pauseForwardTime = pauseMovementTime;
  bounce->target = target;
  ChangeState(bounce);
}

// The cast matches the dive but not the upward thrust, a sibling class; a null state also gives 1.
float SideScrollBehaviour::GetJumpPower() const {
  return dynamic_cast<PlayerSideScrollerThrustDownState*>(State().get()) ? 2 : 1;
}

void SideScrollBehaviour::OnStartGrabbing(world::Grabbable& grabbable) {
  auto grab = std::make_shared<PlayerSideScrollerGrabState>();
  grab->grabbable = grabbable;
  ChangeState(grab);
}

void SideScrollBehaviour::UpdateForwardAnimation(bool moving, float deltaTime) {
  if (!animator_) return;
  const float value = animator_->GetFloat(SideScrollAnimations::ThrustDirection);
  // Closes deltaTime * 5 of the gap: at 0.02 s that is a tenth, so from 0 the blend goes to 0.1,
  // then 0.19.
  animator_->SetFloat(SideScrollAnimations::ThrustDirection, value + ((moving ? 1 : 0) - value) * deltaTime * 5);
}

void SideScrollBehaviour::PlayLandingSound() {
  const auto& result = sideScrollController.GetLastResult();
  if (!result.isGrounded) return;
  if (result.groundType == world::GroundTypeOption::Ground) Play(&SideScrollEffectManager::landOnGroundFeedback);
  if (result.groundType == world::GroundTypeOption::Platform) Play(&SideScrollEffectManager::landOnPlatformFeedback);
}

void SideScrollBehaviour::Play(Ref<FeedbackPlayer> SideScrollEffectManager::* feedback) const {
  const auto* effects = EffectsManager();
  if (effects && effects->*feedback) (effects->*feedback)->PlayFeedbacks();
}

void SideScrollBehaviour::Stop(Ref<FeedbackPlayer> SideScrollEffectManager::* feedback) const {
  const auto* effects = EffectsManager();
  if (effects && effects->*feedback) (effects->*feedback)->StopFeedbacks();
}

void SideScrollBehaviour::SetAnimatorBool(const char* name, bool value) const {
  if (animator_) animator_->SetBool(name, value);
}

void SideScrollBehaviour::CrossFade(const char* state, float normalizedDuration, float normalizedTransitionTime) const {
  // A state that the animator lacks is skipped, and the present animation goes on.
  if (animator_ && animator_->HasState(state)) {
    animator_->CrossFade(state, normalizedDuration, Animator::kAnyLayer, 0, normalizedTransitionTime);
  }
}

}  // namespace orvessa::player
