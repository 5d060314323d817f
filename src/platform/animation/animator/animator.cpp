/*
 * Plays a shared controller on a figure. Each frame it advances one `AnimatorLayer` per controller
 * layer, poses the figure from them and only then reports events and ended states. The layers
 * point into the controller, so they are rebuilt when it changes.
 */
#include "platform/animation/animator/animator.h"

#include <algorithm>

namespace orvessa {

Animator& Animator::SetController(AnimatorControllerRef controller) {
  // Comes before any change, so a controller that throws leaves the current one playing. The
  // layers depend on it: they take the first state and look up transition targets without
  // checking.
  if (controller) controller->Validate();
  // This may free the old controller while the layers still point into it, so nothing may read
  // them before `Restart` has cleared them.
  controller_ = std::move(controller);
  Restart();
  Rebind();
  return *this;
}

Animator& Animator::SetController(AnimatorController controller) {
  return SetController(std::make_shared<const AnimatorController>(std::move(controller)));
}

void Animator::Rebind() { figure_.Release(); }

void Animator::Play(AnimationId state, int layer, float normalizedTime) { CrossFade(state, 0, layer, normalizedTime); }

void Animator::CrossFade(AnimationId state, float normalizedDuration, int layer, float normalizedTimeOffset,
                         float normalizedTransitionTime) {
  if (AnimatorLayer* found = LayerOf(state, layer)) {
    // The duration counts in lengths of the clip now playing in that layer: 0.25 during a clip of
    // 2 s fades for 0.5 s.
    found->Enter(*found->Definition().Find(state), normalizedDuration * found->Current().state->clip.Length(),
                 normalizedTimeOffset, normalizedTransitionTime);
  }
}

void Animator::CrossFadeInSeconds(AnimationId state, float seconds, int layer) {
  if (AnimatorLayer* found = LayerOf(state, layer)) found->Enter(*found->Definition().Find(state), seconds);
}

bool Animator::HasState(AnimationId state) const {
  return std::ranges::any_of(layers_, [state](const AnimatorLayer& layer) { return layer.Definition().Find(state); });
}

std::string Animator::CurrentState(int layer) const {
  return controller_ ? At(layers_, layer).Current().state->name : "";
}

void Animator::OnDisable() {
  // Disabling only the component keeps the states, which go on from there when it is enabled
  // again.
  if (!Object().IsActive()) Restart();
}

void Animator::Animate() {
  if (!controller_) return;
  const float seconds = (useUnscaledTime ? Time::UnscaledDelta() : Time::Delta()) * std::max(speed, 0.0f);
  // Collected first and sent after the loop, because a handler may swap the controller, which
  // clears `layers_`, or destroy this animator, hence the check before each call.
  AnimatorLayer::Notices notices;
  for (AnimatorLayer& layer : layers_) layer.Advance(seconds, parameters_, notices);
  figure_.Apply(Object(), layers_, parameters_);

  for (const std::string& event : notices.events) {
    if (IsAlive()) Object().SendMessage(event);
    if (IsAlive()) onEvent.Notify(event);
  }
  for (const std::string& state : notices.endedStates) {
    if (IsAlive()) onStateEnded.Notify(state);
  }
}

void Animator::Restart() {
  layers_.clear();
  if (!controller_) return;
  for (const AnimatorController::Layer& layer : controller_->Layers()) layers_.emplace_back(layer);
}

AnimatorLayer* Animator::LayerOf(AnimationId state, int layer) {
  for (int i = 0; i < std::ssize(layers_); ++i) {
    // With `kAnyLayer` the lowest layer that has the state wins.
    if ((layer == kAnyLayer || layer == i) && layers_[i].Definition().Find(state)) return &layers_[i];
  }
  Log::Warn("Animator: {} has no state {} in layer {}", Object().Path(), state.hash, layer);
  return nullptr;
}

}  // namespace orvessa
