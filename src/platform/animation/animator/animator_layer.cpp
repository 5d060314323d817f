/*
 * Runs the state machine of one layer. The last entry of `playing_` is the current state and those
 * before it are fading out. An advance takes at most one transition, moves the clips on, collects
 * what the current one has to report and shifts weight towards it. The layer definition is held by
 * pointer and must outlive this object.
 */
#include "platform/animation/animator/animator_layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvessa {
namespace {

bool IsTrigger(const AnimatorCondition& condition) { return condition.test == AnimatorCondition::Test::Trigger; }

bool Holds(const AnimatorCondition& condition, const AnimatorParameters& parameters) {
  const float value = parameters.Get(condition.parameter);
  // A trigger goes the way of `Above`, with its threshold of 0.5. Both comparisons are strict, so
  // a value equal to the limit passes neither `Above` nor `Below`.
  return condition.test == AnimatorCondition::Test::Below ? value < condition.threshold : value > condition.threshold;
}

/// Whether the way from `from` to `to` (in clip lengths) reaches `mark` of the clip, in any loop.
bool Passes(const AnimationClip& clip, double from, double to, float mark, bool includesFrom) {
  // `from` counts only in the first advance after entering, so an event at 0 is raised on entry.
  // Later steps leave it out, as the step before has already covered it.
  if (includesFrom && from == mark) return true;
  if (!clip.Loops()) return from < mark && mark <= to;
  // Counts whole loops since the mark: from 0.9 to 1.3 with the mark at 0.25, floor(1.05) = 1
  // exceeds floor(0.65) = 0. A step over several loops still reports once.
  return to >= mark && std::floor(to - mark) > std::floor(from - mark);
}

}  // namespace

float AnimatorLayer::Playing::Progress() const {
  // A looping clip at time 2.25 is at 0.25; one that plays once stays at 1 after its end.
  return static_cast<float>(state->clip.Loops() ? time - std::floor(time) : std::clamp(time, 0.0, 1.0));
}

AnimatorLayer::AnimatorLayer(const AnimatorController::Layer& layer)
    : layer_(&layer), playing_{{.state = &layer.states.front()}} {}

void AnimatorLayer::Enter(const AnimatorController::State& state, float fadeSeconds, float startTime,
                          float fadeProgress) {
  // Dropping the faint ones bounds the mix for a caller that starts a fade every frame.
  if (playing_.size() > 4) playing_.erase(std::ranges::min_element(playing_, {}, &Playing::weight));
  playing_.push_back({.state = &state, .time = startTime, .weight = 0});
  fadeSeconds_ = fadeSeconds;
  // Without a fade the new state takes the full weight, which removes all others.
  SetCurrentWeight(fadeSeconds > 0 ? fadeProgress : 1);
}

void AnimatorLayer::Advance(float seconds, AnimatorParameters& parameters, Notices& notices) {
  // Comes first, so that a state entered now already moves and reports its events in this advance.
  TakeTransition(parameters);
  for (Playing& playing : playing_) {
    const AnimatorController::State& state = *playing.state;
    const float speed = std::max(0.0f, state.baseSpeed + state.speedFactor * parameters.Get(state.speedParameter));
    const double from = playing.time;
    playing.time += seconds * speed / state.clip.Length();
    const bool isNew = std::exchange(playing.isNew, false);
    // States that are fading out keep moving but no longer raise events or report their end.
    if (&playing != &playing_.back()) continue;
    for (const AnimationClip::TimedEvent& event : state.clip.Events()) {
      if (Passes(state.clip, from, playing.time, event.progress, isNew)) notices.events.push_back(event.name);
    }
    if (!state.clip.Loops() && Passes(state.clip, from, playing.time, 1, isNew))
      notices.endedStates.push_back(state.name);
  }
  // A fade of zero leaves a single entry, so this never divides by zero.
  if (playing_.size() > 1) SetCurrentWeight(Current().weight + seconds / fadeSeconds_);
}

void AnimatorLayer::TakeTransition(AnimatorParameters& parameters) {
  const auto isOpen = [&](const AnimatorController::Transition& transition) {
    // `time` goes on counting across loops, so for a looping clip this opens after the first full
    // loop and stays open.
    return (!transition.waitsForEnd || Current().time >= 1) &&
           std::ranges::all_of(transition.conditions, [&](const auto& test) { return Holds(test, parameters); });
  };
  const auto take = [&](const AnimatorController::Transition& transition) {
    // Triggers are used up only by a transition that is taken; until then they stay set. The
    // parameters are shared, so layers advanced later in the frame no longer see the trigger.
    for (const AnimatorCondition& condition : transition.conditions) {
      if (IsTrigger(condition)) parameters.Set(condition.parameter, 0);
    }
    Enter(*layer_->Find(transition.targetId), transition.fadeSeconds);
  };
  const AnimatorController::State& current = *Current().state;
  const auto fromAny = std::ranges::find_if(layer_->fromAnyState, isOpen);
  if (fromAny != layer_->fromAnyState.end()) {
    // If the first open transition leads to the current state, nothing is taken, not even one of
    // the state's own. That holds the state while the conditions last; a trigger enters it anew
    // instead.
    if (fromAny->targetId != current.id || std::ranges::any_of(fromAny->conditions, IsTrigger)) take(*fromAny);
  } else if (const auto own = std::ranges::find_if(current.transitions, isOpen); own != current.transitions.end()) {
    take(*own);
  }
}

void AnimatorLayer::SetCurrentWeight(float weight) {
  const auto current = playing_.end() - 1;
  float others = 0;
  for (auto old = playing_.begin(); old != current; ++old) others += old->weight;
  // With no weight left in the others there is nothing to fade from, and the scaling below would
  // divide by zero.
  if (weight >= 1 || others <= 0) {
    playing_.erase(playing_.begin(), current);
    playing_.back().weight = 1;
    return;
  }
  current->weight = std::max(weight, 0.0f);
  // Scales the old weights so that all add up to 1 and the old ones keep their proportions. With
  // the current at 0.4, old weights of 0.6 and 0.2 are multiplied by 0.6 / 0.8 and become 0.45 and
  // 0.15.
  for (auto old = playing_.begin(); old != current; ++old) old->weight *= (1 - current->weight) / others;
}

}  // namespace orvessa
