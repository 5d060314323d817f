#pragma once

#include <vector>

#include "platform/animation/animator/animation_id.h"
#include "platform/scene/ref.h"

namespace orvessa {
class Animator;
}

namespace orvessa::player {

/// Has a waiting avatar fidget now and then.
struct RandomIdleAnimationController {
  std::vector<AnimationId> availableAnimations;
  Ref<Animator> animator;
  float minInterval = 0, maxInterval = 0;  ///< Seconds.
  float elapsedTime = 0;
  float nextInterval = 0;

  void Update(bool canPerform, float time);
  void PlayRandomAnimation();
  void SetNextInterval();
};

}  // namespace orvessa::player
