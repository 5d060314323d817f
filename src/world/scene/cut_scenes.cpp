/*
 * Drives two timeline cut scenes that share a pair of cameras and a stop notice. In the opening
 * scene, Init arms a trigger and moves the player to it, the trigger plays the timeline, and the
 * timeline's stop leads to OnStopped. The selfie scene plays its timeline straight from Init.
 */
#include "world/scene/cut_scenes.h"

#include "level/physics/trigger_controller.h"
#include "platform/animation/tween/tweens.h"
#include "player/core/player_character_controller.h"

namespace orvessa::world {

using player::PlayerGroundBehaviour;

void TwoShotCutScene::ShowShot(bool first) const {
  // The two priorities are always exchanged together, so one camera clearly outranks the other.
  cam1->priority = first ? 100 : 10;
  cam2->priority = first ? 10 : 100;
}

void TwoShotCutScene::AwaitStop() {
  *stopped_ = playableDirector->onStopped.Add([this] {
    if (!IsAlive()) return;
    // Set before the hook runs, so an override of OnStopped already sees IsStopped() as true.
    isStopped_ = true;
    OnStopped();
    *stopped_ = {};
  });
}

void CutSceneZeroController::Init() {
  tavrinController->SetActive(true);
  triggerObject->SetActive(true);
  // The handler sits on another object, so it checks that this controller still exists before
  // calling it.
  triggerObject->Add<level::TriggerController>().Init([self = Ref(this)](Collider& other) {
    if (self) self->OnTrigger(other);
  });
  wasTriggered_ = false;
  signalCnt_ = 0;
  ShowShot(true);
  SceneObject& pawn = playerCharacterController->Object();
  pawn.SetActive(true);
  // Subscribes before the walk that can set off the trigger, so the stop of the timeline it plays
  // is not missed.
  AwaitStop();
  TweenPosition(pawn, triggerObject->Position(), 2);
  playerCharacterController->playerGroundBehaviour.forceFreeHands = false;
}

void CutSceneZeroController::OnTrigger(Collider&) {
  if (!std::exchange(wasTriggered_, true)) playableDirector->Play();
}

void CutSceneZeroController::OnStopped() {
  triggerObject->SetActive(false);
  playableDirector->Object().SetActive(false);
}

bool CutSceneZeroController::GetWaveLeftHand() const { return PlayerGroundBehaviour::GetInputWaveLeftHand(); }
bool CutSceneZeroController::GetWaveRightHand() const { return PlayerGroundBehaviour::GetInputWaveRightHand(); }
Vector3 CutSceneZeroController::GetWaveLeftHandVectorValue() const {
  return PlayerGroundBehaviour::GetWaveLeftHandVector();
}
Vector3 CutSceneZeroController::GetWaveRightHandVectorValue() const {
  return PlayerGroundBehaviour::GetWaveRightHandVector();
}

void CutSceneSelfieHelper::Init() {
  playerCharacterController->playerGroundBehaviour.forceFreeHands = false;
  playableDirector->Play();
  AwaitStop();
}

void CutSceneSelfieHelper::OnStopped() { playerCharacterController->playerGroundBehaviour.disableMovement = true; }

}  // namespace orvessa::world
