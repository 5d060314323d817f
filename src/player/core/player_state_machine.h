#pragma once

#include <memory>
#include <optional>
#include <set>
#include <typeindex>

namespace orvessa::player {

/// Exact state classes: `StateTypes{typeid(Idle), typeid(Jump)}`.
using StateTypes = std::set<std::type_index>;

/// One state of a movement behaviour `T`.
template <class T>
class PlayerState {
 public:
  virtual ~PlayerState() = default;

  void Start(T& owner) {
    behaviour = &owner;
    OnStart();
  }
  virtual void Update(float deltaTime) {}
  virtual void End() {}
  /// For the behaviour and other states to ask; the machine never does.
  virtual bool IsDone() const { return false; }
  /// What may and may not follow this state; none means no restriction.
  virtual std::optional<StateTypes> AllowedStates() const { return std::nullopt; }
  virtual std::optional<StateTypes> DisallowedStates() const { return std::nullopt; }

 protected:
  virtual void OnStart() {}

  T* behaviour = nullptr;
};

/// Runs one `State`, a `PlayerState<Behaviour>`, at a time. A state may replace itself from any of its hooks.
template <class State, class Behaviour>
class PlayerStateMachine {
 public:
  PlayerStateMachine(std::shared_ptr<State> startState, Behaviour& behaviour)
      : currentState_(startState), behaviour_(behaviour) {
    startState->Start(behaviour);
  }

  const std::shared_ptr<State>& CurrentState() const { return currentState_; }

  void Update(float deltaTime) { KeepAlive()->Update(deltaTime); }

  /// Does nothing if the current state refuses, unless forced. The old state is still current during `OnStart`.
  void ChangeState(std::shared_ptr<State> newState, bool force = false) {
    if (!force && !Admits(*newState)) return;
    KeepAlive()->End();
    newState->Start(behaviour_);
    currentState_ = std::move(newState);
  }

 private:
  std::shared_ptr<State> KeepAlive() const { return currentState_; }

  bool Admits(const State& next) const {
    const auto allowed = currentState_->AllowedStates();
    if (allowed && !allowed->contains(typeid(next))) return false;
    const auto disallowed = currentState_->DisallowedStates();
    return !disallowed || !disallowed->contains(typeid(next));
  }

  std::shared_ptr<State> currentState_;
  Behaviour& behaviour_;
};

}  // namespace orvessa::player
