#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "input/character/capabilities.h"
#include "input/character/interactable.h"
#include "level/effects/spawn_effects.h"
#include "platform/animation/animator/animator.h"
#include "platform/core/runtime_only.h"
#include "player/vehicles/driveable_behaviour.h"
#include "player/vehicles/hover_steering.h"
#include "player/vehicles/hovering_controller.h"
#include "world/builders/hover_course/race.h"

namespace orvessa {
class AudioSource;
class Renderer;
}  // namespace orvessa

namespace orvessa::player {

class HoverbikeController;

/// A change to a bike for a while: `duration` seconds, or for good at -1 or below.
class HoverbikeModifier {
 public:
  float duration = 0;
  float elapsedTime = 0;

  explicit HoverbikeModifier(float duration) : duration(duration) {}
  virtual ~HoverbikeModifier() = default;
  virtual void OnStart(HoverbikeController& controller) = 0;
  virtual void OnUpdate(HoverbikeController& controller, float deltaTime) {}
  virtual void OnEnd(HoverbikeController& controller) = 0;
  bool IsExpired() const { return duration > -1 && duration <= elapsedTime; }
};

/// A boost: the bike goes `multiplier` times as fast, seen through the fast camera.
class HoverbikeSpeedModifier : public HoverbikeModifier {
 public:
  float multiplier;

  HoverbikeSpeedModifier(float duration, float multiplier) : HoverbikeModifier(duration), multiplier(multiplier) {}
  void OnStart(HoverbikeController& controller) override;
  void OnEnd(HoverbikeController& controller) override;
};

/// The race speed that a therapist chose; it never ends.
class HoverbikeSpeedOverAllSpeedModifier : public HoverbikeModifier {
 public:
  float multiplier;

  explicit HoverbikeSpeedOverAllSpeedModifier(float multiplier) : HoverbikeModifier(-2), multiplier(multiplier) {}
  void OnStart(HoverbikeController& controller) override;
  void OnEnd(HoverbikeController&) override {}
};

class HoverbikeModiferManager {
 public:
  std::vector<std::shared_ptr<HoverbikeModifier>> modifiers;

  void AddModifier(HoverbikeController& controller, std::shared_ptr<HoverbikeModifier> modifier);
  /// Ages each modifier, and ends and drops those that have expired, in one pass.
  void Update(HoverbikeController& controller, float deltaTime);
  void Clear(HoverbikeController& controller);
};

struct HoverbikeEffectsManager {
  Template hitEffect, speedEffect;  ///< Either may be empty.
  std::optional<level::SpawnEffects> hitSpawnEffects, speedSpawnEffects;

  void AddEffects();
  void SpawnHitEffect(Vector3 position, Vector3 direction);
  void SpawnSpeedEffect(SceneObject& transformToAttach);
};

/// The engine's sound: pitch and volume follow the speed, the pitch rises in turns.
struct HoverbikeAudioController {
  struct AudioComponent {
    Ref<AudioSource> source;
    float minPitch = 0.6f, maxPitch = 1;
    float minVolume = 0.2f, maxVolume = 0.8f;
  };

  std::vector<AudioComponent> components;
  float force = 0;  ///< The engine's force, smoothed.
  float turnMultiplier = 1;

  /// `currentForce` is the speed's share of the top speed. A component without a source silences those after it.
  void UpdateEngineForce(float currentForce);
  void UpdateTurnForce(float turnForce) { turnMultiplier = std::abs(turnForce) * 0.25f + 1; }
};

/// What a rider moves by on the bike: the keys W, A and D or the arms' drive and turn inputs, and F or the defend
/// gesture to get off once the bike stands. The auto-pilot drives while the rider carries `UseAutoPilotData`.
class PlayerHoverbikeBehaviour : public PlayerBehaviour, public input::CanCollect {
 public:
  Ref<Animator> animator;
  AnimatorControllerRef animatorController;  ///< Optional; the rider's animator plays it.
  HoverAutoPilot autoPilot;
  bool allowDismount = false;
  HoverbikeController* hoverbike = nullptr;  ///< Set by the bike that holds it.
  Ref<SceneObject> playerTransform;
  Ref<IPlayerController> player;

  void SetController(HoverbikeController& bike);
  HoverbikeController* GetController() const { return hoverbike; }
  Ref<Animator> GetAnimator() const { return animator; }

  void Setup(IPlayerController& controller, const std::vector<AttributeInfo>& attributes) override;
  void OnVisualsUpdate(IPlayerController& controller) override;
  void Update() override;
  void UpdateWhenDisabled() override;
  void LateUpdate() override {}
  std::optional<std::string> GetHint() const override { return ""; }

  bool CanCollectItem(input::Collectable&) override { return true; }
  bool Collect(input::Collectable&) override { return true; }
  SceneObject& GetTransform() const override { return *playerTransform; }

  /// -1 (left) to 1.
  float GetTurnInput() const;
  float GetForwardInput() const;
  bool GetDismountInput() const;

 private:
  bool UpdateAutoPilot();
  void CorrectWrongWay();
};

/// The race's bike: it floats at a fixed height over any ground, goes forward and turns on its rider's inputs, takes
/// boosts, turns back when it faces the wrong way, and tilts and hums with its speed and turns. Speeds in metres a
/// second, turns in degrees a second.
class HoverbikeController : public DriveableBehaviour,
                            public input::CanCollect,
                            public input::Interactable,
                            public world::IRacer,
                            public IPlayerControllerContainer {
 public:
  /// The views, by name.
  enum class CameraType { HoverCamera, HoverCameraFast, PlayCamera };
  struct BurnersInfo {
    Ref<SceneObject> root;                 ///< Stretched with the speed.
    std::vector<Ref<Renderer>> renderers;  ///< Their material's "_Bend" follows the turn.
  };

  Vector3 driverLocalPosition;
  HoveringController hoveringController;
  PlayerHoverbikeBehaviour playerBehaviour;
  HoverbikeAudioController audioController;
  HoverbikeEffectsManager effectsManager;
  Ref<SceneObject> visuals;  ///< Tilts in turns.
  Ref<SceneObject> seat1, seat2;
  BurnersInfo burners;
  float movementSpeed = 15;
  float speedMultiplier = 1;
  float turnSpeed = 5;
  float currentSpeed = 0;
  float currentTurn = 0;
  float accelerationSpeed = 1;
  float decelerationSpeed = 3;
  float maxHorizontalRotationForce = 0.5f;
  Ref<CanDrive> driver;
  bool shouldBreak = false, shouldStraighten = false;

  const HoverbikeModiferManager& ModiferManager() const { return *modiferManager_; }
  void AddModifier(std::shared_ptr<HoverbikeModifier> modifier);
  /// Only for a rider who is the local player, and where the level has views.
  void SwitchCamera(CameraType type) const;

  void AddThrustForce(float power) override;
  void AddHorizontalForce(float) override {}
  void AddVerticalForce(float) override {}
  void AddHorizontalRotationForce(float power) override;
  void AddVerticalRotationForce(float) override {}
  void Break(float power) override;
  float GetCurrentSpeed() const override { return currentSpeed; }
  void MountPlayer(CanDrive& newDriver, bool autoChangeCamera, bool useSeat) override;
  void MountCarried(SceneObject& carried) override;
  void DismountPlayer(CanDrive& oldDriver) override;
  PlayerBehaviour& GetPlayerBehaviour() override { return playerBehaviour; }
  Vector3 GetDriverPosition() const override { return driverLocalPosition; }
  Quaternion GetDriverRotation() const override { return {}; }

  bool CanCollectItem(input::Collectable& collectable) override;
  bool Collect(input::Collectable& collectable) override;
  SceneObject& GetTransform() const override { return Object(); }

  void OnInteraction(input::CanInteract& theObject) override;
  float GetInteractionTime(input::CanInteract&) const override { return 1; }
  bool CanInteract(input::CanInteract&) const override { return true; }
  std::string InteractionMotionName(input::CanInteract&) const override;
  bool WaitForInteractionRelease(input::CanInteract&) const override { return false; }

  Ref<IPlayerController> GetPlayer() const override;
  float GetSpeed() const override { return currentSpeed; }
  Ref<IPlayerController> GetPlayerController() const override { return GetPlayer(); }

 protected:
  void OnUpdate() override;
  void OnLateUpdate() override {}

 private:
  void OnCreate() override;
  void UpdateTilt(float power);

  RuntimeOnly<HoverbikeModiferManager> modiferManager_;
};

}  // namespace orvessa::player
