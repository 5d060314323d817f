#pragma once

#include "input/character/capabilities.h"
#include "input/character/interactable.h"
#include "level/ui/hud/hud_controller.h"
#include "player/vehicles/driveable_behaviour.h"
#include "player/vehicles/space_ship_driving_behaviour.h"
#include "world/capabilities.h"

namespace orvessa {
class RectTransform;
}

namespace orvessa::player {

class SpaceShipController;

/// Slides a mark sideways with the steering.
class SpaceShipUI : public Component {
 public:
  Ref<RectTransform> steerTarget;

  /// Moves the mark's x a share of the way toward `target` in each frame.
  void SetSteerTarget(float target);
};

/// Where the player boards the ship, by holding the interaction motion.
class SpaceshipDashboard : public Component, public input::Interactable {
 public:
  Ref<SpaceShipController> ship;
  float interactionTime = 1;
  bool canInteract = true;
  PlayerSpaceShipDrivingBehaviour::State onInteractionState = PlayerSpaceShipDrivingBehaviour::State::Launch;

  /// Seats the one who interacts, if it can drive, and puts the ship in `onInteractionState` in any case.
  void OnInteraction(input::CanInteract& theObject) override;
  float GetInteractionTime(input::CanInteract&) const override { return interactionTime; }
  bool CanInteract(input::CanInteract&) const override { return canInteract; }
  std::string InteractionMotionName(input::CanInteract&) const override { return "Interact"; }
  bool WaitForInteractionRelease(input::CanInteract&) const override { return false; }
};

/// The space ship: a vehicle that flies forward, steers by yaw and pitch with its roll drawn back to the level's plane,
/// and bumps into what lies ahead by a sphere cast. Toward the world it stands for its driver.
class SpaceShipController : public DriveableBehaviour,
                            public input::CanCollect,
                            public CanHitBlockers,
                            public world::CanBePushedByVolume,
                            public IPlayerControllerContainer,
                            public HasScore,
                            public level::HasHullMeter {
 public:
  /// How the inputs move it.
  enum class FlightMode {
    HorizontalSteer,
    HorizontalAndVerticalSteerLimited,
    HorizontalThrust,
    HorizontalAndVerticalThrust,
    FullRangeSteer
  };
  /// The view chosen on boarding, by its name.
  enum class Camera { FlightCamera, FlightCamera2, FlightCamera3 };

  struct ThrustParameters {
    float horizontalPower = 0, verticalPower = 0;  ///< Metres a second at full input.
  };
  struct SteerParameters {
    float horizontalSteerPower = 0, verticalSteerPower = 0;  ///< Degrees a second at full input.
  };

  /// What the ship's own casts consider: the first seven layers.
  static constexpr LayerMask kMotionLayers{127};

  FlightMode flightMode = FlightMode::HorizontalSteer;
  ThrustParameters thrustParameters;
  SteerParameters steerParameters;
  Vector3 driverLocalPosition;
  PlayerSpaceShipDrivingBehaviour playerBehaviour;
  Ref<SpaceShipUI> uiController;  ///< Optional.
  Ref<SpaceshipDashboard> dashboard;
  Ref<SceneObject> playerSeat, centerPoint;
  float sphereCastRadius = 10;
  int hitLimit = 3;  ///< A blocker's power over this is the damage it does.
  float movementSpeed = 50;
  float currentSpeed = 0;  ///< Negative moves it backward.
  float accelerationSpeed = 2, decelerationSpeed = 1;
  float maxVerticalAngle = 80;  ///< Degrees.
  Camera cameraType = Camera::FlightCamera;
  bool canBePushedByVolume = true;
  float turnForce = 0;  ///< The smoothed size of the yaw input, 0..1.
  Ref<CanDrive> driver;
  Vector3 planeNormal = Vector3::Up();

  void AddThrustForce(float power) override;
  void AddHorizontalForce(float power) override;
  void AddVerticalForce(float power) override;
  void AddHorizontalRotationForce(float power) override;
  void AddVerticalRotationForce(float power) override;
  void Break(float) override { currentSpeed = 0; }
  float GetCurrentSpeed() const override { return currentSpeed; }
  /// Seats the driver on `playerSeat` whatever `useSeat` says.
  void MountPlayer(CanDrive& newDriver, bool autoChangeCamera, bool useSeat) override;
  void DismountPlayer(CanDrive& oldDriver) override;
  PlayerBehaviour& GetPlayerBehaviour() override { return playerBehaviour; }
  Vector3 GetDriverPosition() const override { return driverLocalPosition; }
  Quaternion GetDriverRotation() const override { return {}; }

  bool CanCollectItem(input::Collectable&) override { return true; }
  bool Collect(input::Collectable& collectable) override;
  SceneObject& GetTransform() const override { return Object(); }
  /// Bounces back at half its top speed, and takes a share of the blocker's power as damage.
  void OnBlockerHit(Blocker& blocker) override;
  bool ShouldBePushed() const override { return canBePushedByVolume; }
  Ref<IPlayerController> GetPlayerController() const override { return playerBehaviour.player; }
  void AddPoints(int value) override;
  void ReducePoints(int value) override;
  int GetPoints() const override;
  const GenericMeterController& HullMeter() const override { return drivableHealth; }

  /// Opens or closes boarding.
  void SetDashboardAvailable(bool available) { dashboard->canInteract = available; }

 protected:
  void OnUpdate() override;
  void OnLateUpdate() override {}

 private:
  void OnCreate() override;
  void UpdateCurrentSpeed(float newSpeed);
  /// Moves by `displacement` unless the sphere would hit something on the way, which stops the ship, or already
  /// touches something, which holds it.
  void Move(Vector3 displacement, LayerMask castLayers);
  /// The rotation after turning by `eulerAngles` in its own frame, unless that points it beyond `limit` degrees.
  Quaternion GetNewRotation(Vector3 eulerAngles, float limit) const;
  float SteerLimit() const { return flightMode == FlightMode::FullRangeSteer ? 180 : maxVerticalAngle; }
};

/// On a child collider of the ship: answers for the ship whatever the world asks of the one who touched it.
class SpaceshipDelegate : public Component,
                          public CanHitBlockers,
                          public input::CanCollect,
                          public world::CanBePushedByVolume,
                          public IPlayerControllerContainer,
                          public CanTakeDamage,
                          public HasScore {
 public:
  Ref<SpaceShipController> controller;

  void Setup(SpaceShipController& ship) { controller = ship; }

  void OnBlockerHit(Blocker& blocker) override { controller->OnBlockerHit(blocker); }
  bool CanCollectItem(input::Collectable& collectable) override { return controller->CanCollectItem(collectable); }
  bool Collect(input::Collectable& collectable) override { return controller->Collect(collectable); }
  SceneObject& GetTransform() const override { return controller->Object(); }
  bool ShouldBePushed() const override { return controller->canBePushedByVolume; }
  Ref<IPlayerController> GetPlayerController() const override { return controller->GetPlayerController(); }
  float ApplyDamage(float damage, DamageType type) override { return controller->ApplyDamage(damage, type); }
  void SetDamageResistance(Resistance value) override { controller->damageHandler.SetDamageResistance(value); }
  bool CanApplyDamage(DamageType type) const override { return controller->CanApplyDamage(type); }
  void BlockAllDamage(bool value) override { controller->damageHandler.BlockAllDamage(value); }
  bool HasMoreHealth() const override { return controller->HasMoreHealth(); }
  void AddPoints(int value) override { controller->AddPoints(value); }
  void ReducePoints(int value) override { controller->ReducePoints(value); }
  int GetPoints() const override { return controller->GetPoints(); }
};

}  // namespace orvessa::player
