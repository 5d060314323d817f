#pragma once

#include "platform/animation/tween/tween.h"
#include "platform/scene/component.h"

namespace orvessa {
class Image;
}

namespace orvessa::input {

/// A card's progress bar. It is empty each time it appears.
class GuidelineFillBarController : public Component {
 public:
  static constexpr float AnimationDuration = 0.4f;

  Ref<Image> fillImage;

  /// Clamps to 0..1 and eases there.
  void SetFillPercentage(float fill);
  /// Stores the value as it is, stops the running fill and gives the new one, to be made a step of a sequence.
  Tween GetFillingTween(float fill);
  /// Where the bar is heading.
  float GetFillValue() const { return curFill_; }

 private:
  void OnEnable() override;

  float curFill_ = 0;
};

}  // namespace orvessa::input
