#pragma once

#include <memory>

#include "app/ports.h"
#include "input/character/capabilities.h"
#include "input/character/interaction_controller.h"
#include "input/character/simple_movement_controller.h"
#include "input/character/simple_pickup_controller.h"
#include "player/core/player_behaviour.h"
#include "player/effects/player_shake_controller.h"
#include "player/effects/random_idle_animation_controller.h"
#include "player/ground/ground_behaviour_input.h"
#include "player/ground/player_climb_controller.h"
#include "player/ground/player_glide_controller.h"

namespace orvessa::player {

class GroundBehaviourComponentsHolder;
struct GroundBehaviourExecutors;

/// The names of the virtual cameras that a level on foot provides.
namespace Cameras {
inline constexpr char PlayCamera[] = "PlayCamera";
inline constexpr char GlideCamera[] = "GlideCamera";
inline constexpr char ClimbCamera[] = "ClimbCamera";
inline constexpr char CarryItemCamera[] = "CarryItemCamera";
}  // namespace Cameras

/// The player on foot: hovering, turning, picking up, interacting, climbing, gliding and shaking. Each frame it samples
/// the input once, runs one executor for each action, and picks the camera.
class PlayerGroundBehaviour : public PlayerBehaviour,
                              public input::CanClimb,
                              public input::CanInteract,
                              public input::CanPickup,
                              public input::CanCollect,
                              public input::CanBeTrapped {
 public:
  using MoveState = input::SimpleMovementController::State;

  /// Interacting rules out climbing, and both rule out picking up.
  enum class ActionState { None, PickingUp, Climbing, Interacting };

  /// Copied into the movement controller at set-up. Turns are in degrees of input, where 90 is a full lean.
  struct MovementInputConfiguration {
    float minTurn = 0.12f, maxTurn = 0.35f;
    float minForward = 0.2f, maxForward = 0.5f;
    float compensation = 0.15f;  ///< For the lean that comes with standing one foot ahead.
  };

  input::SimpleMovementController movementController;
  MovementInputConfiguration bootsConfiguration, hoverboardConfiguration;
  PlayerGlideController glideController;
  PlayerClimbController climbController;
  input::SimplePickupController pickupController;
  input::InteractionController interactionController;
  Ref<SceneObject> followTarget;  ///< What cameras follow: a child that slides into turns.
  Ref<GroundBehaviourComponentsHolder> visualComponentsHolder;

  bool canUpdateCamera = true;
  bool disableMovement = false, disableClimb = false, disableTurn = false;
  bool flipLegs = false;  ///< The left leg is the forward one.
  bool useSurfboard = true;
  bool disableIdleLoops = false;
  bool forceFreeHands = false;  ///< The avatar's arms follow the real ones all the time.

  // This frame's state.
  GroundBehaviourInput inputController{*this};
  ActionState actionState = ActionState::None;
  bool canPickup = false, canClimb = false, canInteract = false;  ///< What is in reach.
  float inEditorFlightPower = 0;  ///< The glide power of the keys: Space builds it up, in an editor it ebbs in a fall.

  PlayerGroundBehaviour();
  ~PlayerGroundBehaviour() override;

  void Setup(IPlayerController& controller, const std::vector<AttributeInfo>& attributes) override;
  void OnVisualsUpdate(IPlayerController& controller) override;
  void Update() override;
  void UpdateWhenDisabled() override;
  void LateUpdate() override;
  std::optional<std::string> GetHint() const override;

  void UpdateVisualComponentsHolder(Ref<GroundBehaviourComponentsHolder> holder) { visualComponentsHolder = holder; }
  void StopMovingOverride(bool immediate);
  /// Walks ahead for this frame at a speed of the caller's.
  void MoveForwardOverride(float speed, MoveState state);
  void SetCarryCamera();

  ActionState GetActionState() const { return actionState; }
  bool IsMainLegRight() const { return !flipLegs; }
  bool IsMainLegLeft() const { return flipLegs; }
  /// While trapped.
  bool IsForwardDisabled() const { return forwardDisabled_; }
  bool IsUsingSurfboardMovements() const { return Player().HasTag<UseSurfboardMovements>(); }
  /// A companion drives the app over the development link: its engine poses the avatar's arms.
  bool CompanionConnected() const { return developmentLink_ && developmentLink_->HasConnectedClient(); }

  SceneObject& GetTransform() const override { return *transform_; }
  float GetClimberYTarget() const override { return transform_->Position().y + climbController.climbYBuffer; }
  bool CanCollectItem(input::Collectable&) override { return true; }
  bool Collect(input::Collectable&) override { return true; }
  bool CanBeTrappedNow() const override { return true; }
  void OnEnterTrap() override { SetTrapped(true); }
  void OnExitTrap() override { SetTrapped(false); }

  // This frame's sample of the input.
  bool GetInputIsPickingUp() const { return inputController.current.isPickingUp; }
  input::ClimbInputResult GetInputIsClimbing() const { return inputController.current.climbInputResult; }
  float GetInputMoveForwardValue() const { return inputController.current.moveForwardValue; }
  float GetInputMoveBackwardsValue() const { return inputController.current.moveBackwardsValue; }
  bool GetInputGlidePushUp() const { return inputController.current.glidePushUp; }
  bool GetInputGliding() const { return inputController.current.isGliding; }
  float GetInputGlidingPower() const { return inputController.current.glidePower; }
  float GetInputTurnValue() const { return inputController.current.turnValue; }
  bool GetInputIsShaking() const { return inputController.current.isShaking; }

  // These read the input as it is now, even while the player is disabled.
  static bool GetInputIsInteracting(const std::string& motionInputName) {
    return GroundBehaviourInput::GetInputIsInteracting(motionInputName);
  }
  static bool GetInputWaveLeftHand();
  static bool GetInputWaveRightHand();
  static Vector3 GetWaveLeftHandVector();
  static Vector3 GetWaveRightHandVector();

  // For the executors.
  IPlayerController& Player() const { return *playerController_; }
  GroundBehaviourComponentsHolder& Parts() const { return *visualComponentsHolder; }
  Animator& MainAnimator() const;
  PlayerShakeController& ShakeController() const;
  GenericMeterController* Stamina() const { return staminaController_; }
  bool IsClimbingOrInteracting() const {
    return actionState == ActionState::Climbing || actionState == ActionState::Interacting;
  }
  void MoveToDirection(MoveState state, Vector3 direction, float amount, bool immediate);
  void UpdateThrustDirection(float value);
  void UpdateTurnDirection(float value, float max);

 private:
  void SetTrapped(bool trapped);
  void ReactToHits();
  void UpdateCamera();
  void UpdateIdle(bool permitted);
  void UpdateFollowPosition(float turn);
  void InteractIfNeeded();
  void PickUpIfNeeded();
  void UpdateMovementType();
  void UpdateEffects();

  Ref<IPlayerController> playerController_;
  Ref<app::DevelopmentLinkStatus> developmentLink_;
  Ref<SceneObject> transform_;
  GenericMeterController* staminaController_ = nullptr;
  std::unique_ptr<GroundBehaviourExecutors> executors_;
  RandomIdleAnimationController idleController_;
  std::string currentCamera_ = Cameras::PlayCamera;
  bool forwardDisabled_ = false;
};

}  // namespace orvessa::player
