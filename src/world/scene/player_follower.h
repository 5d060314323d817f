#pragma once

#include <memory>

#include "platform/animation/feedback_player.h"
#include "platform/scene/component.h"

namespace orvessa::world {

class PlayerFollowerBehaviour;

/// One way the follower behaves. States are shared objects, and keep what they learn between uses.
class PlayerFollowerState {
 public:
  virtual ~PlayerFollowerState() = default;
  virtual void Start(PlayerFollowerBehaviour& behaviour) = 0;
  virtual void Update(float deltaTime) = 0;
  virtual void End() = 0;
};

struct PlayerFollowerStateMachine {
  std::shared_ptr<PlayerFollowerState> state;

  /// Ends the current state, then starts the new one.
  void ChangeState(PlayerFollowerBehaviour& behaviour, std::shared_ptr<PlayerFollowerState> newState);
  void Update(float deltaTime) const {
    if (state) state->Update(deltaTime);
  }
};

/// A companion that idles in one of two forms, or follows the player.
class PlayerFollowerBehaviour : public Component {
 public:
  Ref<FeedbackPlayer> switchToForm1Feedback, switchToForm2Feedback;  ///< Optional.
  PlayerFollowerStateMachine stateMachine;

  void ChangeState(std::shared_ptr<PlayerFollowerState> state) { stateMachine.ChangeState(*this, std::move(state)); }

 private:
  void OnCreate() override;
  void OnFrame() override { stateMachine.Update(Time::Delta()); }
};

/// The first form: plays its feedback as it begins.
class PlayerFollowerIdleState : public PlayerFollowerState {
 public:
  void Start(PlayerFollowerBehaviour& behaviour) override;
  void Update(float) override {}
  void End() override {}

  Ref<PlayerFollowerBehaviour> behaviour;
};

/// The second form.
class PlayerFollowerIdleForm2State : public PlayerFollowerState {
 public:
  void Start(PlayerFollowerBehaviour& behaviour) override;
  void Update(float) override {}
  void End() override {}

  Ref<PlayerFollowerBehaviour> behaviour;
};

/// Closes in on a point beside the target, never lagging more than `maxDistance` behind it, and looks at the target.
/// Its pull grows over `followPowerTime` the first time the state is used.
class PlayerFollowerFollowState : public PlayerFollowerState {
 public:
  Ref<SceneObject> target;
  Vector3 offset{1.2f, 1.2f, 0.5f};  ///< In the target's space.
  Vector3 lookOffset{0, 1.2f, 0};
  bool ignoreY = false;
  float speed = 7;  ///< Metres a second at full pull.
  float maxDistance = 5;
  float followPowerTime = 1;
  Ref<PlayerFollowerBehaviour> behaviour;
  float followPower = 0;
  float elapsedTime = 0;

  void Start(PlayerFollowerBehaviour& follower) override { behaviour = follower; }
  void Update(float deltaTime) override;
  void End() override {}
};

}  // namespace orvessa::world
