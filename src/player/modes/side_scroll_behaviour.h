#pragma once

#include <memory>
#include <optional>

#include "input/character/capabilities.h"
#include "platform/scene/component.h"
#include "player/core/capabilities.h"
#include "player/core/player_behaviour.h"
#include "player/core/player_state_machine.h"
#include "player/modes/side_scroll_controller.h"
#include "world/capabilities.h"

namespace orvessa {
class Animator;
class FeedbackPlayer;
}  // namespace orvessa

namespace orvessa::player {

class SideScrollBehaviour;

/// Base of the side-scroller's states.
class PlayerSideScrollBehaviourState : public PlayerState<SideScrollBehaviour> {};

/// The effects of what happens to a side-scroller character; each may be left empty.
struct SideScrollEffectManager {
  Ref<SceneObject> container;
  Ref<FeedbackPlayer> jumpFeedback, doubleJumpFeedback, landOnGroundFeedback, landOnPlatformFeedback,
      landFromDiveFeedback, diveFeedback, hitByEnemyFeedback, bounceFeedback;
};

/// On the avatar: what the side-scroller shows with it.
class SideScrollVisualsContainer : public Component {
 public:
  SideScrollEffectManager effectsManager;
};

/// Jumps and dives, from pinches of one hand's index and middle fingers, or from Space and S.
struct SideScrollerInputController {
  struct Result {
    bool isJumping = false, isThrustDown = false;
  };

  bool isUsingRightHand = true;

  /// Nothing while the level is not running.
  Result GetInputResult() const;
  bool GetInputIsJumping() const;
  bool GetInputIsThrustingDown() const;
};

/// The player seen from the side: runs along its facing, jumps and double-jumps, dives from the air, bounces off
/// jumpable things, hangs on grab points, is knocked back by obstacles and sinks in water. A small machine of states
/// decides; the controller moves.
class SideScrollBehaviour : public PlayerBehaviour,
                            public input::CanCollect,
                            public CanJumpOnTarget,
                            public world::CanGrab {
 public:
  static constexpr char kCamera[] = "SideCamera";

  PlayerSideScrollController sideScrollController;
  SideScrollerInputController inputController;
  Ref<SideScrollVisualsContainer> visualsManager;
  bool canJump = true;  ///< A jump request is armed: the jump input was off since the last one.

  void Setup(IPlayerController& controller, const std::vector<AttributeInfo>& attributes) override;
  void OnVisualsUpdate(IPlayerController& controller) override;
  void Update() override;
  void UpdateWhenDisabled() override {}
  void LateUpdate() override {}
  std::optional<std::string> GetHint() const override { return std::nullopt; }
  void Disable() { SetCanMove(false); }
  void Enable() { SetCanMove(true); }

  /// True starts the run from standing; false stands still from any state. The current state may refuse either.
  void SetCanMove(bool canMove);
  void ChangeState(std::shared_ptr<PlayerSideScrollBehaviourState> newState, bool force = false);
  /// Null before the first set-up.
  std::shared_ptr<PlayerSideScrollBehaviourState> State() const;
  SideScrollEffectManager* EffectsManager() const;
  IPlayerController& Player() const { return *playerController_; }

  bool CanCollectItem(input::Collectable&) override { return true; }
  bool Collect(input::Collectable&) override { return true; }
  SceneObject& GetTransform() const override { return *transform_; }

  void JumpOffTarget(JumpableTarget& target, Vector3 jumpPower, float pauseMovementTime) override;
  /// 2 while diving, which lands harder.
  float GetJumpPower() const override;
  void OnStartGrabbing(world::Grabbable& grabbable) override;

  // For the states.

  /// Eases the run blend toward 1 while `moving`, else toward 0.
  void UpdateForwardAnimation(bool moving, float deltaTime);
  /// The sound of the ground that the character stands on now.
  void PlayLandingSound();
  void Play(Ref<FeedbackPlayer> SideScrollEffectManager::* feedback) const;
  void Stop(Ref<FeedbackPlayer> SideScrollEffectManager::* feedback) const;
  void SetAnimatorBool(const char* name, bool value) const;
  void CrossFade(const char* state, float normalizedDuration, float normalizedTransitionTime = 0) const;

 private:
  void UpdateJumpState(bool jumping);
  void UpdateThrustDownState(bool diving);

  IPlayerController* playerController_ = nullptr;
  SceneObject* transform_ = nullptr;
  Ref<Animator> animator_;
  std::optional<PlayerStateMachine<PlayerSideScrollBehaviourState, SideScrollBehaviour>> stateMachine_;
};

/// The animator's names that the side-scroller uses.
namespace SideScrollAnimations {
inline constexpr char ThrustDirection[] = "ThrustDirection";  ///< 0 standing to 1 running.
inline constexpr char Jump[] = "Jump";
inline constexpr char Somersault[] = "Somersault";
inline constexpr char DoubleJump[] = "DoubleJump";
inline constexpr char HitByBomb[] = "HitByBomb";
inline constexpr char Grab[] = "Grab";
inline constexpr char IsFalling[] = "IsFalling";
inline constexpr char IsBouncing[] = "IsBouncing";
inline constexpr char IsSinking[] = "IsSinking";
inline constexpr char IsGrabbing[] = "IsGrabbing";
}  // namespace SideScrollAnimations

}  // namespace orvessa::player
