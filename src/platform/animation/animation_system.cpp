/*
 * Does the animation work of a frame: tweens first, then the listed components, stage by stage.
 * Components list themselves when enabled, and the sweep at the end of their stage drops the
 * inactive ones.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/tween/tween_state.h"
#include "platform/core/process_state.h"
#include "platform/scene/frame_loop.h"

namespace orvessa {

void Animated::OnEnable() {
  // A component disabled and enabled again before the sweep is still in the list; adding it twice
  // would animate it twice a frame.
  if (std::exchange(*listed_, true)) return;
  ProcessState<AnimationSystem>().stages[static_cast<size_t>(stage_)].push_back(this);
}

AnimationSystem::AnimationSystem()
    : system_(FrameLoop::AddSystem(FramePhase::Animation, [this] {
        AdvanceTweens();
        for (auto& stage : stages) RunStage(stage);
      })) {}

void AnimationSystem::AdvanceTweens() {
  // Tweens that callbacks start wait for the next frame.
  for (size_t i = 0, count = tweens.size(); i < count; ++i) {
    TweenState& tween = *tweens[i];
    if (tween.parent || tween.paused) continue;
    tween.elapsed += tween.unscaled ? Time::UnscaledDelta() : Time::Delta();
    if (!Guarded("Tween", [&] { tween.Seek(tween.elapsed); })) tween.killed = true;
  }
  std::erase_if(tweens, [](const auto& tween) { return tween->parent || !tween->IsActive(); });
}

void AnimationSystem::RunStage(std::vector<Ref<Animated>>& stage) {
  // The size is read anew each round, so a component enabled during its own stage still runs this
  // frame. An index also survives the list growing, which an iterator would not.
  for (size_t i = 0; i < stage.size(); ++i) {
    Animated* animated = stage[i].Get();
    if (animated && animated->IsActiveAndEnabled()) Guarded("Animation", [animated] { animated->Animate(); });
  }
  std::erase_if(stage, [](const Ref<Animated>& animated) {
    // Clearing the flag of a dropped component lets its next `OnEnable` list it again.
    if (animated) *animated->listed_ = animated->IsActiveAndEnabled();
    return !animated || !*animated->listed_;
  });
}

}  // namespace orvessa
