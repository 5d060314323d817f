#pragma once

#include "platform/animation/tween/tween.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// A short message that comes in over the screens, and goes by itself or when tapped. It moves by its pivot, so it is
/// anchored to the top edge.
class ToastController final : public Component {
 public:
  Ref<Text> title, text;
  Ref<Button> btn;
  float duration = 4;  ///< Seconds.

  /// Before the toast's first frame.
  void Setup(std::string_view titleKey, std::string_view textKey, float seconds);

 private:
  void OnFirstFrame() override;
  void OnDisable() override { Object().Destroy(); }
  void Hide();

  Tween hideAnimation_;
};

}  // namespace orvessa::screens
