#pragma once

#include <vector>

#include "app/ports.h"
#include "platform/animation/animator/animator.h"
#include "player/core/player_behaviour.h"
#include "player/rig/free_arms_controller.h"

namespace orvessa {
class AudioSource;
class ParticleSystem;
}  // namespace orvessa

namespace orvessa::player {

class PlayerSpaceShipDrivingBehaviour;
class SpaceShipController;

/// How far the arm must move for full steering.
enum class SpaceshipSteerLengthMode { Short, Medium, Long };
/// The steering value that counts as full: 0.15, 0.25 or 0.35.
float GetUpperBound(SpaceshipSteerLengthMode mode);

/// One of the ship's states: it drives the ship through the ship's own operations while it is current.
class SpaceShipStateController {
 public:
  struct Data {
    PlayerSpaceShipDrivingBehaviour* playerBehaviour = nullptr;
    SpaceShipController* spaceShipController = nullptr;
  };

  Data data;

  virtual ~SpaceShipStateController() = default;
  virtual void OnStart() = 0;
  virtual void Update() = 0;
  virtual void OnEnd() = 0;

  void Setup(PlayerSpaceShipDrivingBehaviour& behaviour, SpaceShipController& controller) {
    data = {&behaviour, &controller};
  }
  SpaceShipController& GetSpaceShipController() const { return *data.spaceShipController; }
  PlayerSpaceShipDrivingBehaviour& GetPlayerBehaviour() const { return *data.playerBehaviour; }
  /// Empty without a behaviour or a driver.
  Ref<IPlayerController> GetPlayer() const;
};

/// The ship stands.
class SpaceShipIdleController : public SpaceShipStateController {
 public:
  void OnStart() override;
  void Update() override {}
  void OnEnd() override {}
};

/// The ship glides to a stop along its heading.
class SpaceShipAimController : public SpaceShipStateController {
 public:
  void OnStart() override;
  void Update() override;
  void OnEnd() override {}
};

/// Lifts the ship while its burners fire, for a while after each launch gesture.
class SpaceShipLaunchController : public SpaceShipStateController {
 public:
  enum class State { None, Thrust, Slowdown };

  std::string movementKey = "PickUp";
  bool pulseLaunch = true;  ///< The start of the gesture launches; otherwise holding it does.
  float launchPower = 1;
  float maxThrustTime = 2;
  std::vector<Ref<ParticleSystem>> thrustEffects, smokeEffects;
  float elapsedTime = 0;
  State state = State::None;
  float currentThrust = 0;

  void OnStart() override;
  void Update() override;
  void OnEnd() override {}
  /// Space, or the gesture; false without a player.
  bool GetLaunchInput() const;
};

/// Thrusts forward and steers from the arm, after a pause at the first start.
class SpaceShipFlightController : public SpaceShipStateController {
 public:
  Ref<AudioSource> flyingSource;  ///< Optional; its volume follows the speed.
  float minTurn = 0.05f, maxTurn = 0.15f;
  float moveAfterSec = 3.5f;
  float yDistance = 0.3f;  ///< A hand this far below the steering zone stops the steering.
  float elapsedTime = 0;
  SpaceshipSteerLengthMode steerLengthMode = SpaceshipSteerLengthMode::Medium;

  void OnStart() override;
  void Update() override;
  void OnEnd() override;

  float GetForwardThrustValue() const;
  float GetHorizontalInput() const;
  float GetVerticalInput() const;
  bool IsUsingLeftHand() const;

 private:
  void Move() const;
  void Turn() const;
};

/// Brakes, sinks slowly to nine tenths of its height, then sets down in its dust.
class SpaceShipLandingController : public SpaceShipStateController {
 public:
  enum class State { None, Break, Landing, LandingInside };

  std::vector<Ref<ParticleSystem>> thrustEffects;  ///< At least two.
  Ref<SceneObject> dustEffects;
  State state = State::None;
  float flightHeight = 0;
  float verticalForce = -10;

  void OnStart() override;
  void Update() override;
  void OnEnd() override {}
};

/// What the player moves by while aboard the ship: the state controller of the current state.
class PlayerSpaceShipDrivingBehaviour : public PlayerBehaviour {
 public:
  enum class State { None, CutScene, Launch, Aim, Flight, Landing };

  struct StateControllers {
    SpaceShipLaunchController launchController;
    SpaceShipAimController aimController;
    SpaceShipFlightController flightController;
    SpaceShipIdleController idleController;
    SpaceShipLandingController landingController;
  };

  StateControllers stateControllers;
  Ref<Animator> animator;                           ///< The player's, while aboard.
  Ref<Animator> spaceshipAnimator;                  ///< Gets the bools "GoUp" and "Wings".
  AnimatorControllerRef animatorController;         ///< Optional; the player's animator plays it while aboard.
  Ref<FreeArmsControllerBehaviour> armsController;  ///< The avatar's; found when the player boards.
  State startState = State::Flight;
  Ref<IPlayerController> player;
  SpaceShipController* spaceship = nullptr;  ///< Set by the ship that holds it.
  Ref<SceneObject> playerTransform;

  void Setup(IPlayerController& controller, const std::vector<AttributeInfo>& attributes) override;
  void OnVisualsUpdate(IPlayerController& controller) override;
  void Update() override;
  void UpdateWhenDisabled() override {}
  /// Poses the avatar's arms like the real ones.
  void LateUpdate() override;
  std::optional<std::string> GetHint() const override { return ""; }

  /// Ends the current state's controller and starts that of `state`, even if it is the same.
  void ChangeState(State state);
  State CurrentState() const { return currentState_; }
  SpaceShipStateController& CurrentController() { return ControllerOf(currentState_); }
  SpaceShipController* GetController() const { return spaceship; }
  void SetController(SpaceShipController* controller) { spaceship = controller; }
  /// Has the arms follow the real ones.
  void EnableArms() const;

 private:
  SpaceShipStateController& ControllerOf(State state);

  State currentState_ = State::None;
  Ref<app::DevelopmentLinkStatus> developmentLink_;
};

}  // namespace orvessa::player
