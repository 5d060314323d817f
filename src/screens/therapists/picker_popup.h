#pragma once

#include "platform/ui/controls/button.h"

namespace orvessa::screens {

/// A popup over the screen that made it, which hands its result on when Done is pressed and destroys itself when it
/// closes by either button.
class PickerPopup : public Component {
 public:
  Ref<Button> doneBtn, cancelBtn;

  /// Destroys the popup.
  void Close();

 protected:
  void OnCreate() override;
  /// Gives the result to the completion callback.
  virtual void OnDone() = 0;
  /// Before the popup goes, whichever way it closes.
  virtual void OnClosing() {}
  void SetDoneInteractable(bool interactable) {
    if (doneBtn) doneBtn->SetInteractable(interactable);
  }
};

}  // namespace orvessa::screens
