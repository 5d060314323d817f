#pragma once

#include "platform/animation/animator/animator.h"
#include "platform/animation/feedback_player.h"
#include "world/capabilities.h"
#include "world/objects/obstacles/damage_dealing_obstacle.h"

namespace orvessa::world {

/// How a jumper bounces off something.
struct HitFromJumpHandler {
  Template hitFromAboveEffect;
  float yDelta = 0.1f;  ///< How far above the target's origin the jumper's lowest point must be.
  float jumpPower = 3, horizontalPower = 0;
  float movementPauseTime = 2;

  /// False when `other` is no jumper.
  bool OnHitFromAbove(SceneObject& other, player::JumpableTarget& jumpTarget) const;
};

/// A trigger volume that bounces off whatever enters it from above.
class JumpableObject : public Component, public player::JumpableTarget {
 public:
  HitFromJumpHandler jumpHitHandler;
  Ref<player::JumpableTarget> jumpDelegate;  ///< Told of each bounce.
  bool snapToCenter = false;

  SceneObject& GetTransform() const override { return Object(); }
  void OnJumpedOn(SceneObject& jumper, float power) override;
  bool ShouldSnapTo() const override { return snapToCenter; }

 private:
  void OnTriggerEnter(Collider& other) override;
};

/// An enemy that hurts from the side and is beaten by jumping on it.
class JumpableDamageDealingObstacle : public DamageDealingObstacle,
                                      public player::JumpableTarget,
                                      public CanAddToScore {
 public:
  Ref<JumpableObject> jumpTarget;
  HitFromJumpHandler jumpHitHandler;
  int killScoreValue = 10;
  float maxY = 0.5f;  ///< A body whose origin is higher above the enemy's is on top of it, and safe.
  Ref<FeedbackPlayer> onHitFeedback;

  SceneObject& GetTransform() const override { return Object(); }
  void OnJumpedOn(SceneObject& jumper, float power) override;
  bool ShouldSnapTo() const override { return true; }
  int GetScore() const override { return killScoreValue; }

 private:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
};

/// Plays the state "Bounce" whenever its jump object is landed on.
class TrampolineBehaviour : public Component, public player::JumpableTarget {
 public:
  Ref<JumpableObject> jumpObject;
  Ref<Animator> animator;
  HitFromJumpHandler handler;

  SceneObject& GetTransform() const override { return Object(); }
  void OnJumpedOn(SceneObject& jumper, float power) override;
  bool ShouldSnapTo() const override { return jumpObject->snapToCenter; }

 private:
  void OnCreate() override;
};

}  // namespace orvessa::world
