#pragma once

#include "player/modes/side_scroll_behaviour.h"

/// The states of the side-scroller. Each runs the controller once a frame; all changes that they make are unforced.
namespace orvessa::player {

/// Stands, and falls.
class PlayerSideScrollerIdleState : public PlayerSideScrollBehaviourState {
 public:
  void Update(float deltaTime) override;
};

/// Runs. Airborne moments of up to `landAirTime`, over steps and bumps, neither show falling nor count as landings.
class PlayerSideScrollerMovementState : public PlayerSideScrollBehaviourState {
 public:
  float timeNotGrounded = 0;
  float landAirTime = 0.2f;

  void Update(float deltaTime) override;
};

/// Teaches one move at a time: only the allowed jump or dive may leave it, and nothing happens unless `canMove`.
class PlayerSideScrollerTutorialState : public PlayerSideScrollerMovementState {
 public:
  bool canMove = false, canDive = false, canJump = false;
  int numberOfJumpsOnStart = 0, numberOfJumpsOnEnd = 0;

  void Update(float deltaTime) override;
  void End() override;
  std::optional<StateTypes> AllowedStates() const override;

 protected:
  void OnStart() override;
};

/// One jump; its impulse comes at the start, while the state before is still current.
class PlayerSideScrollerJumpState : public PlayerSideScrollBehaviourState {
 public:
  bool done = false;

  void Update(float deltaTime) override;
  bool IsDone() const override { return done; }

 protected:
  void OnStart() override;
};

/// A push that the character gets at the start.
class PlayerSideScrollerThrustState : public PlayerSideScrollBehaviourState {
 public:
  Vector3 velocity;
  float cooldownOnGrounded = 0;  ///< Seconds to stand after touching the ground.
  bool grounded = false;

  void Update(float deltaTime) override;
  void End() override;

 protected:
  void OnStart() override;
};

/// The dive.
class PlayerSideScrollerThrustDownState : public PlayerSideScrollerThrustState {};

class PlayerSideScrollerThrustUpState : public PlayerSideScrollerThrustState {
 public:
  std::optional<StateTypes> AllowedStates() const override;
};

/// Hangs still from a grab point.
class PlayerSideScrollerGrabState : public PlayerSideScrollBehaviourState {
 public:
  Ref<world::Grabbable> grabbable;

  void Update(float deltaTime) override;
  void End() override;

 protected:
  void OnStart() override;
};

/// Knocked back, with no jump until the ground is touched and no run until `cooldownTime` is over.
class PlayerSideScrollerHitState : public PlayerSideScrollBehaviourState {
 public:
  float cooldownTime = 2;
  Vector3 hitPower{0, 5, -8};

  void Update(float deltaTime) override;
  std::optional<StateTypes> AllowedStates() const override;

 protected:
  void OnStart() override;
};

/// Sinks while the water holds the character, then waits `coolDown` before the run goes on.
class PlayerSideScrollerFellInWaterState : public PlayerSideScrollBehaviourState {
 public:
  float coolDown = 1;

  void Update(float deltaTime) override;
  void End() override;
  std::optional<StateTypes> AllowedStates() const override;

 protected:
  void OnStart() override;
};

/// Thrown up by something jumpable, which restores every jump.
class PlayerSideScrollerBounceState : public PlayerSideScrollBehaviourState {
 public:
  Vector3 jumpPower;
  float pauseForwardTime = 0;  ///< Seconds before the run goes on.
  Ref<JumpableTarget> target;

  void Update(float deltaTime) override;
  void End() override;

 protected:
  void OnStart() override;
};

}  // namespace orvessa::player
