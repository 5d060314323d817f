#pragma once

#include "platform/animation/tween/tween.h"
#include "platform/scene/component.h"

namespace orvessa::screens {

/// Lets every image at and below its object glow and fade, for as long as it is enabled.
class AnimateFade final : public Component {
 public:
  float initialValue = 0.1f, targetValue = 0.9f;  ///< Opacities.

 private:
  void OnEnable() override;
  void OnDisable() override { KillTweens(*this); }
};

}  // namespace orvessa::screens
