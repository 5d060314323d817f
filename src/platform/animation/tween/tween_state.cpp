#include "platform/animation/tween/tween_state.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/core/log.h"

namespace orvessa {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
/// Frame times that add up to a duration on paper fall short of it by this much at most.
constexpr double kRounding = 1e-5;

/// Runs a copy, because a callback may replace itself.
void Call(const std::function<void()>& callback) {
  if (callback) Guarded("Tween callback", std::function(callback));
}

}  // namespace

TweenState::~TweenState() {
  for (const Step& step : steps) step.tween->killed = true;
}

void TweenState::AddStep(double start, const std::shared_ptr<TweenState>& step) {
  if (!step || !step->IsActive()) return;
  if (step->IsEndless() || step->parent || step.get() == this) {
    throw std::invalid_argument("Sequence: a step must have an end and belong to one sequence");
  }
  step->parent = this;
  steps.insert(std::ranges::upper_bound(steps, start, {}, &Step::start), {start, step});
  duration = std::max(duration, start + step->Total());
}

double TweenState::Total() const { return IsEndless() ? kForever : delay + duration * std::max(loops, 1); }

void TweenState::Seek(double time) {
  const double end = Total() - delay;
  time -= delay;
  const double to = time >= end - kRounding ? end : time < 0 ? kNotReached : time;
  if (to == position_ || !IsActive()) return;
  if (to == kNotReached) return Rewind();

  const long fromLoop = LoopAt(std::exchange(position_, to));
  if (!std::exchange(started_, true)) {
    Call(onStart);
    if (begin && IsActive()) begin();
  }
  const long loop = LoopAt(to);
  if (loop > fromLoop && !steps.empty()) {
    Show(fromLoop, 1);
    if (loopType == LoopType::Restart) Rewind();
    position_ = to;
  }
  Show(loop, to == end ? 1 : to / duration - static_cast<double>(loop));
  if (IsActive()) Call(onUpdate);
  if (to != end || !IsActive()) return;
  killed = !parent;  // A step stays, for the next loop of its sequence.
  Call(onComplete);
}

long TweenState::LoopAt(double time) const {
  if (time < 0) return 0;
  const long last = IsEndless() ? std::numeric_limits<long>::max() : std::max(loops, 1) - 1;
  return duration > 0 ? std::min(static_cast<long>(time / duration), last) : last;
}

void TweenState::Show(long loop, double progress) {
  if (!IsActive()) return;
  if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
  const float eased = Eased(ease, static_cast<float>(progress));
  if (apply) return apply(eased);

  const double time = progress >= 1 ? kForever : std::max(eased, 0.0f) * duration;
  const bool backward = time < std::exchange(stepTime_, time);
  // By index: a callback may add steps.
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step step = steps[backward ? steps.size() - 1 - i : i];
    step.tween->Seek(time - step.start);
  }
}

void TweenState::Rewind() {
  if (std::exchange(position_, kNotReached) == kNotReached || !IsActive()) return;
  stepTime_ = 0;
  if (apply) apply(0);
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->tween->Rewind();
}

}  // namespace orvessa
