/*
 * Creates tweens and sequences and changes them through handles. The animation system's list holds
 * the shared state, while a handle holds a weak pointer, so calls on a handle whose state is gone
 * do nothing. Options are written straight into that state. Sequences are tweens with steps, and
 * their pauses and callbacks are tweens as well, so one mechanism times them all.
 */
#include "platform/animation/tween/tween.h"

#include <algorithm>

#include "platform/animation/animation_system.h"
#include "platform/animation/tween/tween_state.h"
#include "platform/core/process_state.h"

namespace orvessa {
namespace {

std::shared_ptr<TweenState> Start(TweenTarget target, float seconds, Ease ease) {
  // Negative and NaN durations both become 0.
  auto state = std::make_shared<TweenState>(target, seconds > 0 ? seconds : 0, ease);
  ProcessState<AnimationSystem>().tweens.push_back(state);
  return state;
}

// `Value` is deduced from the field alone, and the argument is converted to it.
template <class Value>
void Assign(const std::weak_ptr<TweenState>& handle, Value TweenState::* field, std::type_identity_t<Value> value) {
  if (const auto state = handle.lock()) (*state).*field = std::move(value);
}

/// Visits the active tweens of `target`, also within sequences.
void VisitTweensOf(TweenTarget target, TweenState& tween, const std::function<void(TweenState&)>& visit) {
  if (tween.target == target && tween.IsActive()) visit(tween);
  // Steps are searched even if the outer tween has another target, so a step can be killed without
  // its sequence.
  for (const TweenState::Step& step : tween.steps) VisitTweensOf(target, *step.tween, visit);
}

void VisitTweensOf(TweenTarget target, const std::function<void(TweenState&)>& visit) {
  if (auto* system = ExistingProcessState<AnimationSystem>()) {
    // The visitors in use only set flags, so the list does not change while it is walked.
    for (const auto& tween : system->tweens) VisitTweensOf(target, *tween, visit);
  }
}

}  // namespace

Tween Tween::Custom(TweenTarget target, float seconds, std::function<void(float)> apply, std::function<void()> begin) {
  const auto state = Start(target, seconds, kDefaultEase);
  state->apply = std::move(apply);
  state->begin = std::move(begin);
  return Tween(state);
}

Tween Tween::WithEase(Ease ease) const {
  Assign(state_, &TweenState::ease, ease);
  return *this;
}

Tween Tween::WithDelay(float seconds) const {
  Assign(state_, &TweenState::delay, std::max(seconds, 0.0f));
  return *this;
}

Tween Tween::WithLoops(int count, LoopType type) const {
  Assign(state_, &TweenState::loops, count);
  Assign(state_, &TweenState::loopType, type);
  return *this;
}

Tween Tween::WithUnscaledTime(bool unscaled) const {
  Assign(state_, &TweenState::unscaled, unscaled);
  return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
  Assign(state_, &TweenState::onStart, std::move(callback));
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  Assign(state_, &TweenState::onUpdate, std::move(callback));
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  Assign(state_, &TweenState::onComplete, std::move(callback));
  return *this;
}

// Raises a flag and removes nothing, so a callback can kill tweens without altering a list that is
// being walked.
void Tween::Kill() const { Assign(state_, &TweenState::killed, true); }

void Tween::Complete() const {
  // An endless tween has no end to seek to. The locked pointer keeps the state alive while
  // callbacks run, even if one of them drops other owners.
  if (const auto state = state_.lock(); state && !state->IsEndless()) state->Seek(state->Total());
}

void Tween::SetPaused(bool paused) const { Assign(state_, &TweenState::paused, paused); }

bool Tween::IsActive() const {
  const auto state = state_.lock();
  return state && state->IsActive();
}

Wait Tween::Ended() const {
  // The copied handle is weak, so waiting does not prolong the tween's life, and a state that has
  // gone ends the wait.
  return While([tween = *this] { return tween.IsActive(); });
}

// The check comes first because locking an expired handle gives null.
float Tween::Duration() const { return IsActive() ? static_cast<float>(state_.lock()->Total()) : 0; }

Sequence::Sequence(TweenTarget target) : Tween(Start(target, 0, Ease::Linear)) {}

Sequence Sequence::Append(const Tween& step) const {
  const auto sequence = state_.lock();
  // An ended step must not move `lastAppended`, or a later `Join` would start at the wrong time.
  if (!sequence || !step.IsActive()) return *this;
  // With a duration of 2 so far, this step starts at 2, and so does each `Join` until the next
  // `Append`.
  sequence->lastAppended = sequence->duration;
  return Join(step);
}

Sequence Sequence::Join(const Tween& step) const {
  if (const auto sequence = state_.lock()) sequence->AddStep(sequence->lastAppended, step.state_.lock());
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& step) const {
  if (const auto sequence = state_.lock()) sequence->AddStep(std::max(atSeconds, 0.0f), step.state_.lock());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  const auto sequence = state_.lock();
  // A tween that applies nothing and just takes up time. It shares the sequence's target, so
  // `KillTweens` on that target reaches it too.
  return sequence ? Append(Custom(sequence->target, seconds, nullptr)) : *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  const auto sequence = state_.lock();
  // The callback is the completion of a step of zero length, so killing that step also drops the
  // callback.
  return sequence ? Append(Custom(sequence->target, 0, nullptr).OnComplete(std::move(callback))) : *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  const auto sequence = state_.lock();
  return sequence ? Insert(atSeconds, Custom(sequence->target, 0, nullptr).OnComplete(std::move(callback))) : *this;
}

void KillTweens(TweenTarget target) {
  // The match is by exact target: tweens of an object's components are not touched when the object
  // itself is given.
  VisitTweensOf(target, [](TweenState& tween) { tween.killed = true; });
}

bool IsTweening(TweenTarget target) {
  bool found = false;
  VisitTweensOf(target, [&found](TweenState&) { found = true; });
  return found;
}

}  // namespace orvessa
