#pragma once

#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

enum class Priority { Off, Low, Mid, High };

/// Steps through the four priorities, each with a label and a colour of its own.
class PrioritySelector final : public Component {
 public:
  static constexpr int PrioritiesCount = 4;

  Priority priority = Priority::Off;
  Ref<Text> label;
  Ref<Button> prevBtn, nextBtn, cycleBtn;
  Ref<Image> prevImg, nextImg;
  std::string offLabel, lowLabel, midLabel, highLabel;  ///< Localization keys.
  Color offColor, lowColor, midColor, highColor;
  Notification<Priority> OnPriorityChanged;

  /// Tells nobody.
  void SetPriority(Priority newPriority);
  void OnPrioritySelected(Priority newPriority);

 private:
  void OnCreate() override;
  void Step(int steps, bool wraps);
};

}  // namespace orvessa::screens
