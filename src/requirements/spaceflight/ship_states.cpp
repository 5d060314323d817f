/*
 * Drives the scripted steps around boarding, launching and flying a ship. Scenes built on a clip
 * subscribe to the director's stop event and keep the subscription in `stopped_`, while other
 * steps rely on delays, tweens or a check on each update. They act by setting flags on the player,
 * camera and door or by changing the ship's state, and most report back through a flag that IsMet
 * returns.
 */
#include "requirements/spaceflight/ship_states.h"

#include "input/character/interactables.h"
#include "level/ui/hud/hud_labels.h"
#include "platform/animation/animator/animator.h"
#include "platform/animation/timeline/timeline_director.h"
#include "platform/animation/tween/tweens.h"
#include "platform/core/time.h"
#include "platform/core/wait.h"
#include "platform/render/cameras/virtual_camera.h"
#include "player/core/player_character_controller.h"
#include "world/scene/cut_scenes.h"
#include "world/scene/virtual_cameras_controller.h"

namespace orvessa::requirements {
namespace {

using world::VirtualCamerasController;

// Holds the player still for a clip. Hands are not forced free here, unlike in
// OpenDoorReq::OnArrive, where the player needs them for the gesture.
void Restrain(player::PlayerCharacterController& player) {
  player.playerGroundBehaviour.disableMovement = true;
  player.playerGroundBehaviour.disableTurn = true;
  player.playerGroundBehaviour.forceFreeHands = false;
}

// Does nothing when there is no camera controller.
void CutTo(const char* camera) {
  if (const auto cameras = VirtualCamerasController::Shared())
    cameras->SetCamera(camera, VirtualCamerasController::BlendType::Cut);
}

}  // namespace

void LaunchCutSceneReq::OnStart() {
  const PlayerRef rider = LevelPlayer(player);
  Restrain(*rider);
  CutTo("LaunchCamera");
  playableDirector->SetTimeline(timeline);
  playableDirector->Play();
  // Met when the clip stops, as the other clip scenes are.
  *stopped_ = playableDirector->onStopped.Add([this] {
    // The callback holds `this` and may fire after the objective is gone, hence the check before
    // any member is touched.
    if (!IsAlive()) return;
    isMet = true;
    *stopped_ = {};
  });
  spaceShip->MountPlayer(*rider, false, true);
  // Follows MountPlayer, so the parent and position given here are the last ones applied.
  rider->Object().SetParent(capsule.Get());
  rider->Object().SetLocalPosition({0, 0, -0.00349f});
  // The three routines run side by side, each counting from this moment. FollowClimb waits on
  // height rather than time, so it depends on the launch that LiftOff sets off.
  StartRoutine(CloseHatch());
  StartRoutine(LiftOff());
  StartRoutine(FollowClimb());
}

Routine LaunchCutSceneReq::CloseHatch() {
  co_await Seconds(2);
  SceneObject& ship = spaceShip->Object();
  // Asking for child 0 needs at least one child; a ship without any simply has no hatch to close.
  if (ship.ChildCount() == 0) co_return;
  if (const auto hatch = ship.Child(0).Find<Animator>()) hatch->SetBool("IsOpen", false);
}

Routine LaunchCutSceneReq::LiftOff() {
  co_await Seconds(6);
  spaceShip->playerBehaviour.ChangeState(ShipState::Launch);
}

Routine LaunchCutSceneReq::FollowClimb() {
  const auto height = [this] { return spaceShip->Object().Position().y; };
  // Heights are world positions, not measured from the pad. With a minimum of 20, the camera
  // changes at 12 and the flight state begins at 20.
  co_await Until([this, height] { return height() >= 0.6f * minFlightHeight; });
  CutTo("ShipFlightCamera");
  co_await Until([this, height] { return height() >= minFlightHeight; });
  spaceShip->playerBehaviour.ChangeState(ShipState::Flight);
  // Doesn't hold up the routine: the camera change comes 10 s into the flight, while the wait for
  // landing is already running.
  CallAfter(10, [] { CutTo("FlightCamera"); });
  co_await Seconds(startBreakAfterSec);
  spaceShip->playerBehaviour.ChangeState(ShipState::Landing);
}

void CutSceneGoToSpaceShipReq::OnStart() {
  TweenPosition(*player, target->Position(), 2).WithEase(Ease::InOutCubic).OnComplete([this] {
    CallAfter(0.5f, [this] { OnArrive(); });
  });
}

void CutSceneSelfieReq::OnStart() { helper->Init(); }

bool CutSceneSelfieReq::IsMet() { return helper->IsStopped(); }

void CutSceneZeroRequirement::OnStart() { cutSceneZeroController->Init(); }

bool CutSceneZeroRequirement::IsMet() { return cutSceneZeroController->IsStopped(); }

void SelfieCutSceneReq::OnStart() {
  Restrain(*LevelPlayer(player));
  playableDirector->SetTimeline(timeline);
  playableDirector->Play();
  *stopped_ = playableDirector->onStopped.Add([this] {
    if (!IsAlive()) return;
    isMet = true;
    *stopped_ = {};
  });
}

void OpenDoorReq::OnStart() {
  // Outranks cameras of lower priority while the objective runs; OnEnd sets a fixed 10, whatever
  // the value was before.
  virtualCamera->priority = 100;
  door->canInteract = true;
}

void OpenDoorReq::OnArrive() {
  player::PlayerGroundBehaviour& ground = LevelPlayer(playerCharacterController)->playerGroundBehaviour;
  ground.disableMovement = true;
  ground.disableTurn = true;
  ground.forceFreeHands = true;
  messageBox->Object().SetActive(true);
  messageBox->SetText("Cross hands");
  door->canInteract = true;
}

void OpenDoorReq::OnUpdate() {
  // `isInternalMet` makes the opening count once, although the door stays open over many updates.
  // `isMet` follows a second later through OnOpenDoor.
  if (isInternalMet || door->GetState() != input::InteractableDoor::State::Opened) return;
  messageBox->Object().SetActive(false);
  messageBox->SetText("");
  door->canInteract = false;
  isInternalMet = true;
  CallAfter(1, [this] { OnOpenDoor(); });
}

void OpenDoorReq::OnEnd() {
  virtualCamera->priority = 10;
  door->canInteract = false;
}

void SetSpaceShipState::OnStart() {
  if (delay <= 0) spaceship->playerBehaviour.ChangeState(state);
}

// Counts down the `delay` field itself, which IsMet also reads, so the state change and completion
// fall in the same update. A delay of 1 at 0.25 s an update ends on the fourth. After that, or
// when OnStart has already acted, the first test returns.
void SetSpaceShipState::OnUpdate() {
  if (delay <= 0) return;
  delay -= Time::Delta();
  if (delay <= 0) spaceship->playerBehaviour.ChangeState(state);
}

void FailOnSpaceshipHealth::OnFrame() {
  // The latch keeps the restart tag from being added again on each frame that the hull stays
  // empty.
  if (didFail || controller->drivableHealth.GetFill() > 0) return;
  didFail = true;
  if (const auto driver = controller->playerBehaviour.player) {
    driver->AddTag(player::RestartLevelTag{.reason = player::RestartLevelTag::Reason::NoMoreHealth});
  }
}

}  // namespace orvessa::requirements
