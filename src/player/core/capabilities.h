#pragma once

#include "platform/scene/scene_object.h"
#include "player/core/damage_type.h"

/// What world objects may do to the player and its vehicles. They find these on the touching collider's object.
namespace orvessa::player {

class ConsumesOxygen {
 public:
  virtual ~ConsumesOxygen() = default;
  virtual void DrainOxygen(float amount) = 0;
  virtual void AddOxygen(float amount) = 0;
};

class ConsumesStamina {
 public:
  virtual ~ConsumesStamina() = default;
  virtual void DrainStamina(float amount) = 0;
  virtual void AddStamina(float amount) = 0;
};

/// A character that can be made to stand and shake its body for a while.
class CanShake {
 public:
  virtual ~CanShake() = default;
  /// False while it is in the air.
  virtual bool CanStartShaking() const = 0;
  virtual bool IsShaking() const = 0;
  virtual void StartShake() = 0;
  virtual void StopShake() = 0;
  /// It has shaken for long enough; it goes on until `StopShake`.
  virtual bool DidFinishShaking() const = 0;
  virtual SceneObject& GetTransform() const = 0;
};

class CanTakeDamage {
 public:
  virtual ~CanTakeDamage() = default;
  /// Answers the damage that got through.
  virtual float ApplyDamage(float damage, DamageType type) = 0;
  virtual void SetDamageResistance(Resistance value) = 0;
  virtual bool CanApplyDamage(DamageType type) const = 0;
  virtual void BlockAllDamage(bool value) = 0;
  virtual bool HasMoreHealth() const = 0;
};

/// Something that hurts on contact.
class CanDamage {
 public:
  virtual ~CanDamage() = default;
  virtual float GetDamageAmount() const = 0;
  virtual DamageType GetDamageType() const = 0;
};

/// The points never go below 0.
class HasScore {
 public:
  virtual ~HasScore() = default;
  virtual void AddPoints(int value) = 0;
  virtual void ReducePoints(int value) = 0;
  virtual int GetPoints() const = 0;
};

/// An item that is carried to a pad; a component.
class Carriable {
 public:
  virtual ~Carriable() = default;
  /// It is the carrier's child by now, and moves itself to the given place.
  virtual void OnCarry(SceneObject& carrier, Vector3 finalLocalPosition) = 0;
  virtual void OnUnpack(SceneObject& unpackTransform, Vector3 finalLocalPosition) = 0;
  /// Seconds for which the carrier stands still.
  virtual float GetCarryAnimationTime() const = 0;
  virtual bool IsCarried() const = 0;
  virtual bool WasCarried() const = 0;
  virtual SceneObject& GetTransform() const = 0;
};

/// A character that carries one item at a time.
class CanCarryItems {
 public:
  virtual ~CanCarryItems() = default;
  virtual bool IsCarryingItem() const = 0;
  virtual Ref<Carriable> GetCarriedItem() const = 0;
  /// False when its hands are full.
  virtual bool CarryItem(Carriable& carriable) = 0;
  /// Gives up the item, if there is one. Calling its `OnUnpack` is the caller's business.
  virtual Ref<Carriable> UnpackCarriedItem() = 0;
  virtual SceneObject& GetTransform() const = 0;
};

/// Something that bounces off whoever lands on it.
class JumpableTarget {
 public:
  virtual ~JumpableTarget() = default;
  virtual SceneObject& GetTransform() const = 0;
  virtual void OnJumpedOn(SceneObject& jumper, float power) = 0;
  /// Whether the jumper is drawn to its centre.
  virtual bool ShouldSnapTo() const = 0;
};

class CanJumpOnTarget {
 public:
  virtual ~CanJumpOnTarget() = default;
  virtual void JumpOffTarget(JumpableTarget& target, Vector3 jumpPower, float pauseMovementTime) = 0;
  /// The damage that its landing does.
  virtual float GetJumpPower() const = 0;
};

/// Something that a vehicle bumps into.
class Blocker {
 public:
  virtual ~Blocker() = default;
  virtual float GetBlockPower() const = 0;
  virtual bool CanBlock() const = 0;
  virtual SceneObject& GetTransform() const = 0;
};

class CanHitBlockers {
 public:
  virtual ~CanHitBlockers() = default;
  virtual void OnBlockerHit(Blocker& blocker) = 0;
  virtual SceneObject& GetTransform() const = 0;
};

}  // namespace orvessa::player
