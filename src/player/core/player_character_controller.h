#pragma once

#include <optional>
#include <typeindex>

#include "level/session/focus_score_type.h"
#include "platform/scene/component.h"
#include "player/core/damage_handler.h"
#include "player/core/player_score.h"
#include "player/effects/player_facial_emotion_controller.h"
#include "player/ground/player_ground_behaviour.h"
#include "player/modes/grid_movement_behaviour.h"
#include "player/modes/side_scroll_behaviour.h"
#include "player/vehicles/driveable_behaviour.h"
#include "world/capabilities.h"

namespace orvessa::player {

/// A level's one player. It owns the meters, the score, the tags and the avatar, and leaves all movement to its current
/// behaviour. World objects know it only by its capabilities. It starts on foot, disabled for a second.
class PlayerCharacterController : public Component,
                                  public IPlayerController,
                                  public input::CanCollect,
                                  public input::CanBeTrapped,
                                  public ConsumesOxygen,
                                  public ConsumesStamina,
                                  public world::CanAutoLand,
                                  public CanShake,
                                  public CanDrive,
                                  public CanTakeDamage,
                                  public HasScore,
                                  public CanCarryItems,
                                  public CanJumpOnTarget,
                                  public world::CanGrab,
                                  public input::CanBeBoosted {
 public:
  static constexpr bool kCloneable = false;

  /// The behaviour that the player starts with.
  enum class BehaviourMode { ThirdPersonGround, SideScroll, GridMovement };

  bool isLocalPlayer = true;
  /// Damage needs the health meter; the other two may be left out.
  std::optional<GenericMeterController> staminaController, healthController, oxygenController;
  PlayerFacialEmotionController facialEmotionController;
  DamageHandler damageHandler;
  float criticalOxygenSeconds = 20;  ///< With no more than this left, the HUD warns.
  Ref<SceneObject> visuals;          ///< The avatar's model, a child.
  Ref<Animator> characterAnimator;
  PlayerGroundBehaviour playerGroundBehaviour;
  SideScrollBehaviour sideScrollBehaviour;
  GridMovementBehaviour gridMovementBehaviour;
  BehaviourMode initialBehaviour = BehaviourMode::ThirdPersonGround;
  PlayerTags tags;
  PlayerScore playerScore;

  SceneObject& GetTransform() const override { return Object(); }
  Ref<IPlayerController> GetPlayer() override { return this; }
  Ref<Animator> GetAnimator() const override { return characterAnimator; }
  PlayerTags& GetTagsObject() override { return tags; }

  /// Sets the behaviour up, even if it is current already. It must outlive its turn; null stops all movement.
  void SetPlayerBehaviour(PlayerBehaviour* newBehaviour);
  /// Puts the player on foot, standing still; with `setCamera`, seen through the play camera.
  void SetGroundBehaviour(bool setCamera);
  /// Null unless the current behaviour is a `T`, which may be a capability.
  template <class T>
  T* GetCurrentBehaviour() const {
    return dynamic_cast<T*>(currentBehaviour_);
  }
  const std::optional<std::string>& GetHint() const { return currentHint_; }
  /// Makes the object the avatar, and destroys the old one.
  void PrepareVisuals(SceneObject& newVisuals);

  /// Rides the vehicle by its behaviour, sitting where it says.
  bool MountDrivable(DriveableBehaviour& vehicle) override;
  /// Back on foot under its first parent, upright and facing the way it faced.
  bool DismountDrivable(DriveableBehaviour& vehicle) override;

  bool CanCollectItem(input::Collectable& collectable) override;
  bool Collect(input::Collectable& collectable) override;
  /// By the item's class; 0 without a `CollectablesController` on the player.
  int GetCollectableAmount(std::type_index type) const;

  bool CanBeTrappedNow() const override { return IsOnFoot(); }
  void OnEnterTrap() override;
  void OnExitTrap() override;

  void DrainOxygen(float amount) override;
  void AddOxygen(float amount) override;
  void DrainStamina(float amount) override;
  void AddStamina(float amount) override;
  /// The largest float when it does not run out.
  float RemainingOxygenInSeconds() const;

  float ApplyDamage(float damage, DamageType type) override;
  void SetDamageResistance(Resistance value) override { damageHandler.SetDamageResistance(value); }
  bool CanApplyDamage(DamageType type) const override { return damageHandler.CanApplyDamage(type); }
  void BlockAllDamage(bool value) override { damageHandler.BlockAllDamage(value); }
  bool HasMoreHealth() const override { return !healthController.value().IsDrained(); }

  void AddPoints(int value) override { playerScore.AddPoints(value); }
  void ReducePoints(int value) override { playerScore.ReducePoints(value); }
  int GetPoints() const override { return playerScore.GetScore(); }
  void SetupFocusScore(level::FocusScoreType type) { playerScore.SetupForFocus(type); }
  /// Ignored outside focus levels.
  void SetFocusScore(int value);
  bool IsFocusPointsLevel() const;
  /// The level's published maximum, if it has one.
  int GetMaxPoints(int defaultPoints) const;
  /// Points over the maximum, not clamped; 1 on a level without one.
  float GetScoreRatio() const;

  bool IsCarryingItem() const override { return static_cast<bool>(GetCarriedItem()); }
  Ref<Carriable> GetCarriedItem() const override;
  bool CarryItem(Carriable& carriable) override;
  Ref<Carriable> UnpackCarriedItem() override;

  void JumpOffTarget(JumpableTarget& target, Vector3 jumpPower, float pauseMovementTime) override;
  float GetJumpPower() const override;
  void OnStartGrabbing(world::Grabbable& grabbable) override;
  bool AutoLandActive() const override { return playerGroundBehaviour.glideController.canAutoLand; }

  bool CanStartShaking() const override { return !playerGroundBehaviour.glideController.isFalling; }
  bool IsShaking() const override { return playerGroundBehaviour.ShakeController().IsShaking(); }
  void StartShake() override { StartShake(playerGroundBehaviour.ShakeController().shakeTime); }
  void StartShake(float time);
  void StopShake() override;
  bool DidFinishShaking() const override { return playerGroundBehaviour.ShakeController().DidFinish(); }

  /// Multiplies the walking speed for a time. Boosts that overlap multiply each other.
  void Boost(float amount, float time) override;

 private:
  struct ActiveBoost {
    float amount, timeLeft;
  };

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void ConfigureDefaultSettings();
  void UpdateBoosts();
  void ApplyBoosts();
  bool IsOnFoot() const { return currentBehaviour_ == &playerGroundBehaviour; }

  PlayerBehaviour* currentBehaviour_ = nullptr;
  Ref<SceneObject> originalParent_;
  std::optional<std::string> currentHint_;
  std::vector<ActiveBoost> boosts_;
  float unboostedSpeed_ = 0;
};

}  // namespace orvessa::player
