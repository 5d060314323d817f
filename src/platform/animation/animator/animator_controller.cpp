/*
 * Assembles the states and transitions that animators play. Transitions keep the target's name and
 * id instead of a pointer, so they can lead to states added later; `Validate` checks them once the
 * controller is complete.
 */
#include "platform/animation/animator/animator_controller.h"

#include <algorithm>
#include <stdexcept>

namespace orvessa {

using State = AnimatorController::State;

State& State::To(std::string target, std::vector<AnimatorCondition> conditions, float fadeSeconds) {
  // The target is given twice, as the name for error messages and as the id for lookups, so it is
  // copied and not moved. The last value is `waitsForEnd`.
  transitions.push_back({target, target, std::move(conditions), fadeSeconds, false});
  return *this;
}

State& State::Then(std::string target, float fadeSeconds, std::vector<AnimatorCondition> conditions) {
  transitions.push_back({target, target, std::move(conditions), fadeSeconds, true});
  return *this;
}

// With the defaults a parameter of 1.5 plays the clip at 0 + 1 * 1.5 times its speed. A state
// without this call has factor 0 and base 1, and so plays at normal speed.
State& State::SpeedFrom(AnimationId parameter, float factor, float base) {
  speedParameter = parameter;
  speedFactor = factor;
  baseSpeed = base;
  return *this;
}

const State* AnimatorController::Layer::Find(AnimationId state) const {
  const auto found = std::ranges::find(states, state, &State::id);
  return found == states.end() ? nullptr : &*found;
}

AnimatorController AnimatorController::Playing(AnimationClip clip) {
  AnimatorController controller;
  controller.AddState("Default", std::move(clip));
  return controller;
}

// The two tests are opposites, so the controller settles in the state that matches the flag. It
// starts in "Off" even if the flag is already set, and then begins the fade to "On" with the first
// advance.
AnimatorController AnimatorController::Switch(AnimationId flag, AnimationClip off, AnimationClip on,
                                              float fadeSeconds) {
  AnimatorController controller;
  controller.AddState("Off", std::move(off)).To("On", {When::True(flag)}, fadeSeconds);
  controller.AddState("On", std::move(on)).To("Off", {When::False(flag)}, fadeSeconds);
  return controller;
}

State& AnimatorController::AddState(std::string name, AnimationClip clip) {
  // Names are compared by their hash, so two different names with the same hash are refused as
  // well.
  if (layers_.back().Find(name)) throw std::invalid_argument("AnimatorController: two states are named " + name);
  // A deque does not move its elements when it grows at the end, so references to earlier states
  // survive further calls.
  return layers_.back().states.emplace_back(State{name, name, std::move(clip)});
}

void AnimatorController::FromAny(std::string target, std::vector<AnimatorCondition> conditions, float fadeSeconds) {
  layers_.back().fromAnyState.push_back({target, target, std::move(conditions), fadeSeconds, false});
}

// From here on `AddState` and `FromAny` work on the new layer, and earlier ones can no longer be
// extended.
void AnimatorController::AddLayer() { layers_.emplace_back(); }

void AnimatorController::Validate() const {
  for (const Layer& layer : layers_) {
    if (layer.states.empty()) throw std::invalid_argument("AnimatorController: a layer has no state");
    const auto check = [&layer](const Transition& transition) {
      // Looks only in the transition's own layer; a state of that name in another layer does not
      // count.
      if (!layer.Find(transition.targetId)) {
        throw std::invalid_argument("AnimatorController: a transition leads to the unknown state " + transition.target);
      }
    };
    std::ranges::for_each(layer.fromAnyState, check);
    for (const State& state : layer.states) std::ranges::for_each(state.transitions, check);
  }
}

}  // namespace orvessa
