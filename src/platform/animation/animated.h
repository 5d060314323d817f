#pragma once

#include "platform/core/runtime_only.h"
#include "platform/scene/component.h"

namespace orvessa {

/// The order of work within a frame's animation phase; tweens run before all of it.
enum class AnimationStage { Timelines, Animators, Constraints, Count };

/// A component that works in the animation phase: after routines, before late hooks.
class Animated : public Component {
 protected:
  explicit Animated(AnimationStage stage) : stage_(stage) {}
  void OnEnable() override;

 private:
  friend class AnimationSystem;
  /// Once a frame while active and enabled.
  virtual void Animate() = 0;

  AnimationStage stage_;
  RuntimeOnly<bool> listed_;
};

}  // namespace orvessa
