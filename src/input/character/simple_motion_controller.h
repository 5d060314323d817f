#pragma once

#include "input/character/capabilities.h"
#include "input/character/interaction_controller.h"
#include "input/character/simple_climb_controller.h"
#include "input/character/simple_movement_controller.h"
#include "input/character/simple_pickup_controller.h"
#include "platform/scene/component.h"

namespace orvessa::input {

/// A whole character in one component: it walks, turns, interacts, climbs and carries by motion input. On a desktop,
/// W, A, S and D move it, F interacts and climbs, and the left Shift key picks up.
class SimpleMotionController : public Component,
                               public CanClimb,
                               public CanInteract,
                               public CanPickup,
                               public CanCollect {
 public:
  enum class ActionState { None, PickingUp, Climbing, Interacting };

  SimpleMovementController movementController;
  SimpleClimbController climbController;
  SimplePickupController pickupController;
  InteractionController interactionController;

  ActionState GetActionState() const { return actionState_; }
  bool IsFalling() const { return isFalling_; }
  float GetStamina() const { return 1; }

  float GetClimberYTarget() const override { return Object().Position().y + climbController.climbYBuffer; }
  SceneObject& GetTransform() const override { return Object(); }
  /// It accepts everything and keeps nothing.
  bool CanCollectItem(Collectable&) override { return true; }
  bool Collect(Collectable&) override { return true; }

 private:
  void OnFrame() override;
  void Turn();
  void Walk();
  void Move(SimpleMovementController::State state, Vector3 direction, float amount, bool immediate = false);
  void FollowGround();
  void Interact();
  void Climb();
  void PickUp();

  ActionState actionState_ = ActionState::None;
  bool isFalling_ = false;
};

}  // namespace orvessa::input
