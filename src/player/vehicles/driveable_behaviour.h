#pragma once

#include "platform/math/quaternion.h"
#include "platform/scene/component.h"
#include "player/core/capabilities.h"
#include "player/core/damage_handler.h"
#include "player/core/generic_meter_controller.h"
#include "player/core/player_behaviour.h"

namespace orvessa::player {

class DriveableBehaviour;

/// Someone who can ride a vehicle: the player, or a bot.
class CanDrive {
 public:
  virtual ~CanDrive() = default;
  /// Takes on the vehicle's behaviour and sits on it; false when it cannot.
  virtual bool MountDrivable(DriveableBehaviour& vehicle) = 0;
  /// Back on foot; false when it cannot get off.
  virtual bool DismountDrivable(DriveableBehaviour& vehicle) = 0;
  virtual SceneObject& GetTransform() const = 0;
  virtual Ref<IPlayerController> GetPlayer() = 0;
};

/// A vehicle that a player or a bot rides. It has a hull of its own, and hands its rider the behaviour that drives it.
/// It updates every frame, ridden or not: first the hull, then `OnUpdate`; `OnLateUpdate` after every frame hook.
class DriveableBehaviour : public Component, public CanTakeDamage {
 public:
  GenericMeterController drivableHealth;
  DamageHandler damageHandler;

  /// Drains what the handler lets through from the hull, and starts its rest.
  float ApplyDamage(float damage, DamageType type) override;
  void SetDamageResistance(Resistance value) override { damageHandler.SetDamageResistance(value); }
  bool CanApplyDamage(DamageType type) const override { return damageHandler.CanApplyDamage(type); }
  void BlockAllDamage(bool value) override { damageHandler.BlockAllDamage(value); }
  bool HasMoreHealth() const override { return drivableHealth.currentValue > 0; }

  virtual void AddThrustForce(float power) = 0;
  virtual void AddHorizontalForce(float power) = 0;
  virtual void AddVerticalForce(float power) = 0;
  virtual void AddHorizontalRotationForce(float power) = 0;
  virtual void AddVerticalRotationForce(float power) = 0;
  virtual void Break(float power) = 0;
  virtual float GetCurrentSpeed() const = 0;

  /// `useSeat` seats the driver, where the vehicle has seats; `autoChangeCamera` switches to the vehicle's view.
  virtual void MountPlayer(CanDrive& driver, bool autoChangeCamera, bool useSeat) = 0;
  /// Cargo; most vehicles carry none.
  virtual void MountCarried(SceneObject& carried) {}
  virtual void DismountPlayer(CanDrive& driver) = 0;
  /// What the rider moves by while aboard. It lives as long as the vehicle.
  virtual PlayerBehaviour& GetPlayerBehaviour() = 0;
  /// The rider's pose on the vehicle, local to it.
  virtual Vector3 GetDriverPosition() const = 0;
  virtual Quaternion GetDriverRotation() const = 0;

  /// Turns the whole vehicle to look along `forward`, at once.
  void RotateTowards(Vector3 forward);

 protected:
  virtual void OnUpdate() = 0;
  virtual void OnLateUpdate() = 0;

 private:
  void OnFrame() final;
  void OnLateFrame() final { OnLateUpdate(); }
};

}  // namespace orvessa::player
