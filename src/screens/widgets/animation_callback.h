#pragma once

#include <functional>

#include "platform/animation/animator/animator.h"

namespace orvessa::screens {

/// Stops the animator beside it when a clip raises the event "DisableAnimator".
class AnimationCallback final : public Component {
 public:
  std::function<void()> callback;

  void DisableAnimator() {
    Object().Get<Animator>().SetEnabled(false);
    if (callback) callback();
  }

 private:
  void OnMessage(std::string_view name) override {
    if (name == "DisableAnimator") DisableAnimator();
  }
};

}  // namespace orvessa::screens
