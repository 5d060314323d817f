/*
 * Fades all the images under an object up and down in one endless sequence, which keeps them in
 * step.
 */
#include "screens/widgets/animate_fade.h"

#include "platform/ui/graphics/image.h"
#include "platform/ui/ui_tweens.h"

namespace orvessa::screens {

void AnimateFade::OnEnable() {
  constexpr float kFadeSeconds = 1.5f, kDimSeconds = 3;
  const Sequence loop(*this);
  for (const Ref<Image>& image : Object().FindAllInChildren<Image>()) {
    image->SetAlpha(initialValue);
    loop.Insert(0, TweenAlpha(*image, targetValue, kFadeSeconds));
    loop.Insert(kFadeSeconds, TweenAlpha(*image, initialValue, kFadeSeconds));
  }
  // The empty callback only lengthens the cycle: up until 1.5 s, down until 3 s, then a rest until
  // 4.5 s.
  loop.InsertCallback(kFadeSeconds + kDimSeconds, [] {}).WithLoops(kLoopForever);
}

}  // namespace orvessa::screens
