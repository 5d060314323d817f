#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/animation/animated.h"

namespace orvessa {

struct TweenState;

/// Runs the animation phase. Process state of this module; game code has no use for it.
class AnimationSystem {
 public:
  AnimationSystem();

  std::vector<std::shared_ptr<TweenState>> tweens;
  std::array<std::vector<Ref<Animated>>, static_cast<size_t>(AnimationStage::Count)> stages;

 private:
  void AdvanceTweens();
  static void RunStage(std::vector<Ref<Animated>>& stage);

  Subscription system_;
};

}  // namespace orvessa
