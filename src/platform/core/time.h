#pragma once

#include <cstdint>

#include "platform/core/date_time.h"

namespace orvessa {

/// The app's one clock, in seconds. It follows the machine until UseSteppedClock is called.
/// Real, UtcNow, LocalNow and IsStepped may be read from any thread; the rest belongs to the main thread.
class Time {
 public:
  /// A longer frame counts as this long, so that a hitch does not throw things through walls.
  static constexpr float kMaxDelta = 1.0f / 3;

  /// This frame's length in game time: scaled and capped, 0 while paused. Within a physics step, the fixed step.
  static float Delta();
  /// This frame's length whatever the scale; capped too.
  static float UnscaledDelta();
  static constexpr float FixedStep() { return 0.02f; }
  /// The sum of all frames' Delta.
  static double Game();
  /// The sum of all frames' UnscaledDelta.
  static double Unscaled();
  /// Since the app started. Runs on within a frame and through pauses.
  static double Real();
  static int64_t FrameCount();

  /// Game seconds per real second; 0 pauses the game. Takes effect with the next frame.
  static float Scale();
  static void SetScale(float scale);

  static DateTime UtcNow();
  static DateTime LocalNow() { return UtcNow().ToLocal(); }

  /// From now on, real and calendar time move only through BeginFrame: for tests and headless runs.
  static void UseSteppedClock(DateTime start);
  static bool IsStepped();
  /// On the stepped clock, the calendar moves on by so many seconds, as while a device sleeps; no frame time passes.
  static void SkipCalendar(double seconds);

  /// For the frame loop.
  static void BeginFrame(double realSeconds);
  static void SetInPhysicsStep(bool inStep);
  static void Reset();
};

}  // namespace orvessa
