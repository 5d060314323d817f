#pragma once

#include "platform/animation/tween/tween.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::screens {

/// A panel that rises from the bottom over a dimmed screen. Its object is inactive while it is hidden.
class AnimatedPopupController : public Component {
 public:
  static constexpr float AnimationDuration = 0.2f;

  Ref<RectTransform> panel;
  Ref<Image> blackBg;

  /// Each does nothing when the popup is in that state already. The slide and the fade take `duration` each.
  void Show(float duration = AnimationDuration);
  void Hide(float duration = AnimationDuration);

 private:
  void SaveUIState();

  float orgBlackBg_ = 0, orgPanelPosY_ = 0;
  bool isUIStateSaved_ = false;
};

}  // namespace orvessa::screens
