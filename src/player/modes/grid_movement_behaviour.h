#pragma once

#include <memory>
#include <optional>

#include "input/character/capabilities.h"
#include "platform/scene/component.h"
#include "player/core/player_behaviour.h"
#include "player/core/player_state_machine.h"
#include "player/modes/grid_movement_controller.h"
#include "world/builders/grid/grid_platform.h"

namespace orvessa {
class Animator;
class FeedbackPlayer;
}  // namespace orvessa

namespace orvessa::player {

class GridMovementBehaviour;

/// Base of the grid's states.
class GridMovementState : public PlayerState<GridMovementBehaviour> {};

/// The effects of hops and landings; each may be left empty.
struct GridMovementEffectManager {
  Ref<SceneObject> container;
  Ref<FeedbackPlayer> jumpFeedback, jumpRightFeedback, jumpLeftFeedback, jumpBackFeedback, landOnGroundFeedback,
      landOnMovingGroundFeedback, landOnSinkingGroundFeedback, landOnInvisibleGroundFeedback, hitByEnemyFeedback;

  void PlayLandingFeedback(world::GridPlatform::GridPlatformType type) const;
};

/// On the avatar: what the grid shows with it.
class GridMovementVisualsController : public Component {
 public:
  GridMovementEffectManager effectManager;
};

/// One hop's direction from one finger press of one hand, or from W, S, D and A. The right hand hops right with the
/// ring finger and left with the index finger; the left hand the other way round.
struct GridMovementInput {
  struct AllowedDirections {
    bool forward = true, backwards = true, left = true, right = true;
  };

  bool isUsingRightHand = true;
  AllowedDirections allowedDirections;

  /// A unit step along x or z; zero while the level is not running, and when no finger or two of them pressed.
  Vector3 GetInputResult() const;
};

/// The player hopping over a grid of platforms, one cell per finger press. A hit by an obstacle throws it back to
/// the last safe platform; a fall into the water brings it back there after two seconds.
class GridMovementBehaviour : public PlayerBehaviour, public input::CanCollect {
 public:
  static constexpr char kCamera[] = "GridCamera";
  static constexpr char IsSinking[] = "IsSinking";  ///< The animator's.

  GridMovementController movementController;
  Ref<GridMovementVisualsController> visualsManager;
  /// The last platform that `canSpawnOn` that the player stood on.
  Ref<world::GridPlatform> lastGoodPlatform;
  GridMovementInput input;

  void Setup(IPlayerController& controller, const std::vector<AttributeInfo>& attributes) override;
  void OnVisualsUpdate(IPlayerController& controller) override;
  void Update() override;
  void UpdateWhenDisabled() override {}
  void LateUpdate() override {}
  std::optional<std::string> GetHint() const override { return std::nullopt; }

  void ChangeState(std::shared_ptr<GridMovementState> newState);
  /// Null before the first set-up.
  std::shared_ptr<GridMovementState> State() const;
  Vector3 GetInputDirection() const { return input.GetInputResult(); }
  IPlayerController& Player() const { return *player_; }

  bool CanCollectItem(input::Collectable&) override { return true; }
  bool Collect(input::Collectable&) override { return true; }
  SceneObject& GetTransform() const override { return *transform_; }

  // For the states.

  /// Where hits and falls take the player: the last safe platform's centre, or else where the behaviour began.
  Vector3 ReturnPoint() const;
  const GridMovementEffectManager* Effects() const;
  void Play(Ref<FeedbackPlayer> GridMovementEffectManager::* feedback) const;
  void SetSinking(bool sinking) const;

 private:
  IPlayerController* player_ = nullptr;
  SceneObject* transform_ = nullptr;
  Ref<Animator> animator_;
  Vector3 startPosition_;
  std::optional<PlayerStateMachine<GridMovementState, GridMovementBehaviour>> stateMachine_;
};

}  // namespace orvessa::player
