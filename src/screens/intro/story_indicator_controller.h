#pragma once

#include "platform/ui/controls/slider.h"

namespace orvessa::screens {

/// Shows how far one page of a story has come.
class StoryIndicatorController final : public Component {
 public:
  Ref<Slider> fillSlider;

  void SetFill(float fill) { fillSlider->SetValue(fill); }
};

}  // namespace orvessa::screens
