#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::level {

/// The developers' list of tuning sliders, which its button opens and closes.
class ParametersPanel : public Component {
 public:
  Ref<RectTransform> scrollView;
  Ref<Button> PresentButton;

  /// Takes away the list and the button.
  void Hide() {
    PresentButton->Object().SetActive(false);
    scrollView->Object().SetActive(false);
  }
  /// Brings back the button.
  void Show() { PresentButton->Object().SetActive(true); }

 private:
  void OnCreate() override {
    scrollView->Object().SetActive(false);
    Keep(PresentButton->onClick.Add([this] { scrollView->Object().SetActive(!scrollView->Object().IsActive()); }));
  }
};

}  // namespace orvessa::level
