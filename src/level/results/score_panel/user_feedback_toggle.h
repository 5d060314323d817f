#pragma once

#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::level {

/// One step of the scale of feelings; its place among its siblings is its value. Chosen, it says its name aloud.
class UserFeedbackToggle : public Component {
 public:
  Ref<Toggle> toggle;
  Ref<Image> bgImage, checkboxImage;

  void UpdateUI(Sprite bg, Sprite checkbox);

 private:
  void OnCreate() override;
};

}  // namespace orvessa::level
