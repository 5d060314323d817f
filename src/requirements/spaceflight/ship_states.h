#pragma once

#include "platform/animation/timeline/timeline.h"
#include "platform/core/notification.h"
#include "platform/core/runtime_only.h"
#include "player/vehicles/space_ship_controller.h"
#include "requirements/requirement.h"

namespace orvessa {
class TimelineDirector;
class VirtualCamera;
}  // namespace orvessa

namespace orvessa::input {
class InteractableDoor;
}

namespace orvessa::level {
class InteractionLabel;
}

namespace orvessa::world {
class CutSceneSelfieHelper;
class CutSceneZeroController;
}  // namespace orvessa::world

namespace orvessa::requirements {

using ShipState = player::PlayerSpaceShipDrivingBehaviour::State;

/// Boards the player into its capsule while the launch clip plays; the ship lifts off at 6 s, flies once it is high
/// enough, and lands `startBreakAfterSec` later. Met when the clip stops; the rest goes on after the objective.
class LaunchCutSceneReq : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Deprecated;

  float minFlightHeight = 20;
  float startBreakAfterSec = 20;
  Timeline timeline;
  Ref<TimelineDirector> playableDirector;
  PlayerRef player;
  Ref<SceneObject> capsule;
  Ref<player::SpaceShipController> spaceShip;
  bool isMet = false;

  void OnStart() override;
  bool IsMet() override { return isMet; }

 private:
  Routine CloseHatch();
  Routine LiftOff();
  Routine FollowClimb();

  RuntimeOnly<Subscription> stopped_;
};

/// Walks the player to the ship in 2 s. Met half a second after it arrives.
class CutSceneGoToSpaceShipReq : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Deprecated;

  Ref<SceneObject> player, target;
  bool isMet = false;

  void OnStart() override;
  bool IsMet() override { return isMet; }
  void OnArrive() { isMet = true; }
};

/// Met when the selfie scene has stopped.
class CutSceneSelfieReq : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Deprecated;

  Ref<world::CutSceneSelfieHelper> helper;

  void OnStart() override;
  bool IsMet() override;
};

/// Met when the opening scene has stopped.
class CutSceneZeroRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Deprecated;

  Ref<world::CutSceneZeroController> cutSceneZeroController;

  void OnStart() override;
  bool IsMet() override;
};

/// Plays a clip with the player held still. Met when it stops.
class SelfieCutSceneReq : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Deprecated;

  Timeline timeline;
  Ref<TimelineDirector> playableDirector;
  PlayerRef player;
  bool isMet = false;

  void OnStart() override;
  bool IsMet() override { return isMet; }

 private:
  RuntimeOnly<Subscription> stopped_;
};

/// The same, for the walk to the ship's gate.
class MoveToSpaceshipGateReq : public SelfieCutSceneReq {};

/// Shows the door up close and asks for crossed hands; met a second after the door is first seen open.
class OpenDoorReq : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Deprecated;

  PlayerRef playerCharacterController;
  Ref<VirtualCamera> virtualCamera;
  Ref<input::InteractableDoor> door;
  Ref<level::InteractionLabel> messageBox;
  bool isMet = false, isInternalMet = false;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return isMet; }
  void OnEnd() override;
  /// The player stands at the door.
  void OnArrive();
  void OnOpenDoor() { isMet = true; }
};

/// Puts the ship in a state, at once or after a delay, which it counts down.
class SetSpaceShipState : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::SpaceFlight;

  Ref<player::SpaceShipController> spaceship;
  ShipState state = ShipState::None;
  float delay = 0;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return delay <= 0; }
};

/// Opens or closes boarding at the ship's dashboard.
class SetDashboardAvailable : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::SpaceFlight;

  Ref<player::SpaceShipController> ship;
  bool available = false;

  void OnStart() override { ship->SetDashboardAvailable(available); }
};

/// Restarts the level, once, when the ship's hull is spent.
class FailOnSpaceshipHealth : public ObjectiveRequirement, public RequirementBasedModifier {
 public:
  static constexpr Category kCategory = Category::Failures;

  Ref<player::SpaceShipController> controller;
  bool didFail = false;

 private:
  void OnFrame() override;
};

}  // namespace orvessa::requirements
