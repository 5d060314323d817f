#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace orvessa {

/// The points in a frame at which routines go on.
enum class RoutinePhase { Frame, PhysicsStep, EndOfFrame };

/// One started routine, with those it awaits. Internal to the scene runtime.
class RoutineRun {
 public:
  RoutineRun(Component& owner, Routine routine) : owner_(owner), routine_(std::move(routine)) {}

  /// Runs up to the first wait.
  void Start();
  /// Goes on if it waits for this phase and the wait is over.
  void Poll(RoutinePhase phase);
  void Stop();
  bool IsRunning() const { return routine_ && !stopped_; }

 private:
  /// The routine that is not awaiting another one.
  Routine::promise_type& Innermost() const;
  void Advance();

  Ref<Component> owner_;
  std::optional<Routine> routine_;
  bool executing_ = false, stopped_ = false;
};

}  // namespace orvessa
