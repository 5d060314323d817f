#pragma once

#include "input/character/simple_movement_controller.h"
#include "player/vehicles/driveable_behaviour.h"
#include "requirements/requirement.h"
#include "world/scene/player_follower.h"

namespace orvessa::requirements {

class DisableClimbRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Climbing;

  PlayerRef player;

  void OnStart() override;
  void OnEnd() override;
};

/// Switches the player's own update off, or on.
class DisableMotionInputs : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef controller;
  bool enableOnStart = false, enableOnEnd = true;

  void OnStart() override;
  void OnEnd() override;
};

/// Has the player stand still, with its meters at rest.
class DisablePlayer : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  bool enableOnEnd = true;
  bool disableBehaviour = false;  ///< Switches its whole update off, in place of tagging it.
  PlayerRef player;

  void OnStart() override;
  void OnEnd() override;
};

/// Holds back walking, turning or the wings, anew in every frame; a side-scroller stands. Releasing frees them all.
class DisablePlayerMovement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef player;
  bool disableMovement = true, disableTurn = true, disableWings = true;
  bool stopCurrentMovement = true;
  bool enableOnEnd = true;
  bool enableOnStart = false;  ///< First releases what others have frozen.

  void OnStart() override;
  void OnUpdate() override;
  void OnEnd() override;

 private:
  void ReleaseAll() const;
  void SetSideScrollerCanMove(bool canMove) const;
};

/// Walks the player ahead until there is a reason to stop. It does not hold its objective.
class MovePlayerForwardIfNeeded : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  struct TargetLocation {
    Ref<SceneObject> target;
    float radius = 0;
  };

  PlayerRef player;
  TargetLocation stopAt;
  input::SimpleMovementController::State moveState = input::SimpleMovementController::State::Forward;
  bool stopOnCanClimb = false, stopOnCanInteract = false, stopOnCanPickUp = false, alwaysStop = false;
  float speed = 5;

  void OnUpdate() override;
};

/// Turns the player about the vertical. Met while it faces the target, and at once when it stands on it.
class RotatePlayerTowardsObject : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Transform;

  Ref<SceneObject> player, lookTarget;
  float speed = 0;        ///< The share of the remaining turn made per second.
  float minAngle = 0.5f;  ///< Degrees.
  bool skip = false;      ///< Always met.

  void OnUpdate() override;
  bool IsMet() override;

 private:
  Vector3 Direction() const { return (lookTarget->Position() - player->Position()).WithY(0).Normalized(); }
};

/// Decides whether the player picks the camera for what it is doing.
class ControlPlayerCameraSwitch : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef player;
  bool canUpdateCameras = false;
  bool reverseOnEnd = false;

  void OnStart() override;
  void OnEnd() override;
};

/// Switches the player's companion to idling in its first or second form, or to following.
class SetPlayerFollowerState : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;
  enum class State { Idle = 0, IdleForm2 = 1, Follow = 2 };

  Ref<world::PlayerFollowerBehaviour> follower;
  State state = State::Idle;
  std::shared_ptr<world::PlayerFollowerIdleState> idleState = std::make_shared<world::PlayerFollowerIdleState>();
  std::shared_ptr<world::PlayerFollowerIdleForm2State> idleForm2State =
      std::make_shared<world::PlayerFollowerIdleForm2State>();
  std::shared_ptr<world::PlayerFollowerFollowState> followState = std::make_shared<world::PlayerFollowerFollowState>();

  void OnStart() override;
};

/// Puts the player on foot, seen through the play camera.
class SetToPlayerGroundBehaviour : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef player;

  void OnStart() override;
};

/// Seats the player on a vehicle, or takes it off one.
class MountPlayerOnDrivable : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef playerCharacterController;
  Ref<player::DriveableBehaviour> drivable;
  Ref<SceneObject> carried;  ///< Optional cargo.
  bool dismount = false;

  void OnStart() override;
};

/// Has the player perform an action, and waits for its end.
class TriggerPlayerAction : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  enum class Action { Shake };

  PlayerRef characterController;
  Action action = Action::Shake;
  float actionTime = 2;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return finish_; }

 private:
  bool finish_ = false;
};

}  // namespace orvessa::requirements
