#pragma once

#include <vector>

#include "platform/animation/tween/tween.h"

namespace orvessa {

/// What a `Tween` handle points to: a function of time that a clock or a sequence moves.
struct TweenState {
  struct Step {
    double start;
    std::shared_ptr<TweenState> tween;
  };

  TweenState(TweenTarget target, double duration, Ease ease) : target(target), duration(duration), ease(ease) {}
  ~TweenState();

  bool IsActive() const { return !killed && target.IsAlive() && !(parent && !parent->IsActive()); }
  bool IsEndless() const { return loops < 0 && duration > 0; }
  /// Seconds with delay and loops.
  double Total() const;
  /// Takes `step` off the clock and puts it on this sequence's time line.
  void AddStep(double start, const std::shared_ptr<TweenState>& step);
  /// Shows the state at `time` since the start, running the callbacks passed on the way forward.
  void Seek(double time);

  TweenTarget target;
  double duration;  ///< Of one loop.
  Ease ease;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false, paused = false, killed = false;
  std::function<void(float)> apply;
  std::function<void()> begin, onStart, onUpdate, onComplete;

  std::vector<Step> steps;  ///< Of a sequence, by start.
  double lastAppended = 0;
  TweenState* parent = nullptr;  ///< The sequence that owns this step.
  double elapsed = 0;

 private:
  static constexpr double kNotReached = -1;

  long LoopAt(double time) const;
  void Show(long loop, double progress);
  void Rewind();

  double position_ = kNotReached;  ///< Seconds past the delay.
  double stepTime_ = 0;
  bool started_ = false;
};

}  // namespace orvessa
