#pragma once

#include <functional>

#include "platform/core/notification.h"

namespace orvessa {

/// The places in a frame where a system can work, in their order. The runtime's own steps are named between them.
enum class FramePhase {
  // Queued device events become this frame's key and pointer state.
  Input,     ///< Sources that feed the frame from outside.
  UiEvents,  ///< Clicks, drags and typing.
  // Main-thread continuations; first-frame hooks.
  PhysicsStep,  ///< 50 times a game second, each time after the OnPhysicsStep hooks.
  // OnFrame hooks.
  AfterFrameHooks,
  // Routines.
  Animation,  ///< Tweens, timelines and animators.
  // First-frame hooks of what was spawned meanwhile; OnLateFrame hooks.
  Layout,  ///< What follows from the frame's final poses: UI layout, cameras, particles, sound.
  Draw,
  // End-of-frame routines; destruction.
};

class FrameLoop {
 public:
  /// Runs one frame that took so much real time.
  static void Step(double realSeconds);

  /// The system runs each frame for as long as the subscription lives, after those added to the phase before it.
  /// A system's ProcessState adds itself when first used, so nothing has to be installed.
  static Subscription AddSystem(FramePhase phase, std::function<void()> system);
};

}  // namespace orvessa
