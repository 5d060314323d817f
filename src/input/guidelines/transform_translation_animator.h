#pragma once

#include "platform/scene/component.h"

namespace orvessa {
class RectTransform;
}

namespace orvessa::input {

/// Lets a rectangle travel from the place and size of another back to its own.
class TransformTranslationAnimator : public Component {
 public:
  Ref<RectTransform> org, target;

  /// Lays `org` over `target`.
  void ResetState();
  void Animate(float animationDuration);

 private:
  void OnCreate() override { RememberLayout(); }
  /// Once; ResetState may come before the first activation.
  void RememberLayout();

  bool remembered_ = false;
  Vector2 originalPosition_;  ///< Anchored, so that it holds when the screen turns.
  Vector2 originalSize_;
};

}  // namespace orvessa::input
