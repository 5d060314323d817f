#pragma once

#include "platform/scene/scene_object.h"
#include "player/core/generic_meter_controller.h"

namespace orvessa::player {

/// The tuning of the flight model. These defaults are those of a level's preset. Speeds are metres a second.
struct GlideParameters {
  float minDistanceFromGround = 0.2f;  ///< The height at which the avatar rests.
  float minGlideHeight = 4;            ///< The wings open only with no ground this far below the chest.
  float maxWalkAngle = 45;
  float flapCost = 0;      ///< Stamina.
  float flapPower = 5;     ///< The upward speed that a flap builds up to.
  float pushUpTime = 2;    ///< The longest flap.
  float gravityPower = 7;  ///< The speed at which a sunken avatar is raised.
  float glidePower = 3;    ///< The sinking speed at full glide input.
  float acceleration = 0.8f;
  float deceleration = 5;  ///< Gravity in free fall.
  float terminalFallVelocity = 25;
  float minTurnValue = 8, maxTurnValue = 90;  ///< Degrees of input: the dead zone and the full turn.
  float turnSpeed = 90;                       ///< Degrees a second.
  float timeForGlidingStop = 0.5f;            ///< A glide outlasts its input, or a free way ahead, by this long.
  float glideSpeedMultiplier = 1.3f;          ///< On the walking speed.
  float pushUpCancelValue = 0.05f;            ///< Glide input at or below which a flap ends early...
  float minPushUpTime = 0.8f;                 ///< ...though not before this.
  bool disableTurn = false;
  bool disableWingsFlap = false;  ///< The wings neither open nor flap.
  bool canTakeOffFromGround = false;
  bool wingsAlwaysOn = false;  ///< Any fall counts as a glide.
  bool canAutoLand = true;
};

/// All vertical movement on foot: hovering, falling, gliding, flapping and sliding off steep slopes.
class PlayerGlideController : public GlideParameters {
 public:
  /// What one update did.
  struct GlideState {
    float currentYForce = 0;
    float glideValue = 0;
    bool didPushUp = false;
    bool didOpenWings = false;
  };

  float currentForce = 0;  ///< The vertical speed, positive up.
  bool isPushingUp = false;
  bool isGliding = false;
  bool isFalling = false;  ///< In the air, gliding or not.
  bool canGlide = true;    ///< Nothing is in the way ahead.
  bool canOpenWings = false;
  GlideState glideState;

  PlayerGlideController();

  /// One frame. `glideInput` runs from 0 to 1. Without a meter, flaps cost nothing.
  GlideState Update(GenericMeterController* stamina, SceneObject& transform, float glideInput, bool pushInput,
                    float deltaTime);
  void UpdateGravityOnly(SceneObject& transform, float deltaTime);
  /// Ends any fall or flight where the avatar is.
  void Reset();
  void SetGlideParameters(const GlideParameters& parameters);
  void ResetCurrentForce() { currentForce = 0; }

  bool IsGliding() const { return isGliding || IsGlidingInAlwaysMode(); }
  bool IsGlidingInAlwaysMode() const { return wingsAlwaysOn && isFalling; }
  bool IsWingsOpenAndFlying() const { return canOpenWings && IsGliding(); }
  bool IsWingsOpen() const {
    return !disableWingsFlap && (IsGliding() || (wingsAlwaysOn && glideState.glideValue > 0.5f));
  }
  bool IsFalling() const { return isFalling && !isGliding; }
  bool InGlidingHeight() const { return canOpenWings; }
  bool CloseToWall() const { return !canGlide; }
  bool ShouldPushUp(bool pushInput) const { return pushInput && !disableWingsFlap; }
  float GetGlideMultiplier() const { return glideSpeedMultiplier; }
  /// The way to the rest height as a share of `minGlideHeight`, negative from above; 1 with no ground in reach.
  float GlidingHeightPercentage() const { return glideHeightPercentage_; }

 private:
  void UpdateGliding(bool wantsGlide, float deltaTime);
  void TryPush(GenericMeterController* stamina, bool fromGround);
  void UpdateCurrentForce(SceneObject& transform, float glideValue, float deltaTime);
  void ApplyPushForce(SceneObject& transform, float deltaTime) const;
  void ApplyGravityForce(SceneObject& transform, float deltaTime);

  float timeNotGliding_ = 0;
  float elapsedPushUpTime_ = 0;
  float glideHeightPercentage_ = 0;
};

}  // namespace orvessa::player
