#pragma once

#include <vector>

#include "platform/animation/tween/tween.h"
#include "platform/scene/component.h"

namespace orvessa::screens {

/// Keeps a page's texts hidden until it is first shown, then lets them rise and fade in, one after another.
class IntroScreenAnimator final : public Component {
 public:
  std::vector<Ref<SceneObject>> textsToAnimate;

  /// Only the first call counts.
  void StartScreenAnimation();
  /// Fades every text and image at and below the object.
  static Sequence DoFade(SceneObject& obj, float endValue, float duration);

 private:
  void OnEnable() override;

  bool hasStarted_ = false;
};

}  // namespace orvessa::screens
