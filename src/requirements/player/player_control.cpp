/*
 * Steers the player through its ground behaviour, its enabled state and its tags, mostly by
 * setting something as an objective starts and undoing it at the end if an option asks for that.
 * The holds are plain flags with no count of who set them, so a release also lifts a hold that
 * another step placed.
 */
#include "requirements/player/player_control.h"

#include <limits>

#include "player/core/player_character_controller.h"

namespace orvessa::requirements {

namespace {

player::PlayerGroundBehaviour& GroundOf(PlayerRef given) { return LevelPlayer(given)->playerGroundBehaviour; }

}  // namespace

void DisableClimbRequirement::OnStart() { GroundOf(player).disableClimb = true; }

void DisableClimbRequirement::OnEnd() { GroundOf(player).disableClimb = false; }

void DisableMotionInputs::OnStart() { LevelPlayer(controller)->SetEnabled(enableOnStart); }

void DisableMotionInputs::OnEnd() {
  if (enableOnEnd) LevelPlayer(controller)->SetEnabled(true);
}

void DisablePlayer::OnStart() {
  if (disableBehaviour) return LevelPlayer(player)->SetEnabled(false);
  // The largest float stands for no end: the tag is meant to stay until OnEnd removes it.
  LevelPlayer(player)->AddTag(player::DisableForTime{.time = std::numeric_limits<float>::max()});
}

void DisablePlayer::OnEnd() {
  if (!enableOnEnd) return;
  if (disableBehaviour) return LevelPlayer(player)->SetEnabled(true);
  LevelPlayer(player)->RemoveTag<player::DisableForTime>();
}

void DisablePlayerMovement::OnStart() {
  // The release must come first: OnUpdate then sets this step's own holds again, and only those
  // remain.
  if (enableOnStart) ReleaseAll();
  OnUpdate();
  if (disableMovement && stopCurrentMovement) GroundOf(player).StopMovingOverride(true);
}

void DisablePlayerMovement::OnUpdate() {
  auto& ground = GroundOf(player);
  // These only ever raise a flag. An option that is false leaves alone what others have frozen.
  ground.disableMovement |= disableMovement;
  if (disableMovement) SetSideScrollerCanMove(false);
  ground.disableTurn |= disableTurn;
  ground.glideController.disableWingsFlap |= disableWings;
}

void DisablePlayerMovement::OnEnd() {
  if (enableOnEnd) ReleaseAll();
}

void DisablePlayerMovement::ReleaseAll() const {
  auto& ground = GroundOf(player);
  ground.disableMovement = ground.disableTurn = ground.glideController.disableWingsFlap = false;
  SetSideScrollerCanMove(true);
}

void DisablePlayerMovement::SetSideScrollerCanMove(bool canMove) const {
  if (auto* side = LevelPlayer(player)->GetCurrentBehaviour<player::SideScrollBehaviour>()) side->SetCanMove(canMove);
}

void MovePlayerForwardIfNeeded::OnUpdate() {
  auto& ground = GroundOf(player);
  // The comparison is strict, so a radius of 0 never counts as arrived; nor does a missing target.
  const bool arrived =
      stopAt.target && Distance(ground.GetTransform().Position(), stopAt.target->Position()) < stopAt.radius;
  // Judged afresh in each update: when the reason to stop goes away, the player walks on.
  if (alwaysStop || arrived || (stopOnCanClimb && ground.canClimb) || (stopOnCanInteract && ground.canInteract) ||
      (stopOnCanPickUp && ground.canPickup)) {
    ground.StopMovingOverride(false);
  } else {
    ground.MoveForwardOverride(speed, moveState);
  }
}

void RotatePlayerTowardsObject::OnUpdate() {
  // Each update covers a share of the angle that is left. At a speed of 5 and a frame of 0.02 s
  // that is a tenth: 90 degrees become 81, then 72.9. The turn slows as it nears its end, so IsMet
  // accepts a remainder below minAngle.
  player->SetRotation(Slerp(player->Rotation(), Quaternion::LookRotation(Direction()), Time::Delta() * speed));
}

bool RotatePlayerTowardsObject::IsMet() { return skip || Angle(player->Forward().WithY(0), Direction()) < minAngle; }

void ControlPlayerCameraSwitch::OnStart() { GroundOf(player).canUpdateCamera = canUpdateCameras; }

void ControlPlayerCameraSwitch::OnEnd() {
  // Writes the opposite of this step's own setting, not the value found at the start: with
  // canUpdateCameras true, the switch ends up off.
  if (reverseOnEnd) GroundOf(player).canUpdateCamera = !canUpdateCameras;
}

void SetToPlayerGroundBehaviour::OnStart() { LevelPlayer(player)->SetGroundBehaviour(true); }

void SetPlayerFollowerState::OnStart() {
  if (!follower) return;
  switch (state) {
    case State::Idle:
      return follower->ChangeState(idleState);
    case State::IdleForm2:
      return follower->ChangeState(idleForm2State);
    case State::Follow:
      return follower->ChangeState(followState);
  }
}

void MountPlayerOnDrivable::OnStart() {
  const PlayerRef player = LevelPlayer(playerCharacterController);
  if (dismount) {
    drivable->DismountPlayer(*player);
    return;
  }
  drivable->MountPlayer(*player, true, true);
  if (carried) drivable->MountCarried(*carried);
}

void TriggerPlayerAction::OnStart() { LevelPlayer(characterController)->StartShake(actionTime); }

void TriggerPlayerAction::OnUpdate() {
  const PlayerRef shaker = LevelPlayer(characterController);
  if (finish_ || !shaker->DidFinishShaking()) return;
  shaker->StopShake();
  // Keeps StopShake from being called again, and keeps the objective met even if the player shakes
  // once more.
  finish_ = true;
}

}  // namespace orvessa::requirements
