/*
 * Tests what the player is doing or has done by polling glide and ground state, tags, events and
 * input. A given player reference first goes through LevelPlayer, and the player that returns is
 * the one tested. Some requirements only report the present moment, while others remember success
 * between polls. Polling is not free of effects: it advances the countdown in WaitForPlayerAction
 * and can switch on a spawner, so IsMet should run once per frame.
 */
#include "requirements/waits/player_conditions.h"

#include "input/character/interactables.h"
#include "input/framing/pose_presence_aggregator.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "input/motion/motion_input.h"
#include "platform/device/input.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"
#include "world/builders/spawner/moving_elements_spawner.h"

namespace orvessa::requirements {

namespace {

// A player must exist when this is called, and the reference is good only as long as that player
// is.
player::PlayerGlideController& GlideOf(PlayerRef given) {
  return LevelPlayer(given)->playerGroundBehaviour.glideController;
}

}  // namespace

bool WaitForPlayerAction::IsMet() {
  // Once met, the action is no longer tested, so neither a break nor a vanished event can undo it.
  met_ = met_ || Input::IsHeld(Key::N) || ActionIsDone();
  return met_;
}

bool WaitForPlayerAction::ActionIsDone() {
  using Bus = player::PlayerEventsTrackingSystem;
  switch (movementType) {
    case MovementType::Gliding:
      return HasLasted(GlideOf(characterController).isGliding);
    case MovementType::HasLanded:
      return Bus::HasEvent<player::LandedOnGroundEvent>();
    case MovementType::CorrectLandingSpot:
      return Bus::HasEvent<player::CorrectLandingSpotEvent>();
    case MovementType::NotVisible:
      return HasLasted(!input::PosePresenceAggregator::Instance()->IsMatching());
    case MovementType::PlayerCollectedCurrentTargetEvent:
      return Bus::HasEvent<player::PlayerCollectedCurrentTargetEvent>();
    case MovementType::PlayerStartShakingEvent:
      return Bus::HasEvent<player::PlayerStartShakingEvent>();
    case MovementType::IsOnGround:
      return HasLasted(!GlideOf(characterController).IsWingsOpenAndFlying());
  }
  return false;
}

bool WaitForPlayerAction::HasLasted(bool holds) {
  // Each call takes off one frame's time, and a break puts the full time back. With timeToSuccess
  // 1 and a delta of 0.25, the fourth call in a row succeeds; with 0, the first one that holds
  // does. OnStart must have filled timeLeft_, or the first call would succeed at once.
  timeLeft_ = holds ? timeLeft_ - Time::Delta() : timeToSuccess;
  return holds && timeLeft_ <= 0;
}

bool WaitForPlayerHasTag::IsMet() {
  const PlayerRef target = LevelPlayer(characterController);
  // Without a player the answer is no, even when waiting for a tag to be absent.
  if (!target) return false;
  switch (tag) {
    case Tag::AirFlow:
      return target->HasTag<player::InAirFlowTag>() == hasTag;
    case Tag::InGeyser:
      return target->HasTag<player::InGeyserTag>() == hasTag;
    case Tag::IsInShakeMode:
      return target->HasTag<player::IsInShakeMode>() == hasTag;
    case Tag::ReachedFinishLineTag:
      return target->HasTag<player::ReachedFinishLineTag>() == hasTag;
  }
  return !hasTag;
}

bool PlayerIsClimbingRequirement::IsMet() {
  return LevelPlayer(player)->playerGroundBehaviour.actionState == player::PlayerGroundBehaviour::ActionState::Climbing;
}

// A spawner that already runs counts as met, because IsMet reacts only to an inactive one.
void ActivateSpawnerIfClimbingRequirement::OnStart() { isMet_ |= spawner->isActive; }

bool ActivateSpawnerIfClimbingRequirement::IsMet() {
  // The base test is called by name, as a plain call would recurse into this override. The flag
  // keeps the requirement met after the climb ends.
  if (PlayerIsClimbingRequirement::IsMet() && !spawner->isActive) spawner->isActive = isMet_ = true;
  return isMet_;
}

bool PlayerIsGliding::IsMet() { return GlideOf(player).IsGliding(); }

bool PlayerNotGliding::IsMet() { return !GlideOf(player).isFalling; }

void InteractWithItemRequirement::OnStart() {
  interactableObject->canInteract = true;
  interactableObject->Reset();
}

bool InteractWithItemRequirement::IsMet() { return interactableObject->didInteract; }

void GuidelineForAction::OnStart() {
  using input::GuidelineType;
  // Other motions give None, which is still passed on to ShowInstruction.
  const GuidelineType type = motionInput == input::MotionInputDeclaration::Interact ? GuidelineType::Interact
                             : motionInput == input::MotionInputDeclaration::Climb  ? GuidelineType::Climb
                                                                                    : GuidelineType::None;
  input::ExperienceGuidelinesController::GetInstance()->ShowInstruction(type, -1, false, false,
                                                                        input::GuidelineAppearanceMode::TopToBottom);
}

// It is the motion's end that counts, not its beginning, and this also holds for motions without a
// card.
bool GuidelineForAction::IsMet() { return input::MotionInput::GetEnd(motionInput); }

void GuidelineForAction::OnEnd() { input::ExperienceGuidelinesController::GetInstance()->HideInstructions(); }

}  // namespace orvessa::requirements
