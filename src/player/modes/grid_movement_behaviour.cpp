/*
 * Ties the grid's states to the player. Set-up stores the controller and its transform and starts
 * the state machine in idle; an update then turns hits and falls from the event bus into state
 * changes before it ticks the machine. The states call back through the behaviour for input,
 * effects, the sinking flag and the point to return to. Set-up has to come first, since the states
 * reach the player and its transform through pointers that it fills.
 */
#include "player/modes/grid_movement_behaviour.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "input/motion/motion_input.h"
#include "level/session/level_tags.h"
#include "platform/animation/animator/animator.h"
#include "platform/animation/feedback_player.h"
#include "platform/device/input.h"
#include "player/core/player_events.h"
#include "player/modes/grid_movement_states.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::player {
namespace {

namespace Keys = input::MotionInputDeclaration;

// A direction that is not allowed counts as not pressed, whatever the key or finger does.
bool Query(bool allowed, Key key, const char* motion) {
  return allowed && (Input::WentDown(key) || input::MotionInput::GetStart(motion));
}

void PlayIfSet(const Ref<FeedbackPlayer>& feedback) {
  if (feedback) feedback->PlayFeedbacks();
}

}  // namespace

void GridMovementEffectManager::PlayLandingFeedback(world::GridPlatform::GridPlatformType type) const {
  using enum world::GridPlatform::GridPlatformType;
  switch (type) {
    case Normal:
      return PlayIfSet(landOnGroundFeedback);
    case Moving:
      return PlayIfSet(landOnMovingGroundFeedback);
    case Invisible:
      return PlayIfSet(landOnInvisibleGroundFeedback);
    case Sinking:
      return PlayIfSet(landOnSinkingGroundFeedback);
  }
}

Vector3 GridMovementInput::GetInputResult() const {
  if (!level::LevelTags::LevelIsRunning()) return {};
  const bool right = isUsingRightHand;
  const bool up = Query(allowedDirections.forward, Key::W, right ? Keys::PressRightMiddle : Keys::PressLeftMiddle);
  const bool down = Query(allowedDirections.backwards, Key::S, right ? Keys::PressRightThumb : Keys::PressLeftThumb);
  const bool toRight = Query(allowedDirections.right, Key::D, right ? Keys::PressRightRing : Keys::PressLeftIndex);
  const bool toLeft = Query(allowedDirections.left, Key::A, right ? Keys::PressRightIndex : Keys::PressLeftRing);
  // The flags add up as 0 or 1 each, so W with D gives 2 and no hop. A disallowed direction adds
  // nothing: with `right` off, the same two keys give 1 and a hop forward.
  if (up + down + toRight + toLeft != 1) return {};
  if (up) return Vector3::Forward();
  if (down) return Vector3::Back();
  return toRight ? Vector3::Right() : Vector3::Left();
}

void GridMovementBehaviour::Setup(IPlayerController& controller, const std::vector<AttributeInfo>&) {
  transform_ = &controller.GetTransform();
  player_ = &controller;
  startPosition_ = transform_->Position();
  // Fetched before the machine is built, because the idle state sets the sinking flag on this
  // animator when it starts over a platform.
  OnVisualsUpdate(controller);
  stateMachine_.reset();
  stateMachine_.emplace(std::make_shared<GridMovementIdleState>(), *this);
  controller.AddTag(PlayerGridMovementTag{.behaviour = this});
  if (const auto cameras = world::VirtualCamerasController::Shared()) {
    cameras->SetCamera(kCamera, world::VirtualCamerasController::BlendType::Cut);
  }
  input.isUsingRightHand = !catalog::ExperienceConfigurationController::ShouldUseLeftHand();
}

void GridMovementBehaviour::OnVisualsUpdate(IPlayerController& controller) { animator_ = controller.GetAnimator(); }

void GridMovementBehaviour::Update() {
  if (!stateMachine_) return;
  if (PlayerEventsTrackingSystem::HasEvent<PlayerHitByObstacleEvent>()) {
    auto hit = std::make_shared<GridMovementHitState>();
    // Half a second instead of the move state's default of 2, with the curve's lift halved from 1
    // to 0.5.
    hit->time = 0.5f;
    hit->verticalPower = 0.5f;
    ChangeState(hit);
  }
  if (PlayerEventsTrackingSystem::HasEvent<PlayerFellIntoWaterEvent>()) {
    ChangeState(std::make_shared<GridMovementFellInWaterState>());
  }
  stateMachine_->Update(Time::Delta());
}

void GridMovementBehaviour::ChangeState(std::shared_ptr<GridMovementState> newState) {
  if (stateMachine_) stateMachine_->ChangeState(std::move(newState));
}

std::shared_ptr<GridMovementState> GridMovementBehaviour::State() const {
  return stateMachine_ ? stateMachine_->CurrentState() : nullptr;
}

// The platform is asked at each call, not when it was stood on; the hit state keeps the answer for
// its whole flight.
Vector3 GridMovementBehaviour::ReturnPoint() const {
  return lastGoodPlatform ? lastGoodPlatform->GetPosition() : startPosition_;
}

const GridMovementEffectManager* GridMovementBehaviour::Effects() const {
  return visualsManager ? &visualsManager->effectManager : nullptr;
}

// Takes a pointer to member, so a state can name a feedback without checking for visuals first;
// with no visuals or an empty feedback nothing plays.
void GridMovementBehaviour::Play(Ref<FeedbackPlayer> GridMovementEffectManager::* feedback) const {
  if (const auto* effects = Effects()) PlayIfSet(effects->*feedback);
}

void GridMovementBehaviour::SetSinking(bool sinking) const {
  if (animator_) animator_->SetBool(IsSinking, sinking);
}

}  // namespace orvessa::player
