#pragma once

#include "platform/ui/controls/button.h"

namespace orvessa::screens {

/// A popup that its close button hides.
class GeneralPopup : public Component {
 public:
  Ref<Button> closeBtn;

 private:
  void OnCreate() override {
    Keep(closeBtn->onClick.Add([this] { Object().SetActive(false); }));
  }
};

}  // namespace orvessa::screens
